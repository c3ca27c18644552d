/*
 * Does arithmetic and text conversion with every out-of-range case given a defined result. Scaling
 * works in 64 bits and rounding saturates, while case conversion goes character by character
 * through the C library.
 */
#include "vcl/core/SysUtils.h"

#include <cctype>
#include <cfenv>
#include <cmath>
#include <limits>

namespace vcl {

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long p = static_cast<long long>(a) * b;
    long long q = c;
    // Moves the sign to the product so that the divisor is positive. For 5 * 1 / 2 the next step
    // gives (10 + 2) / 4 = 3, and for -5 it gives -3.
    if (q < 0) {
        p = -p;
        q = -q;
    }
    // Round half away from zero: add half the divisor towards the sign of the product.
    long long r = p >= 0 ? (p * 2 + q) / (q * 2) : -((-p * 2 + q) / (q * 2));
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min()) return -1;
    return static_cast<int>(r);
}

std::string IntToStr(long long value) {
    return std::to_string(value);
}

int RoundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    // Clamps before the cast, since converting a double outside int's range is undefined. 2.5
    // becomes 2 and 3.5 becomes 4.
    if (r >= 2147483647.0) return std::numeric_limits<int>::max();
    if (r <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string UpperCase(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string LowerCase(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace vcl
