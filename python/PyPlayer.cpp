#include "PyPlayer.h"

#include "PyTransition.h"

namespace ombrix::python {

namespace {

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

void TPyPlayer::Seek(double fraction, double nowMs) {
    Checked(ombrix_player_seek(FPlayer, fraction, nowMs));
}

void TPyPlayer::Pause(double nowMs) {
    Checked(ombrix_player_pause(FPlayer, nowMs));
}

void TPyPlayer::Resume(double nowMs) {
    Checked(ombrix_player_resume(FPlayer, nowMs));
}

void TPyPlayer::Reverse(double nowMs) {
    Checked(ombrix_player_reverse(FPlayer, nowMs));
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

} // namespace ombrix::python
