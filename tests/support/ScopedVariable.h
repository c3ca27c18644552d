#pragma once
// An environment variable set, or unset, for the length of a test, and given back after it.

#include <cstdlib>
#include <optional>
#include <string>

namespace ombrix::testing {

class TScopedVariable {
public:
    // A null value unsets the variable.
    TScopedVariable(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TScopedVariable() {
        if (FOld)
            setenv(FName.c_str(), FOld->c_str(), 1);
        else
            unsetenv(FName.c_str());
    }
    TScopedVariable(const TScopedVariable&) = delete;
    TScopedVariable& operator=(const TScopedVariable&) = delete;

private:
    std::string FName;
    std::optional<std::string> FOld;
};

} // namespace ombrix::testing
