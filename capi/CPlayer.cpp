// The C interface's player and easing, over the engine's TPlayer and TEasing.

#include "ombrix/ombrix.h"

#include "LastError.h"

#include "transitions/Easing.h"
#include "transitions/Player.h"

#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <string>

namespace tr = ombrix::transitions;
using ombrix::capi::Fail;
using ombrix::capi::GuardedNew;

// The handle C callers hold. It contains the TPlayer by value, so the two are created and deleted
// together.
struct ombrix_player {
    explicit ombrix_player(double durationMs, const tr::TEasing& easing)
        : Player(durationMs, easing) {}
    tr::TPlayer Player;
};

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// Runs call on p, turning what it throws into this thread's error text and -1.
template <typename Call> int Guarded(const ombrix_player* p, Call call) {
    // Tested before call runs, because the callers' lambdas dereference p without a check of their
    // own.
    if (!p) return Fail("the player is NULL");
    return ombrix::capi::Guarded(call);
}

// A time the caller tells: a finite number of milliseconds.
int CheckTime(double ms, const char* what) {
    // NaN and both infinities are refused; a negative time passes.
    if (std::isfinite(ms)) return 0;
    return Fail(std::string("the ") + what + " is not a finite number of milliseconds");
}

} // namespace

extern "C" {

double ombrix_ease(const char* easing, double t) {
    // The comma drops Fail's int result, so that the function returns NaN, its mark of failure.
    if (!easing) return Fail("the easing is NULL"), NaN;
    if (std::isnan(t)) return Fail("the easing's time is NaN"), NaN;
    try {
        // The easing's text is parsed anew on each call. Exceptions are caught here, since they
        // must not cross into C and Guarded can only return an int.
        return tr::TEasing::Parse(easing)(t);
    } catch (const std::exception& e) {
        Fail(e.what());
    } catch (...) {
        Fail("an unknown error");
    }
    return NaN;
}

ombrix_player* ombrix_player_new(double duration_ms, const char* easing) {
    // NaN < 0 is false, so the sign test alone would let NaN through.
    if (!std::isfinite(duration_ms) || duration_ms < 0) {
        Fail("the duration is not a finite number of milliseconds, 0 or more");
        return nullptr;
    }
    return GuardedNew([&] {
        // NULL selects the default easing here, whereas ombrix_ease refuses it.
        return new ombrix_player(duration_ms, easing ? tr::TEasing::Parse(easing) : tr::TEasing());
    });
}

void ombrix_player_free(ombrix_player* p) {
    delete p;
}

int ombrix_player_start(ombrix_player* p, double now_ms) {
    return Guarded(p, [&] {
        // Checked first, so that a refused time leaves the player as it was.
        if (CheckTime(now_ms, "time") != 0) return -1;
        p->Player.Start(now_ms);
        return 0;
    });
}

int ombrix_player_advance(ombrix_player* p, double now_ms) {
    return Guarded(p, [&] {
        if (CheckTime(now_ms, "time") != 0) return -1;
        p->Player.AdvanceTo(now_ms);
        // Read after the step: 1 means still playing at now_ms, 0 any other state.
        return p->Player.State() == tr::TPlayer::TState::Playing ? 1 : 0;
    });
}

int ombrix_player_seek(ombrix_player* p, double time_ms) {
    return Guarded(p, [&] {
        if (CheckTime(time_ms, "time to seek") != 0) return -1;
        p->Player.Seek(time_ms);
        return 0;
    });
}

int ombrix_player_pause(ombrix_player* p) {
    // The comma gives the lambda the int result that Guarded passes on as success.
    return Guarded(p, [&] { return p->Player.Pause(), 0; });
}

int ombrix_player_resume(ombrix_player* p) {
    return Guarded(p, [&] { return p->Player.Resume(), 0; });
}

int ombrix_player_reverse(ombrix_player* p) {
    return Guarded(p, [&] { return p->Player.Reverse(), 0; });
}

int ombrix_player_finish(ombrix_player* p) {
    return Guarded(p, [&] { return p->Player.Finish(), 0; });
}

double ombrix_player_progress(const ombrix_player* p) {
    if (!p) return Fail("the player is NULL"), NaN;
    return p->Player.Progress();
}

int ombrix_player_running(const ombrix_player* p) {
    return Guarded(p, [&] { return p->Player.State() == tr::TPlayer::TState::Playing ? 1 : 0; });
}

int ombrix_player_frame_count(const ombrix_player* p, double fps) {
    return Guarded(p, [&] {
        // Written as !(fps > 0) so that NaN is refused along with zero and negative rates;
        // isfinite then stops infinity.
        if (!(fps > 0) || !std::isfinite(fps)) return Fail("the fps is not a positive number");
        return p->Player.FrameCount(fps);
    });
}

double ombrix_player_frame_progress(const ombrix_player* p, int frame, double fps) {
    // Guarded returns only a status, so the value leaves the lambda through this variable, which
    // stays NaN on failure.
    double progress = NaN;
    const int status = Guarded(p, [&] {
        // This call also checks fps; when it fails, it has already set the error text.
        const int count = ombrix_player_frame_count(p, fps);
        if (count < 0) return -1;
        // With a count of 10, frames 0 to 9 pass and 10 fails as "outside 0..9".
        if (frame < 0 || frame >= count)
            return Fail("frame " + std::to_string(frame) + " is outside 0.." +
                        std::to_string(count - 1));
        progress = p->Player.FrameProgress(frame, fps);
        return 0;
    });
    return status == 0 ? progress : NaN;
}

} // extern "C"
