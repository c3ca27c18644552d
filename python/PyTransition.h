#pragma once
// TPyTransition: an ombrix_transition for Python, taking and giving numpy arrays of RGBA (or
// RGB) rows; the pixels are converted and composed with the interpreter's lock released.

#include "MaskFunction.h"

#include "ombrix/ombrix.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace ombrix::python {

namespace py = pybind11;

using TPixelArray = py::array_t<uint8_t>;

// What the module raises as ombrix.Error (a ValueError), with the C interface's text.
class TOmbrixError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TPyTransition {
public:
    TPyTransition(const std::string& effect, int width, int height, int rate);
    // A transition of the caller's own: maskFn(progress) gives each frame's mask (see
    // TMaskFunction); anything but a callable is a TypeError.
    TPyTransition(int width, int height, py::object maskFn, int rate);
    ~TPyTransition();
    TPyTransition(const TPyTransition&) = delete;
    TPyTransition& operator=(const TPyTransition&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Rate() const { return FRate; }
    const std::string& Effect() const { return FEffect; }
    int FrameCount() const;

    // from and to: arrays of uint8, (height, width, 4) RGBA or (height, width, 3) RGB, rows
    // contiguous. A new (height, width, 4) array of RGBA rows.
    TPixelArray RenderFrame(int frame, const py::array& from, const py::array& to);
    TPixelArray Render(double progress, const py::array& from, const py::array& to);

private:
    template <typename ComposeFunction>
    TPixelArray Compose(const py::array& from, const py::array& to, ComposeFunction compose);

    // The custom transition's function; null for a named effect.
    std::unique_ptr<TMaskFunction> FMask;
    ombrix_transition* FTransition = nullptr;
    std::string FEffect;
    int FWidth = 0;
    int FHeight = 0;
    int FRate = 0;
    // The pictures in the C interface's byte order, kept from frame to frame, and the lock
    // that keeps two Python threads from sharing them.
    std::vector<uint8_t> FFrom;
    std::vector<uint8_t> FTo;
    std::mutex FLock;
};

// Raises ombrix.Error with the C interface's last error text.
[[noreturn]] void RaiseLastError();

} // namespace ombrix::python
