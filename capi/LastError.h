#pragma once
// The calling thread's last error text, as ombrix_last_error() gives it.

#include <exception>
#include <new>
#include <string>

namespace ombrix::capi {

// The room for an error's text, its terminating zero included.
inline constexpr size_t LastErrorCapacity = 1024;

// Keeps text as this thread's last error; returns -1, the failing status.
int Fail(const std::string& text);

const char* LastError();

// Runs call, turning what it throws into this thread's error text and the failing status.
template <typename Call> int Guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return Fail("out of memory");
    } catch (const std::exception& e) {
        return Fail(e.what());
    } catch (...) {
        // Nothing may leave through the C interface.
        return Fail("an unknown error");
    }
}

// Runs call, which makes an object: what it made, or NULL with the error's text.
template <typename Call> auto GuardedNew(Call call) -> decltype(call()) {
    decltype(call()) made = nullptr;
    Guarded([&] {
        made = call();
        return 0;
    });
    return made;
}

} // namespace ombrix::capi
