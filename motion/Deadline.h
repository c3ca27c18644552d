#pragma once
// A point in time by which a question must have been answered.

#include <chrono>

namespace ombrix::motion {

class TDeadline {
public:
    using TClock = std::chrono::steady_clock;

    explicit TDeadline(std::chrono::milliseconds budget) : FEnd(TClock::now() + budget) {}
    TDeadline(TClock::time_point end) : FEnd(end) {}

    // Whole milliseconds left, rounded up; 0 once it has passed.
    int RemainingMilliseconds() const {
        const auto left = FEnd - TClock::now();
        if (left <= TClock::duration::zero()) return 0;
        return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
    }
    bool Passed() const { return TClock::now() >= FEnd; }
    TClock::time_point End() const { return FEnd; }

private:
    TClock::time_point FEnd;
};

} // namespace ombrix::motion
