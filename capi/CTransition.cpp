// The C interface's effects and transitions, over the engine's TTransition.

#include "ombrix/ombrix.h"

#include "ImageCheck.h"
#include "LastError.h"

#include "transitions/Effect.h"
#include "transitions/Transition.h"
#include "transitions/TransitionError.h"

#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <string>

namespace tr = ombrix::transitions;
using ombrix::capi::Fail;

struct ombrix_transition {
    // Pixels are straight alpha: the picture an effect moves is composited over the other by
    // its alpha, as the component does (an opaque picture is copied as it is).
    ombrix_transition(tr::TEffect effect, int width, int height, int rate)
        : Transition(effect, width, height, rate) {
        Transition.SetAlpha(tr::TAlpha::Composite);
    }
    tr::TTransition Transition;
    // The rectangles the last render wrote; none before the first.
    const tr::TChangedRects* Changed = nullptr;
};

namespace {

// Runs call, turning what it throws into this thread's error text and the failing status.
template <typename Call> int Guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    } catch (const std::exception& e) {
        return Fail(e.what());
    } catch (...) {
        // Nothing may leave through the C interface.
        return Fail("an unknown error");
    }
}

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

} // namespace

extern "C" {

int ombrix_effect_count(void) {
    return tr::EffectCount;
}

const char* ombrix_effect_name(int index) {
    if (index < 0 || index >= tr::EffectCount) return nullptr;
    // The names are constants of static storage, each followed by its terminating zero.
    return tr::EffectNames[static_cast<size_t>(index)].data();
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
    ombrix_transition* made = nullptr;
    Guarded([&] {
        made = new ombrix_transition(*known, width, height, rate);
        return 0;
    });
    return made;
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
