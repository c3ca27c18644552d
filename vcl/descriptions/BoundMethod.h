#pragma once
// The handler an event of a description is bound to: the form's method, called through the
// event, with its name kept so that the writer can store it again.

#include <functional>
#include <string>

namespace vcl {

template <class Event> struct TBoundMethod;

template <class... Args> struct TBoundMethod<std::function<void(Args...)>> {
    std::string Name;
    std::function<void(Args...)> Call;
    void operator()(Args... args) const { Call(std::forward<Args>(args)...); }
};

// The method name behind an event bound by a description, or nullptr for an event that is
// empty or was set in code.
template <class Event> const std::string* BoundMethodName(const Event& event) {
    const auto* bound = event.template target<TBoundMethod<Event>>();
    return bound ? &bound->Name : nullptr;
}

} // namespace vcl
