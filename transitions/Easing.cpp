/*
 * Turns a CSS easing text into a small value object, evaluates it at a time fraction and writes it
 * back as text. Parsing trims and lowers the text, then passes its arguments to the same factories
 * that direct callers use, so the range checks live in one place. Evaluation first brings t into
 * 0..1 and then goes by kind to the curve solver or the staircase, both of which rely on that.
 * Nothing is cached: a curve is solved afresh at each call.
 */
#include "transitions/Easing.h"

#include "transitions/NumberText.h"
#include "transitions/TransitionError.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace ombrix::transitions {

namespace {

// Returns the error for the caller to throw. Parse's catch recognises these messages by their
// opening words, "the easing", so the two must change together.
ETransitionError BadEasing(std::string_view text, const std::string& why) {
    return ETransitionError(TErrorKind::BadEasing, "the easing '" + std::string(text) + "' " + why);
}

// The cubic's coefficients for one coordinate: ((a u + b) u + c) u, from 0 at u = 0 to 1 at 1.
struct TCubic {
    double A, B, C;
    // The end points are fixed at 0 and 1, so A is whatever makes the three coefficients sum to 1.
    // With p1 = p2 = 0.25, C is 0.75, B is -0.75 and A is 1, which gives At(0.5) = 0.3125.
    TCubic(double p1, double p2) {
        C = 3 * p1;
        B = 3 * (p2 - p1) - C;
        A = 1 - C - B;
    }
    double At(double u) const { return ((A * u + B) * u + C) * u; }
    // The derivative of At, by which Newton's method scales its step.
    double Slope(double u) const { return (3 * A * u + 2 * B) * u + C; }
};

} // namespace

TEasing TEasing::CubicBezier(double x1, double y1, double x2, double y2) {
    // This comes before the range check because comparisons with NaN are false, so a NaN x1 would
    // pass that check.
    for (double v : {x1, y1, x2, y2})
        if (!std::isfinite(v))
            throw ETransitionError(TErrorKind::BadEasing,
                                   "cubic-bezier takes finite numbers, not " + NumberText(v));
    // Within these limits x never falls as u grows, so a time has one progress. y has no such
    // limit, which is what lets a curve overshoot.
    if (x1 < 0 || x1 > 1 || x2 < 0 || x2 > 1)
        throw ETransitionError(TErrorKind::BadEasing,
                               "cubic-bezier's x1 and x2 must lie within 0..1, not " +
                                   NumberText(x1) + " and " + NumberText(x2));
    return TEasing(x1, y1, x2, y2);
}

TEasing TEasing::Steps(int count, TStepPosition position) {
    // jump-none makes one jump fewer than its count, so a count of 1 would leave StepsAt dividing
    // by zero.
    const int least = position == TStepPosition::JumpNone ? 2 : 1;
    if (count < least)
        throw ETransitionError(TErrorKind::BadEasing, "steps takes a count of at least " +
                                                          std::to_string(least) +
                                                          (least == 2 ? " with jump-none" : "") +
                                                          ", not " + std::to_string(count));
    TEasing easing;
    easing.FKind = TKind::Steps;
    easing.FSteps = count;
    easing.FPosition = position;
    return easing;
}

double TEasing::operator()(double t) const {
    // NaN needs its own test: std::clamp would hand it through, and StepsAt would then convert it
    // to an int.
    t = std::isnan(t) ? 0 : std::clamp(t, 0.0, 1.0);
    switch (FKind) {
    case TKind::Bezier:
        return SolveBezier(t);
    case TKind::Steps:
        return StepsAt(t);
    default:
        return t;
    }
}

