#pragma once
// TMaskFunction: a Python function of progress as the mask of a custom transition. The C
// interface calls it once a frame on the thread that renders, with the interpreter's lock
// released; it takes the lock for the function's call alone and copies the array the function
// returned, (height, width) of floats 0..1, uint8 0..255 or bools, into the mask without it.
// What the function raises, or a wrong array, is kept and raised once the render is over:
// nothing of Python's passes through the C interface.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <exception>
#include <thread>
#include <utility>

namespace ombrix::python {

namespace py = pybind11;

class TMaskFunction {
public:
    explicit TMaskFunction(py::object function) : FFunction(std::move(function)) {}

    // The C interface's mask callback (ombrix_custom_mask); user is the TMaskFunction.
    static void Fill(void* user, double progress, uint8_t* mask, int width, int height, int stride);

    // Whether this thread is inside the function now (which must not render the transition
    // whose mask it gives); asked with the lock held.
    bool CalledHere() const { return FCaller == std::this_thread::get_id(); }
    // What went wrong in the last render, taken; nothing when it went well. Taken by the
    // renderer before another render can start.
    std::exception_ptr TakeFailure() { return std::exchange(FFailure, nullptr); }

private:
    void FillMask(double progress, uint8_t* mask, int width, int height, int stride);

    py::object FFunction;
    std::exception_ptr FFailure;
    std::thread::id FCaller;
};

} // namespace ombrix::python
