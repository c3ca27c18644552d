#include "demo/recorder/RecordOption.h"

#include <string>

bool ParseInt(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const long v = std::stol(text);
    if (v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseSize(const std::string& text, int& width, int& height) {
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

TRecordOption ColourOption(const char* name, unsigned& field, const char* help) {
    return {name, "RRGGBB", help, [name, &field](const std::string& v, std::string& error) {
                const bool hex = v.size() == 6 &&
                                 v.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
                if (!hex) {
                    error = std::string(name) + " needs a colour as RRGGBB";
                    return false;
                }
                field = static_cast<unsigned>(std::stoul(v, nullptr, 16));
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
                int w = 0, h = 0;
                if (!ApplySize(name, v, w, h, error)) return false;
                sizes.emplace_back(w, h);
                return true;
            }};
}