double TEasing::SolveBezier(double t) const {
    // The ends are returned exactly, not to within the solver's tolerance.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const TCubic x(FX1, FX2), y(FY1, FY2);
    constexpr double Epsilon = 1e-12;
    // Newton's method from u = t converges in a few steps where the curve is not flat...
    double u = t;
    for (int i = 0; i < 8; ++i) {
        const double error = x.At(u) - t;
        if (std::abs(error) < Epsilon) return y.At(u);
        const double slope = x.Slope(u);
        // On a nearly flat stretch the division would throw u far away, so the search is left to
        // bisection. Eight steps without convergence end there too.
        if (std::abs(slope) < 1e-9) break;
        u -= error / slope;
    }
    // ...and bisection, on which x grows monotonically for x1, x2 in 0..1, always does.
    double lo = 0, hi = 1;
    // Starts again from t, since Newton's last u may lie outside 0..1.
    u = t;
    // The solution stays between lo and hi while the gap halves. The limit of 100 ends the loop
    // even if rounding keeps the error above Epsilon.
    for (int i = 0; i < 100; ++i) {
        const double value = x.At(u);
        if (std::abs(value - t) < Epsilon) break;
        if (value < t)
            lo = u;
        else
            hi = u;
        u = (lo + hi) / 2;
    }
    return y.At(u);
}

double TEasing::StepsAt(double t) const {
    // With four steps at t = 0.5 this gives 2. The positions then differ: jump-end yields 2/4,
    // jump-start 3/4, jump-none 2/3 and jump-both 3/5.
    int step = static_cast<int>(std::floor(t * FSteps));
    if (FPosition == TStepPosition::JumpStart || FPosition == TStepPosition::JumpBoth) ++step;
    const int jumps = FPosition == TStepPosition::JumpNone   ? FSteps - 1
                      : FPosition == TStepPosition::JumpBoth ? FSteps + 1
                                                             : FSteps;
    // At t = 1 the step can exceed the jumps: with four steps, jump-start reaches 5 of 4 and
    // jump-none 4 of 3. The clamp makes both end at 1.
    step = std::clamp(step, 0, jumps);
    return static_cast<double>(step) / jumps;
}

std::string TEasing::Text() const {
    switch (FKind) {
    case TKind::Linear:
        return "linear";
    case TKind::Steps: {
        // Indexed by the value of TStepPosition, so the order must match the enum.
        static constexpr const char* Positions[] = {"jump-start", "jump-end", "jump-none",
                                                    "jump-both"};
        std::string text = "steps(" + std::to_string(FSteps);
        if (FPosition != TStepPosition::JumpEnd)
            text += std::string(", ") + Positions[static_cast<int>(FPosition)];
        return text + ")";
    }
    default:
        break;
    }
    // Equality compares every field, the kind included, so only exactly equal coordinates get a
    // keyword. cubic-bezier(0, 0, 1, 1) is a Bezier and is not written as linear.
    if (*this == Ease()) return "ease";
    if (*this == EaseIn()) return "ease-in";
    if (*this == EaseOut()) return "ease-out";
    if (*this == EaseInOut()) return "ease-in-out";
    return "cubic-bezier(" + NumberText(FX1) + ", " + NumberText(FY1) + ", " + NumberText(FX2) +
           ", " + NumberText(FY2) + ")";
}

// Parsing: a keyword, or a function name, "(", arguments separated by commas, ")", with
// white space anywhere between the parts.

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// A CSS <number>: an optional sign, digits with an optional fraction (or a fraction alone),
// an optional exponent.
std::optional<double> ParseNumber(std::string_view text) {
    // The grammar is checked by hand before the conversion because std::from_chars also takes
    // forms that CSS does not, such as "inf", "nan" and "1.".
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t start = i;
    auto digits = [&] {
        const size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i > from;
    };
    const bool whole = digits();
    bool fraction = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = digits();
        if (!fraction) return std::nullopt;
    }
    if (!whole && !fraction) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    // std::from_chars refuses a leading plus, so conversion starts after the sign and a minus is
    // applied at the end. A value out of double's range is refused.
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + i, value);
    if (error != std::errc() || end != text.data() + i || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> ParseInteger(std::string_view text) {
    // Skips a plus for the same reason as ParseNumber. Requiring the conversion to reach the end
    // refuses "4.0" and "4px".
    size_t skip = !text.empty() && text[0] == '+' ? 1 : 0;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + skip, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.size() == skip)
        return std::nullopt;
    return value;
}

