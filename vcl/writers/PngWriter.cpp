/*
 * Encodes a picture as PNG in memory and, for WritePng, stores the bytes in a file. EncodePng owns
 * the buffers and libpng's structures, while WriteImage drives libpng, which hands its output to
 * Append and its failures to OnError. Both reach the shared TPngState through libpng's error
 * pointer. A failure jumps back into WriteImage, which returns false, and EncodePng raises the
 * exception once the structures are freed.
 */
#include "vcl/writers/PngWriter.h"

#include "vcl/core/Exceptions.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vcl {

namespace {

// libpng reports failures by longjmp; the C++ side only sees this state afterwards.
struct TPngState {
    std::vector<uint8_t>* Bytes = nullptr;
    char Error[200] = "";
};

void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<TPngState*>(png_get_error_ptr(png));
    std::snprintf(state->Error, sizeof state->Error, "%s", message ? message : "unknown error");
    // libpng does not expect an error handler to return, so this jumps to the setjmp in
    // WriteImage.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, size_t length) {
    auto* state = static_cast<TPngState*>(png_get_error_ptr(png));
    bool full = false;
    try {
        state->Bytes->insert(state->Bytes->end(), data, data + length);
    } catch (const std::bad_alloc&) {
        full = true;
    }
    // Called outside the catch block, because png_error jumps away and the caught exception must
    // be finished with first. No C++ exception may pass through libpng's C code.
    if (full) png_error(png, "out of memory");
}

void Flush(png_structp) {}

// Every libpng call that may jump back to the setjmp sits in this frame, which holds no
// object with a destructor.
bool WriteImage(png_structp png, png_infop info, const TPixelView& image, int level, uint8_t* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, nullptr, Append, Flush);
    // A level outside the range, such as -1, leaves zlib's default in place.
    if (level >= 0 && level <= 9) png_set_compression_level(png, level);
    // Stored rows gain nothing from a filter; at the fast levels trying every filter on every
    // row takes longer than the compression, and Up alone compresses pictures as well.
    if (level == 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    if (level >= 1 && level <= 3) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, image.Width, image.Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.Height; ++y) {
        const TPixel* in = image.Row(y);
        for (int x = 0; x < image.Width; ++x) {
            row[3 * x] = (in[x] >> 16) & 0xFF;
            row[3 * x + 1] = (in[x] >> 8) & 0xFF;
            row[3 * x + 2] = in[x] & 0xFF;
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

std::vector<uint8_t> EncodePng(const TPixelView& image, int compressionLevel) {
    if (image.Empty()) throw Exception("Cannot write an empty picture as PNG");
    std::vector<uint8_t> bytes;
    // Kept here and not in WriteImage, where a longjmp would skip its destructor.
    std::vector<uint8_t> row(static_cast<size_t>(image.Width) * 3);
    TPngState state;
    state.Bytes = &bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && WriteImage(png, info, image, compressionLevel, row.data());
    // Runs after success and failure alike, so it must stay ahead of the throw.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!written)
        throw Exception(std::string("PNG encoding failed: ") +
                        (state.Error[0] ? state.Error : "out of memory"));
    return bytes;
}

void WritePng(const std::string& path, const TPixelView& image, int compressionLevel) {
    // Encoding comes first, so that a failure there leaves an existing file untouched.
    const std::vector<uint8_t> bytes = EncodePng(image, compressionLevel);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw Exception("Cannot write file " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved now, as fclose may change errno. The file is closed even after a short write, and
    // fclose can itself fail when it flushes the last buffered bytes.
    const int error = written ? 0 : errno;
    if (std::fclose(file) != 0 || !written) {
        const int reason = error ? error : errno;
        std::remove(path.c_str());
        throw Exception("Cannot write file " + path + ": " + std::strerror(reason));
    }
}

} // namespace vcl
