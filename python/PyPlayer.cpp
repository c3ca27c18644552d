/*
 * Forwards calls to one C player handle and turns the C interface's failure values into
 * exceptions. The constructor either gets a handle or throws, so the other methods never see a
 * null one.
 */
#include "PyPlayer.h"

#include "PyTransition.h"

#include <cmath>

namespace ombrix::python {

namespace {

// A negative status throws; 0 and above goes back to the caller, so Advance can tell 1 from 0 and
// FrameCount gets its number.
int Checked(int status) {
    if (status < 0) RaiseLastError();
    return status;
}

} // namespace

TPyPlayer::TPyPlayer(double durationMs, const std::string& easing)
    : FPlayer(ombrix_player_new(durationMs, easing.c_str())), FDuration(durationMs),
      FEasing(easing) {
    if (!FPlayer) RaiseLastError();
}

TPyPlayer::~TPyPlayer() {
    ombrix_player_free(FPlayer);
}

void TPyPlayer::Start(double nowMs) {
    Checked(ombrix_player_start(FPlayer, nowMs));
}

bool TPyPlayer::Advance(double nowMs) {
    return Checked(ombrix_player_advance(FPlayer, nowMs)) == 1;
}

void TPyPlayer::Seek(double timeMs) {
    Checked(ombrix_player_seek(FPlayer, timeMs));
}

void TPyPlayer::Pause() {
    Checked(ombrix_player_pause(FPlayer));
}

void TPyPlayer::Resume() {
    Checked(ombrix_player_resume(FPlayer));
}

void TPyPlayer::Reverse() {
    Checked(ombrix_player_reverse(FPlayer));
}

void TPyPlayer::Finish() {
    Checked(ombrix_player_finish(FPlayer));
}

double TPyPlayer::Progress() const {
    return ombrix_player_progress(FPlayer);
}

bool TPyPlayer::Running() const {
    return ombrix_player_running(FPlayer) == 1;
}

int TPyPlayer::FrameCount(double fps) const {
    return Checked(ombrix_player_frame_count(FPlayer, fps));
}

double TPyPlayer::FrameProgress(int frame, double fps) const {
    const double progress = ombrix_player_frame_progress(FPlayer, frame, fps);
    // A double has no negative status to test, so failure comes back as NaN.
    if (std::isnan(progress)) RaiseLastError();
    return progress;
}

} // namespace ombrix::python
