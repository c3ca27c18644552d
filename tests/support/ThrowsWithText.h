#pragma once
// "This call throws an error of this class with this text", as one assertion.

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <typeinfo>

namespace ombrix::testing {

// Success when call() throws an E whose text is exactly `text`; otherwise a failure that says
// what happened instead.
template <class E, class F>
::testing::AssertionResult ThrowsWithText(F&& call, const std::string& text) {
    try {
        call();
    } catch (const E& e) {
        if (e.what() == text) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "threw \"" << e.what() << "\", not \"" << text << '"';
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure()
               << "threw " << typeid(e).name() << " \"" << e.what() << "\", not the expected class";
    }
    return ::testing::AssertionFailure() << "no error, expected \"" << text << '"';
}

// The text of the E that call() throws; "" when it throws nothing.
template <class E, class F> std::string ErrorText(F&& call) {
    try {
        call();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("not the expected error class: ") + e.what();
    }
    return "";
}

} // namespace ombrix::testing
