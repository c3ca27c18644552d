// The C interface's effects and transitions, over the engine's TTransition.

#include "ombrix/ombrix.h"

#include "ImageCheck.h"
#include "LastError.h"

#include "transitions/CustomEffect.h"
#include "transitions/Effect.h"
#include "transitions/Transition.h"
#include "transitions/TransitionError.h"

#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace tr = ombrix::transitions;
using ombrix::capi::Fail;
using ombrix::capi::Guarded;
using ombrix::capi::GuardedNew;

struct ombrix_transition {
    // Pixels are straight alpha: the picture an effect moves is composited over the other by
    // its alpha, as the component does (an opaque picture is copied as it is).
    ombrix_transition(tr::TEffect effect, int width, int height, int rate)
        : Transition(effect, width, height, rate) {
        Transition.SetAlpha(tr::TAlpha::Composite);
    }
    // A caller's own effect, which the transition holds for as long as it lives; a mask gets
    // its room now, so that no frame allocates.
    ombrix_transition(const tr::TCustomEffect& effect, int width, int height, int rate)
        : Custom(effect), Transition(*Custom, width, height, rate) {
        Transition.SetAlpha(tr::TAlpha::Composite);
        Custom->Reserve(width, height);
    }
    // Before the transition, which refers to it.
    std::optional<tr::TCustomEffect> Custom;
    tr::TTransition Transition;
    // The rectangles the last render wrote; none before the first.
    const tr::TChangedRects* Changed = nullptr;
};

namespace {

tr::TConstPixelView ConstView(const ombrix_image& image) {
    return {image.pixels, image.width, image.height, image.stride};
}

tr::TPixelView View(const ombrix_image& image) {
    return {image.pixels, image.width, image.height, image.stride};
}

// Renders with the engine: render takes the transition and the three views and returns the
// rectangles it wrote. A render that fails has written nothing.
template <typename Render>
int RenderWith(ombrix_transition* t, const ombrix_image* from, const ombrix_image* to,
               ombrix_image* out, Render render) {
    if (!t) return Fail("the transition is NULL");
    const std::string missing = ombrix::capi::MissingImage(from, to, out);
    if (!missing.empty()) return Fail(missing);
    t->Changed = nullptr;
    return Guarded([&] {
        t->Changed = &render(t->Transition, ConstView(*from), ConstView(*to), View(*out));
        return 0;
    });
}

// A transition made with the arguments, or NULL with the error's text.
template <typename... Arguments> ombrix_transition* Made(Arguments&&... arguments) {
    return GuardedNew([&] { return new ombrix_transition(std::forward<Arguments>(arguments)...); });
}

// A transition of a caller's own effect, or NULL when the function is missing.
template <typename Function>
ombrix_transition* MadeCustom(Function function, const tr::TCustomEffect& effect, int width,
                              int height, int rate) {
    if (!function) {
        Fail("the custom effect's function is NULL");
        return nullptr;
    }
    return Made(effect, width, height, rate);
}

} // namespace

extern "C" {

// Every effect of the engine: TOmbrix's and the mixing effects after them.
int ombrix_effect_count(void) {
    return tr::AllEffectCount;
}

const char* ombrix_effect_name(int index) {
    if (index < 0 || index >= tr::AllEffectCount) return nullptr;
    // The names are constants of static storage, each followed by its terminating zero.
    return tr::AllEffectNames[static_cast<size_t>(index)].data();
}

ombrix_transition* ombrix_transition_new(const char* effect, int width, int height, int rate) {
    if (!effect) {
        Fail("the effect's name is NULL");
        return nullptr;
    }
    const std::optional<tr::TEffect> known = tr::EffectFromName(effect);
    if (!known) {
        Fail(std::string("no effect is named ") + effect);
        return nullptr;
    }
    return Made(*known, width, height, rate);
}

// The engine's function types are these, with uint8_t for unsigned char.
static_assert(std::is_same_v<ombrix_custom_mix, tr::TCustomMix> &&
              std::is_same_v<ombrix_custom_mask, tr::TCustomMask> &&
              std::is_same_v<ombrix_custom_rows, tr::TCustomRows>);

ombrix_transition* ombrix_transition_new_custom_mix(ombrix_custom_mix mix, void* user, int width,
                                                    int height, int rate) {
    return MadeCustom(mix, tr::TCustomEffect::Mix(mix, user), width, height, rate);
}

ombrix_transition* ombrix_transition_new_custom_mask(ombrix_custom_mask mask, void* user, int width,
                                                     int height, int rate) {
    return MadeCustom(mask, tr::TCustomEffect::Mask(mask, user), width, height, rate);
}

ombrix_transition* ombrix_transition_new_custom_rows(ombrix_custom_rows rows, void* user, int width,
                                                     int height, int rate) {
    return MadeCustom(rows, tr::TCustomEffect::Rows(rows, user), width, height, rate);
}

void ombrix_transition_free(ombrix_transition* t) {
    delete t;
}

int ombrix_transition_frame_count(const ombrix_transition* t) {
    if (!t) return Fail("the transition is NULL");
    return t->Transition.FrameCount();
}

int ombrix_transition_render_frame(ombrix_transition* t, int frame, const ombrix_image* from,
                                   const ombrix_image* to, ombrix_image* out) {
    return RenderWith(
        t, from, to, out, [&](tr::TTransition & tt, auto a, auto b, auto o) -> auto& {
            return tt.RenderFrame(frame, a, b, o);
        });
}

int ombrix_transition_render(ombrix_transition* t, double progress, const ombrix_image* from,
                             const ombrix_image* to, ombrix_image* out) {
    return RenderWith(
        t, from, to, out, [&](tr::TTransition & tt, auto a, auto b, auto o) -> auto& {
            return tt.Render(progress, a, b, o);
        });
}

int ombrix_transition_update(ombrix_transition* t, double progress, const ombrix_image* from,
                             const ombrix_image* to, ombrix_image* out) {
    return RenderWith(
        t, from, to, out, [&](tr::TTransition & tt, auto a, auto b, auto o) -> auto& {
            return tt.Render(progress, a, b, o, tr::TBuffer::Kept);
        });
}

int ombrix_transition_changed_count(const ombrix_transition* t) {
    if (!t) return Fail("the transition is NULL");
    return t->Changed ? static_cast<int>(t->Changed->Rects().size()) : 0;
}

int ombrix_transition_changed_rect(const ombrix_transition* t, int index, ombrix_rect* rect) {
    if (!t) return Fail("the transition is NULL");
    if (!rect) return Fail("the rect is NULL");
    const int count = ombrix_transition_changed_count(t);
    if (index < 0 || index >= count)
        return Fail("no changed rect " + std::to_string(index) + " of " + std::to_string(count));
    const tr::TRect& r = t->Changed->Rects()[static_cast<size_t>(index)];
    *rect = {r.Left, r.Top, r.Width(), r.Height()};
    return 0;
}

const char* ombrix_last_error(void) {
    return ombrix::capi::LastError();
}

} // extern "C"
