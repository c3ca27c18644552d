/*
 * Walks the arguments once, matching each against the mode's option table and applying it at once,
 * so a bad argument leaves the earlier ones applied. Check comes last, when all values are in.
 */
#include "demo/recorder/RecordMode.h"

#include <algorithm>

bool TRecordMode::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto option = std::find_if(FOptions.begin(), FOptions.end(),
                                   [&](const TRecordOption& opt) { return a == opt.Name; });
        if (option == FOptions.end()) {
            // A lone `-` counts as an argument, not an option.
            const bool looksLikeOption = a.size() > 1 && a[0] == '-';
            if (!looksLikeOption && TakeArgument(a)) continue;
            error = (looksLikeOption ? "unknown option '" : "unexpected argument '") + a +
                    "' for " + FName;
            return false;
        }
        if (!option->Value) {
            if (!option->Apply("", error)) return false;
            continue;
        }
        // An empty value is refused like a missing one.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = a + " needs a value";
            return false;
        }
        // Steps over the value, which is taken as it stands even when it begins with a dash.
        if (!option->Apply(args[++i], error)) return false;
    }
    return Check(error);
}

bool TRecordMode::Check(std::string&) const {
    return true;
}

bool TRecordMode::TakeArgument(const std::string&) {
    return false;
}
