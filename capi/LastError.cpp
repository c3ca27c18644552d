#include "LastError.h"

namespace ombrix::capi {

namespace {

// Each thread its own text, so that a failure on one thread never shows as another's.
thread_local std::string lastError;

} // namespace

int Fail(const std::string& text) {
    lastError = text;
    return -1;
}

const char* LastError() {
    return lastError.c_str();
}

} // namespace ombrix::capi
