/*
 * Checks two numpy pictures, converts them to B, G, R, A, has the C interface blend them and gives
 * back a new R, G, B, A array. Both render methods go through Compose and differ only in the C
 * call they hand it. The converted pictures live in two buffers sized by the constructors and
 * shared by all renders of one object, so a mutex is held while they are filled and read. A
 * failure becomes an exception only once the interpreter's lock is held again.
 */
#include "PyTransition.h"

#include "PixelConversion.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace ombrix::python {

namespace {

// The shape of a picture array, (height, width, channels), or an error naming what is wrong.
struct TShape {
    int Height;
    int Width;
    int Channels;
};

TShape ShapeOf(const py::array& picture, const char* name) {
    if (!picture.dtype().is(py::dtype::of<uint8_t>()))
        throw TOmbrixError(std::string(name) + " must be an array of uint8");
    // ndim is tested first, since shape(2) exists only with three dimensions.
    if (picture.ndim() != 3 || (picture.shape(2) != 3 && picture.shape(2) != 4))
        throw TOmbrixError(std::string(name) +
                           " must be of shape (height, width, 4) or (height, width, 3)");
    // The conversion steps through the whole picture as one packed run, which a view with gaps
    // between its rows would break.
    if (!(picture.flags() & py::array::c_style))
        throw TOmbrixError(std::string(name) + " must have contiguous rows");
    // A row's byte count, width * 4, must fit an int: 536870911 * 4 is 2147483644, just under the
    // limit.
    if (picture.shape(0) > INT32_MAX || picture.shape(1) > INT32_MAX / 4)
        throw TOmbrixError(std::string(name) + " is too large");
    return {static_cast<int>(picture.shape(0)), static_cast<int>(picture.shape(1)),
            static_cast<int>(picture.shape(2))};
}

} // namespace

void RaiseLastError() {
    throw TOmbrixError(ombrix_last_error());
}

TPyTransition::TPyTransition(const std::string& effect, int width, int height, int rate)
    : FTransition(ombrix_transition_new(effect.c_str(), width, height, rate)), FEffect(effect),
      FWidth(width), FHeight(height), FRate(rate) {
    if (!FTransition) RaiseLastError();
    // The size was accepted above, so neither factor is negative here; 8 by 4 gives 128 bytes.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    FFrom.resize(bytes);
    FTo.resize(bytes);
}

TPyTransition::TPyTransition(int width, int height, py::object maskFn, int rate)
    : FEffect("Custom"), FWidth(width), FHeight(height), FRate(rate) {
    if (!PyCallable_Check(maskFn.ptr()))
        throw py::type_error("mask_fn must be a function of progress returning the mask, not " +
                             std::string(py::str(py::type::of(maskFn).attr("__name__"))));
    FMask = std::make_unique<TMaskFunction>(std::move(maskFn));
    // FMask has to exist first, because its address is handed over along with the callback.
    FTransition =
        ombrix_transition_new_custom_mask(TMaskFunction::Fill, FMask.get(), width, height, rate);
    if (!FTransition) RaiseLastError();
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    FFrom.resize(bytes);
    FTo.resize(bytes);
}

TPyTransition::~TPyTransition() {
    // Runs before the members are destroyed, so the mask function outlives the transition that
    // points to it.
    ombrix_transition_free(FTransition);
}

int TPyTransition::FrameCount() const {
    return ombrix_transition_frame_count(FTransition);
}

template <typename ComposeFunction>
TPixelArray TPyTransition::Compose(const py::array& from, const py::array& to,
                                   ComposeFunction compose) {
    const TShape fromShape = ShapeOf(from, "from_");
    const TShape toShape = ShapeOf(to, "to");
    // It would wait for itself.
    if (FMask && FMask->CalledHere())
        throw TOmbrixError("mask_fn cannot render the transition it gives the mask of");
    // Allocated while the interpreter's lock is still held, as making a Python object needs it.
    TPixelArray out({FHeight, FWidth, 4});
    ombrix_image outImage{out.mutable_data(), FWidth, FHeight, FWidth * 4};
    int status = 0;
    std::exception_ptr maskFailure;
    {
        // The interpreter's lock is let go before FLock is waited for; the other order could
        // deadlock with a thread that holds FLock while its mask function needs the interpreter.
        // On the way out FLock is released first, for the same reason.
        py::gil_scoped_release unlocked;
        std::lock_guard<std::mutex> hold(FLock);
        const size_t pixels = static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight);
        // A picture of another size goes to the C interface as it is, which refuses it with
        // its own text before reading any of it.
        ombrix_image fromImage{FFrom.data(), fromShape.Width, fromShape.Height,
                               fromShape.Width * 4};
        ombrix_image toImage{FTo.data(), toShape.Width, toShape.Height, toShape.Width * 4};
        if (fromShape.Width == FWidth && fromShape.Height == FHeight)
            RgbToBgra(static_cast<const uint8_t*>(from.data()), fromShape.Channels, FFrom.data(),
                      pixels);
        if (toShape.Width == FWidth && toShape.Height == FHeight)
            RgbToBgra(static_cast<const uint8_t*>(to.data()), toShape.Channels, FTo.data(), pixels);
        status = compose(&fromImage, &toImage, &outImage);
        if (FMask) maskFailure = FMask->TakeFailure();
        if (status == 0 && !maskFailure) BgraToRgba(outImage.pixels, outImage.pixels, pixels);
    }
    // The mask function's own exception wins over the status, so Python sees the original error.
    if (maskFailure) std::rethrow_exception(maskFailure);
    if (status != 0) RaiseLastError();
    return out;
}

TPixelArray TPyTransition::RenderFrame(int frame, const py::array& from, const py::array& to) {
    return Compose(from, to, [&](const ombrix_image* a, const ombrix_image* b, ombrix_image* out) {
        return ombrix_transition_render_frame(FTransition, frame, a, b, out);
    });
}

TPixelArray TPyTransition::Render(double progress, const py::array& from, const py::array& to) {
    return Compose(from, to, [&](const ombrix_image* a, const ombrix_image* b, ombrix_image* out) {
        return ombrix_transition_render(FTransition, progress, a, b, out);
    });
}

} // namespace ombrix::python
