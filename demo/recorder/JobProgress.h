#pragma once
// TJobProgress: one line on a terminal that tells how far a long job is (percent, frames,
// frames a second, time left), rewritten in place a few times a second and cleared at the
// end. Silent when it is not enabled (standard error not a terminal, or --quiet).

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

class TJobProgress {
public:
    TJobProgress(std::ostream& out, int64_t total, bool enabled);
    ~TJobProgress();

    // `done` frames of the total are written.
    void Update(int64_t done);
    // Clears the line.
    void Clear();

    // The line for done of total frames after `seconds`.
    static std::string Line(int64_t done, int64_t total, double seconds);

private:
    using TClock = std::chrono::steady_clock;
    std::ostream& FOut;
    int64_t FTotal;
    bool FEnabled;
    bool FShown = false;
    TClock::time_point FStart, FLastShown;
};
