#pragma once
// ombrix-record run in the test's own process, as its main would run it.

#include "demo/recorder/RecordCommand.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ombrix::testing {

// The exit code; what the mode wrote to standard output and error goes to out and err where
// given (a refused command line: 2, with the reason on err).
inline int RunRecorder(const std::vector<std::string>& args, std::string* out = nullptr,
                       std::string* err = nullptr) {
    std::string error;
    std::unique_ptr<TRecordMode> mode = ParseRecordCommand(args, error);
    if (!mode) {
        if (err) *err = error;
        return 2;
    }
    std::ostringstream o, e;
    const int code = RunRecordMode(*mode, o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return code;
}

} // namespace ombrix::testing