// Splits at commas and keeps empty parts, so "1,,2" gives three and an empty text gives one. The
// number parsers then refuse the empty ones. The parts are views into the caller's text.
std::vector<std::string_view> Arguments(std::string_view inside) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= inside.size(); ++i)
        if (i == inside.size() || inside[i] == ',') {
            parts.push_back(Trim(inside.substr(start, i - start)));
            start = i + 1;
        }
    return parts;
}

} // namespace

TEasing TEasing::Parse(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    // name is a copy, but args point into this string, so it must outlive them.
    const std::string lower = Lower(trimmed);
    if (lower == "linear") return Linear();
    if (lower == "ease") return Ease();
    if (lower == "ease-in") return EaseIn();
    if (lower == "ease-out") return EaseOut();
    if (lower == "ease-in-out") return EaseInOut();
    if (lower == "step-start") return Steps(1, TStepPosition::JumpStart);
    if (lower == "step-end") return Steps(1, TStepPosition::JumpEnd);
    const size_t open = lower.find('(');
    if (open == std::string::npos || lower.back() != ')')
        throw BadEasing(text, "is not linear, ease, ease-in, ease-out, ease-in-out, "
                              "cubic-bezier(x1, y1, x2, y2) or steps(n[, position])");
    const std::string name(Trim(std::string_view(lower).substr(0, open)));
    // The text holds "(" at open and ends in ")", so its size is at least open + 2 and the
    // subtraction cannot wrap.
    const std::vector<std::string_view> args =
        Arguments(std::string_view(lower).substr(open + 1, lower.size() - open - 2));
    try {
        if (name == "cubic-bezier") {
            if (args.size() != 4)
                throw BadEasing(text, "needs four numbers: cubic-bezier(x1, y1, x2, y2)");
            double v[4];
            for (int i = 0; i < 4; ++i) {
                const std::optional<double> number = ParseNumber(args[i]);
                if (!number)
                    throw BadEasing(text, "has '" + std::string(args[i]) + "' for a number");
                v[i] = *number;
            }
            return CubicBezier(v[0], v[1], v[2], v[3]);
        }
        if (name == "steps") {
            if (args.empty() || args.size() > 2)
                throw BadEasing(text, "needs a count and an optional position: steps(n[, "
                                      "jump-start|jump-end|jump-none|jump-both|start|end])");
            const std::optional<int> count = ParseInteger(args[0]);
            if (!count)
                throw BadEasing(text, "has '" + std::string(args[0]) + "' for a whole count");
            TStepPosition position = TStepPosition::JumpEnd;
            if (args.size() == 2) {
                const std::string_view p = args[1];
                if (p == "jump-start" || p == "start")
                    position = TStepPosition::JumpStart;
                else if (p == "jump-end" || p == "end")
                    position = TStepPosition::JumpEnd;
                else if (p == "jump-none")
                    position = TStepPosition::JumpNone;
                else if (p == "jump-both")
                    position = TStepPosition::JumpBoth;
                else
                    throw BadEasing(text, "has an unknown step position '" + std::string(p) + "'");
            }
            return Steps(*count, position);
        }
    } catch (const ETransitionError& e) {
        // Errors made by BadEasing already quote the text and pass unchanged. Those from
        // CubicBezier and Steps do not know it, so they are wrapped to name it.
        if (std::string_view(e.what()).starts_with("the easing")) throw;
        throw BadEasing(text, std::string("is refused: ") + e.what());
    }
    throw BadEasing(text, "names no easing function (cubic-bezier or steps)");
}

} // namespace ombrix::transitions
