/*
 * Encodes a picture as PNG in memory through libpng, then writes the finished bytes to a file on
 * request. libpng passes its output to a callback that appends to the vector being built, and its
 * errors to one that throws, so failures reach the caller as exceptions. The file is opened only
 * after encoding has succeeded, so a picture that can't be encoded leaves an existing file as it
 * was.
 */
#include "vcl/graphics/PngWriter.h"

#include "vcl/core/Exceptions.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vcl {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng requires that its error callback never returns; throwing satisfies this and leads to the
// catch in EncodePng.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    (void)png;
    throw Exception(std::string("PNG encoding failed: ") + message);
}

void OnWarning(png_structp, png_const_charp) {}

} // namespace

std::vector<uint8_t> EncodePng(const TPixelView& image) {
    if (image.Empty()) throw Exception("PNG encoding failed: the picture is empty");
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) throw Exception("PNG encoding failed: out of memory");
    png_infop info = png_create_info_struct(png);
    std::vector<uint8_t> row(static_cast<size_t>(image.Width) * 3);
    try {
        // Checked inside the try so that the catch frees png as well.
        if (!info) throw Exception("PNG encoding failed: out of memory");
        png_set_write_fn(png, &out, AppendBytes, NoFlush);
        png_set_IHDR(png, info, image.Width, image.Height, 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 3);
        png_write_info(png, info);
        for (int y = 0; y < image.Height; ++y) {
            const TPixel* in = image.Row(y);
            for (int x = 0; x < image.Width; ++x) {
                // Red sits in bits 16 to 23 and the top byte is dropped: 0xFF102030 is stored as
                // 10 20 30.
                row[3 * x] = (in[x] >> 16) & 0xFF;
                row[3 * x + 1] = (in[x] >> 8) & 0xFF;
                row[3 * x + 2] = in[x] & 0xFF;
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
    } catch (...) {
        png_destroy_write_struct(&png, &info);
        throw;
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

void WritePng(const std::string& path, const TPixelView& image) {
    std::vector<uint8_t> bytes = EncodePng(image);
    // The deleter closes the file on the throw below too, and isn't called when fopen returned
    // null.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        throw Exception("Cannot write file " + path);
}

} // namespace vcl
