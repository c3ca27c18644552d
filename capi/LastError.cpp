#include "LastError.h"

#include <algorithm>
#include <cstring>

namespace ombrix::capi {

namespace {

// Each thread its own text, so that a failure on one thread never shows as another's, in a
// buffer that never moves: a pointer the caller kept stays valid and reads the latest text.
thread_local char lastError[LastErrorCapacity];

} // namespace

int Fail(const std::string& text) {
    size_t n = std::min(text.size(), LastErrorCapacity - 1);
    // A longer text is cut where no UTF-8 sequence is split.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(lastError, text.data(), n);
    lastError[n] = '\0';
    return -1;
}

const char* LastError() {
    return lastError;
}

} // namespace ombrix::capi
