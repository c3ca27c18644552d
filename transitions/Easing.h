#pragma once
// TEasing: the CSS easing functions, mapping a time fraction t in 0..1 to a progress: linear,
// ease, ease-in, ease-out, ease-in-out, cubic-bezier(x1, y1, x2, y2) (solved for t by Newton's
// method, falling back to bisection, as browsers do) and steps(n[, position]) with the
// positions jump-start, jump-end (the default), jump-none, jump-both, start and end. The text
// forms are CSS's; keywords are compared without regard to ASCII case.

#include <cstdint>
#include <string>
#include <string_view>

namespace ombrix::transitions {

enum class TStepPosition : std::uint8_t { JumpStart, JumpEnd, JumpNone, JumpBoth };

class TEasing {
public:
    // linear
    TEasing() = default;

    static TEasing Linear() { return TEasing(); }
    static TEasing Ease() { return TEasing(0.25, 0.1, 0.25, 1.0); }
    static TEasing EaseIn() { return TEasing(0.42, 0.0, 1.0, 1.0); }
    static TEasing EaseOut() { return TEasing(0.0, 0.0, 0.58, 1.0); }
    static TEasing EaseInOut() { return TEasing(0.42, 0.0, 0.58, 1.0); }
    // x1 and x2 within 0..1, all four finite (ETransitionError otherwise).
    static TEasing CubicBezier(double x1, double y1, double x2, double y2);
    // count at least 1, and at least 2 for jump-none.
    static TEasing Steps(int count, TStepPosition position = TStepPosition::JumpEnd);
    // A CSS easing text: "ease-in", "cubic-bezier(0.1, 0.7, 1, 0.1)", "steps(4, jump-start)".
    // ETransitionError (TErrorKind::BadEasing) says what is wrong with any other text.
    static TEasing Parse(std::string_view text);

    // The progress at time fraction t, taken within 0..1; it may leave 0..1 between the ends
    // (a cubic-bezier with y outside 0..1 overshoots).
    double operator()(double t) const;

    // The CSS text of the function, keywords for the named curves.
    std::string Text() const;

    friend bool operator==(const TEasing&, const TEasing&) = default;

private:
    enum class TKind : std::uint8_t { Linear, Bezier, Steps };
    TEasing(double x1, double y1, double x2, double y2)
        : FKind(TKind::Bezier), FX1(x1), FY1(y1), FX2(x2), FY2(y2) {}
    double SolveBezier(double t) const;
    double StepsAt(double t) const;

    TKind FKind = TKind::Linear;
    double FX1 = 0, FY1 = 0, FX2 = 1, FY2 = 1;
    int FSteps = 1;
    TStepPosition FPosition = TStepPosition::JumpEnd;
};

} // namespace ombrix::transitions
