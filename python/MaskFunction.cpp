#include "MaskFunction.h"

#include "PyTransition.h"

#include <string>

namespace ombrix::python {

namespace {

// An array's shape as numpy writes it: "(3, 4)", "(5,)".
std::string ShapeText(const py::array& array) {
    std::string text = "(";
    for (py::ssize_t i = 0; i < array.ndim(); ++i)
        text += (i ? ", " : "") + std::to_string(array.shape(i));
    return text + (array.ndim() == 1 ? ",)" : ")");
}

// The kinds of array a mask may be.
enum class TShares { Floats, Doubles, Bytes, Bools };

// The function's result as a mask of width x height, or TOmbrixError saying what is wrong
// with it. Floats of another size than 4 or 8 bytes, or of the other byte order, become
// doubles of this machine's (with the lock held).
TShares CheckedShares(py::object& result, int width, int height) {
    const std::string expected = "(" + std::to_string(height) + ", " + std::to_string(width) + ")";
    if (!py::isinstance<py::array>(result))
        throw TOmbrixError("mask_fn must return a numpy array of shape " + expected + ", not " +
                           std::string(py::str(py::type::of(result).attr("__name__"))));
    py::array shares = py::reinterpret_borrow<py::array>(result);
    if (shares.ndim() != 2 || shares.shape(0) != height || shares.shape(1) != width)
        throw TOmbrixError("mask_fn returned an array of shape " + ShapeText(shares) +
                           "; the transition takes " + expected + " (height, width)");
    const py::dtype type = shares.dtype();
    switch (type.kind()) {
    case 'f':
        if (!py::cast<bool>(type.attr("isnative")) ||
            (type.itemsize() != 4 && type.itemsize() != 8)) {
            result = shares.attr("astype")("float64");
            return TShares::Doubles;
        }
        return type.itemsize() == 4 ? TShares::Floats : TShares::Doubles;
    case 'u':
        if (type.itemsize() == 1) return TShares::Bytes;
        break;
    case 'b':
        return TShares::Bools;
    default:
        break;
    }
    throw TOmbrixError("mask_fn must return floats (0 to 1), uint8 (0 to 255) or bools, not " +
                       std::string(py::str(static_cast<const py::handle&>(type))));
}

// A share of 0..1 as a byte of 0..255; below 0 and NaN are 0, above 1 is 255.
uint8_t ShareByte(double share) {
    if (!(share > 0)) return 0;
    if (share >= 1) return 255;
    return static_cast<uint8_t>(share * 255 + 0.5);
}

// Copies the shares into the mask row by row, through the array's own strides.
template <typename T, typename Convert>
void CopyShares(const py::array& shares, uint8_t* mask, int stride, Convert convert) {
    const auto read = shares.unchecked<T, 2>();
    for (py::ssize_t y = 0; y < read.shape(0); ++y) {
        uint8_t* row = mask + y * stride;
        for (py::ssize_t x = 0; x < read.shape(1); ++x)
            row[x] = convert(read(y, x));
    }
}

} // namespace

void TMaskFunction::Fill(void* user, double progress, uint8_t* mask, int width, int height,
                         int stride) {
    static_cast<TMaskFunction*>(user)->FillMask(progress, mask, width, height, stride);
}

void TMaskFunction::FillMask(double progress, uint8_t* mask, int width, int height, int stride) {
    py::gil_scoped_acquire locked;
    try {
        FCaller = std::this_thread::get_id();
        py::object result = FFunction(progress);
        FCaller = {};
        const TShares kind = CheckedShares(result, width, height);
        const py::array shares = py::reinterpret_borrow<py::array>(result);
        // The array is held: its pixels stay while others run Python.
        py::gil_scoped_release unlocked;
        switch (kind) {
        case TShares::Floats:
            CopyShares<float>(shares, mask, stride, [](float s) { return ShareByte(s); });
            break;
        case TShares::Doubles:
            CopyShares<double>(shares, mask, stride, ShareByte);
            break;
        case TShares::Bytes:
            CopyShares<uint8_t>(shares, mask, stride, [](uint8_t s) { return s; });
            break;
        case TShares::Bools:
            CopyShares<uint8_t>(shares, mask, stride,
                                [](uint8_t s) { return static_cast<uint8_t>(s ? 255 : 0); });
            break;
        }
    } catch (...) {
        // Raised by the renderer once the C interface has returned.
        FCaller = {};
        FFailure = std::current_exception();
    }
}

} // namespace ombrix::python
