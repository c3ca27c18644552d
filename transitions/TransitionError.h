#pragma once
// ETransitionError: what the engine raises for a bad argument, before it has written or
// allocated anything. Its text says what is wrong in words a program can show or hand on
// ("the to picture is 100x50, the transition 120x80"); its kind says it to a program.

#include <stdexcept>
#include <string>

namespace ombrix::transitions {

enum class TErrorKind : unsigned char {
    BadSize,       // a width or height that is not positive, or too large
    BadPixels,     // a picture without pixels, with a short or unaligned stride
    SizeMismatch,  // a picture of another size than the transition's
    Overlap,       // the output shares pixels with an input
    OutOfRange,    // a frame, progress, rate, time or count outside its range, or NaN
    UnknownEffect, // an effect name that no effect has
    BadEasing,     // an easing text that is not one of the CSS easing functions
};

class ETransitionError : public std::invalid_argument {
public:
    ETransitionError(TErrorKind kind, const std::string& text)
        : std::invalid_argument(text), FKind(kind) {}
    TErrorKind Kind() const { return FKind; }

private:
    TErrorKind FKind;
};

} // namespace ombrix::transitions
