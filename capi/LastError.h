#pragma once
// The calling thread's last error text, as ombrix_last_error() gives it.

#include <string>

namespace ombrix::capi {

// Keeps text as this thread's last error; returns -1, the failing status.
int Fail(const std::string& text);

const char* LastError();

} // namespace ombrix::capi
