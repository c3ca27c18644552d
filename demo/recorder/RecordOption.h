#pragma once
// An option of a recorder mode: its name, the kind of value it takes, its help line, and what
// it does with the value. The builders bind an option to a field of the mode that owns it, so
// that one table per mode gives both the parsing and --help.

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct TRecordOption {
    const char* Name;
    const char* Value; // what the help shows for the value, e.g. "FILE"; nullptr for a flag
    const char* Help;  // one line, or lines after the first indented under it
    // Takes the value; false with a message for a bad one.
    std::function<bool(const std::string& value, std::string& error)> Apply;
};

// A whole number of at most nine digits in [low, high].
bool ParseInt(const std::string& text, int low, int high, int& value);
// WxH, each from 1 to 8192.
bool ParseSize(const std::string& text, int& width, int& height);

TRecordOption TextOption(const char* name, const char* value, std::string& field, const char* help);
TRecordOption NumberOption(const char* name, int& field, int low, int high, const char* help);
// The step of a transition in percent, from 1 (at 0 a transition would never end) to `high`.
TRecordOption RateOption(int& field, int high, const char* help);
// RRGGBB into field; `fallback` names the default in the help.
TRecordOption ColourOption(const char* name, unsigned& field, const char* help);
// Seconds with up to three decimals (2, 0.5, 1.25) into field as milliseconds, in [low, high].
bool ParseSeconds(const std::string& text, int lowMs, int highMs, int& ms);
TRecordOption SecondsOption(const char* name, int& ms, int lowMs, int highMs, const char* help);
// A flag that takes no value: sets field.
TRecordOption FlagOption(const char* name, bool& field, const char* help);
// WxH into width and height.
TRecordOption SizeOption(const char* name, int& width, int& height, const char* help);
// WxH appended to sizes, one for each time the option is given.
TRecordOption SizesOption(const char* name, std::vector<std::pair<int, int>>& sizes,
                          const char* help);
