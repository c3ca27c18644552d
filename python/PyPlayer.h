/*
 * Owns one C player handle from construction to destruction and keeps the duration and easing text
 * it was made with, so those two are answered without a call to the C interface.
 */
#pragma once
// TPyPlayer: an ombrix_player for Python, on the caller's clock in milliseconds.

#include "ombrix/ombrix.h"

#include <string>

namespace ombrix::python {

class TPyPlayer {
public:
    TPyPlayer(double durationMs, const std::string& easing);
    ~TPyPlayer();
    // A copy would free the same handle a second time.
    TPyPlayer(const TPyPlayer&) = delete;
    TPyPlayer& operator=(const TPyPlayer&) = delete;

    double Duration() const { return FDuration; }
    const std::string& Easing() const { return FEasing; }

    void Start(double nowMs);
    bool Advance(double nowMs);
    void Seek(double timeMs);
    void Pause();
    void Resume();
    void Reverse();
    void Finish();
    double Progress() const;
    bool Running() const;
    int FrameCount(double fps) const;
    double FrameProgress(int frame, double fps) const;

private:
    ombrix_player* FPlayer = nullptr;
    double FDuration = 0;
    std::string FEasing;
};

} // namespace ombrix::python
