#pragma once
// Small helpers of the run-time library the components use.

#include <cstdint>
#include <string>

namespace vcl {

// a * b / c rounded to the nearest integer, halves away from zero; -1 when c is 0 (as GDI).
int MulDiv(int a, int b, int c);

std::string IntToStr(long long value);

// Rounds to the nearest integer, a half going to the even neighbour.
int RoundHalfEven(double value);

// Case-insensitive ASCII comparison, as the platform compares names.
bool SameText(const std::string& a, const std::string& b);
std::string UpperCase(std::string s);
std::string LowerCase(std::string s);

} // namespace vcl
