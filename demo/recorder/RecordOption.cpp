/*
 * Turns command-line text into typed values and packs the conversions into options whose Apply
 * function writes straight into a caller's variable. The Parse functions hold the rules of syntax
 * and range and answer only true or false; the builders wrap them in lambdas that add a message
 * naming the option. The lambdas keep references to the bound variables, and the options keep bare
 * pointers to their names, so both must outlive the option.
 */
#include "demo/recorder/RecordOption.h"

#include <cstdio>
#include <string>

bool ParseInt(const std::string& text, int low, int high, int& value) {
    // Nine digits at most (999999999) fit a 32-bit int, so stol cannot overflow or throw here. A
    // sign is refused like any other non-digit, so negative numbers never parse.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const long v = std::stol(text);
    if (v < low || v > high) return false;
    // Written only once the checks have passed, so a default survives bad input.
    value = static_cast<int>(v);
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: 640x480 gives 640 and 480, while 1x2x3 fails because the rest,
    // 2x3, is not all digits.
    auto x = text.find_first_of("xX");
    return x != std::string::npos && ParseInt(text.substr(0, x), 1, 8192, width) &&
           ParseInt(text.substr(x + 1), 1, 8192, height);
}

TRecordOption TextOption(const char* name, const char* value, std::string& field,
                         const char* help) {
    return {name, value, help, [&field](const std::string& v, std::string&) {
                field = v;
                return true;
            }};
}

TRecordOption NumberOption(const char* name, int& field, int low, int high, const char* help) {
    return {name, "N", help, [=, &field](const std::string& v, std::string& error) {
                if (ParseInt(v, low, high, field)) return true;
                error = std::string(name) + " needs a whole number from " + std::to_string(low) +
                        " to " + std::to_string(high);
                return false;
            }};
}

TRecordOption RateOption(int& field, int high, const char* help) {
    return {"--rate", "N", help, [high, &field](const std::string& v, std::string& error) {
                if (ParseInt(v, 1, high, field)) return true;
                error = "--rate needs a whole number from 1 to " + std::to_string(high) +
                        " (at 0 a transition never ends)";
                return false;
            }};
}

TRecordOption ColourOption(const char* name, unsigned& field, const char* help) {
    return {name, "RRGGBB", help, [name, &field](const std::string& v, std::string& error) {
                const bool hex = v.size() == 6 &&
                                 v.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
                if (!hex) {
                    error = std::string(name) + " needs a colour as RRGGBB";
                    return false;
                }
                // The check above leaves exactly six hex digits, so stoul cannot throw and the
                // result stays within 0xFFFFFF.
                field = static_cast<unsigned>(std::stoul(v, nullptr, 16));
                return true;
            }};
}

bool ParseSeconds(const std::string& text, int lowMs, int highMs, int& ms) {
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (whole.empty() && fraction.empty()) return false;
    // A dot must have digits after it: .5 is taken, 2. is not.
    if (fraction.size() > 3 || (dot != std::string::npos && fraction.empty())) return false;
    int seconds = 0, thousandths = 0;
    if (!whole.empty() && !ParseInt(whole, 0, 1000000, seconds)) return false;
    // Zeros added on the right turn the fraction into thousandths: in 1.25 the 25 becomes 250, so
    // the result is 1250 ms.
    if (!fraction.empty() &&
        !ParseInt(fraction + std::string(3 - fraction.size(), '0'), 0, 999, thousandths))
        return false;
    const long long value = seconds * 1000LL + thousandths;
    if (value < lowMs || value > highMs) return false;
    ms = static_cast<int>(value);
    return true;
}

TRecordOption SecondsOption(const char* name, int& ms, int lowMs, int highMs, const char* help) {
    return {name, "S", help, [=, &ms](const std::string& v, std::string& error) {
                if (ParseSeconds(v, lowMs, highMs, ms)) return true;
                // Writes a limit as a user would type it: 500 becomes 0.500 and then 0.5, while
                // 10000 becomes 10.000 and then 10. The dot stops the trimming of zeros, so those
                // of the whole part survive.
                auto seconds = [](int m) {
                    char text[24];
                    std::snprintf(text, sizeof text, "%d.%03d", m / 1000, m % 1000);
                    std::string s = text;
                    s.erase(s.find_last_not_of('0') + 1);
                    if (s.back() == '.') s.pop_back();
                    return s;
                };
                error = std::string(name) + " needs seconds from " + seconds(lowMs) + " to " +
                        seconds(highMs) + " (at most three decimals)";
                return false;
            }};
}

TRecordOption FlagOption(const char* name, bool& field, const char* help) {
    return {name, nullptr, help, [&field](const std::string&, std::string&) {
                field = true;
                return true;
            }};
}

namespace {

bool ApplySize(const char* name, const std::string& v, int& w, int& h, std::string& error) {
    if (ParseSize(v, w, h)) return true;
    error = std::string(name) + " needs WxH, each from 1 to 8192";
    return false;
}

} // namespace

TRecordOption SizeOption(const char* name, int& width, int& height, const char* help) {
    return {name, "WxH", help, [name, &width, &height](const std::string& v, std::string& error) {
                return ApplySize(name, v, width, height, error);
            }};
}

TRecordOption SizesOption(const char* name, std::vector<std::pair<int, int>>& sizes,
                          const char* help) {
    return {name, "WxH", help, [name, &sizes](const std::string& v, std::string& error) {
                // Parsing into locals first keeps a half-read size out of the list. The same size
                // given twice is stored twice.
                int w = 0, h = 0;
                if (!ApplySize(name, v, w, h, error)) return false;
                sizes.emplace_back(w, h);
                return true;
            }};
}
