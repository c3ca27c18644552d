/*
 * Each Make function turns a plan struct into the bytes of a whole file and throws
 * std::runtime_error when the library refuses it. libpng and libjpeg report errors by longjmp, so
 * their writing calls sit in PngWrite and JpegWrite, which hold no locals with destructors; the
 * callers own the vectors and release the library's objects before they throw. giflib reports by
 * return value, so MakeGif carries one ok flag through its steps. PutPngChunk and
 * ExifWithOrientation write their bytes directly, without a plan.
 */
#pragma once
// Small PNG, JPEG and GIF files made in memory through libpng, libjpeg and giflib, for the
// reader tests and the fuzzers' first inputs. Each builder states the file's own layout, so
// that every colour type, depth and option can be written.

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

namespace ombrix::testing {

using TPictureBytes = std::vector<uint8_t>;

// ---- PNG ----

struct TPngPlan {
    uint32_t Width = 1;
    // libpng reads this many row pointers, so Rows needs at least Height rows, each with Width
    // samples per channel.
    uint32_t Height = 1;
    int ColorType = PNG_COLOR_TYPE_RGB;
    int BitDepth = 8;
    bool Interlaced = false;
    // One row of samples each, in the file's order (grey, grey+alpha, RGB, RGBA or indices);
    // 16-bit samples as numbers up to 65535.
    std::vector<std::vector<uint16_t>> Rows{};
    std::vector<png_color> Palette{};
    // Entry i is the alpha of Palette entry i; palette entries past its end are opaque.
    std::vector<uint8_t> PaletteAlpha{};       // tRNS of a palette
    std::optional<png_color_16> Transparent{}; // tRNS of grey or RGB
    double Gamma = 0;                          // gAMA when set
    std::vector<uint8_t> Exif{};               // eXIf (a TIFF header on) when not empty
};

// Below 8 bits the samples fill each byte from its high end: depth 2 with 1, 2, 3 gives 0x40 |
// 0x20 | 0x0C = 0x6C. Samples must fit the depth, as nothing masks them and a larger one would
// spill into its neighbour's bits.
inline std::vector<uint8_t> PackPngRow(int depth, const std::vector<uint16_t>& samples) {
    std::vector<uint8_t> out;
    if (depth < 8) {
        out.assign((samples.size() * depth + 7) / 8, 0);
        for (size_t i = 0; i < samples.size(); ++i)
            out[i * depth / 8] |= static_cast<uint8_t>(samples[i] << (8 - depth - (i * depth) % 8));
    } else {
        for (uint16_t s : samples) {
            // PNG stores 16-bit samples high byte first.
            if (depth == 16) out.push_back(static_cast<uint8_t>(s >> 8));
            out.push_back(static_cast<uint8_t>(s));
        }
    }
    return out;
}

namespace detail {

// libpng's error handler must not return; this one lands in PngWrite's setjmp, which then returns
// false.
inline void PngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
inline void PngQuiet(png_structp, png_const_charp) {}
// The io pointer is the output vector that MakePng registers with png_set_write_fn.
inline void PngAppend(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<TPictureBytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
// Passed although it does nothing: given a null flush function, libpng would use its default,
// which treats the io pointer as a FILE.
inline void PngFlush(png_structp) {}

inline bool PngWrite(png_structp png, png_infop info, const TPngPlan* s, png_bytepp rows) {
    // setjmp returns a second time, with 1, when any call below fails.
    if (setjmp(png_jmpbuf(png))) return false;
    // IHDR goes first, because libpng checks the later chunks against its colour type and depth.
    png_set_IHDR(png, info, s->Width, s->Height, s->BitDepth, s->ColorType,
                 s->Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s->Palette.empty())
        png_set_PLTE(png, info, const_cast<png_colorp>(s->Palette.data()),
                     static_cast<int>(s->Palette.size()));
    if (!s->PaletteAlpha.empty())
        png_set_tRNS(png, info, const_cast<png_bytep>(s->PaletteAlpha.data()),
                     static_cast<int>(s->PaletteAlpha.size()), nullptr);
    if (s->Transparent) {
        png_color_16 colour = *s->Transparent;
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (s->Gamma > 0) png_set_gAMA(png, info, s->Gamma);
    if (!s->Exif.empty())
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(s->Exif.size()),
                       const_cast<png_bytep>(s->Exif.data()));
    // Writes the chunks set so far, so every optional one has to be set above.
    png_write_info(png, info);
    // For an interlaced file png_write_image makes the seven passes itself, so rows are full rows
    // either way.
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

} // namespace detail

inline TPictureBytes MakePng(const TPngPlan& plan) {
    std::vector<std::vector<uint8_t>> packed;
    for (const auto& row : plan.Rows)
        packed.push_back(PackPngRow(plan.BitDepth, row));
    // These point into packed, which must not change until the image is written.
    std::vector<png_bytep> rows;
    for (auto& row : packed)
        rows.push_back(row.data());
    TPictureBytes out;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, detail::PngFail, detail::PngQuiet);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, detail::PngAppend, detail::PngFlush);
    const bool ok = detail::PngWrite(png, info, &plan, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) throw std::runtime_error("cannot write the test PNG");
    return out;
}

// A PNG chunk with its length and CRC.
inline void PutPngChunk(TPictureBytes& out, const char* type, const TPictureBytes& data) {
    // PNG lengths and CRCs are big-endian.
    auto be32 = [&](uint32_t v) {
        for (int k = 3; k >= 0; --k)
            out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    be32(static_cast<uint32_t>(data.size()));
    // Taken after the length, because the CRC covers only the type and the data. A 13-byte IHDR
    // comes to 4 + 4 + 13 + 4 = 25 bytes.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(
        static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// ---- JPEG ----

struct TJpegPlan {
    int Width = 8;
    int Height = 8;
    int Components = 3;             // 1 grey, 3 RGB (stored as YCbCr), 4 CMYK as Adobe stores it
    std::vector<uint8_t> Samples{}; // Width * Height * Components, top row first; mid grey
    bool Progressive = false;
    bool Arithmetic = false;
    int Quality = 95;
    std::vector<uint8_t> App1{}; // written as an APP1 segment when not empty
    int RestartInterval = 0;     // MCUs between restart markers; 0: none
};

namespace detail {

// Lives in MakeJpeg's frame, so the library's state and the output buffer outlast the jump out of
// JpegWrite and can still be released.
struct TJpegWrite {
    jpeg_compress_struct Info;
    jpeg_error_mgr Errors;
    std::jmp_buf Jump;
    unsigned char* Buffer;
    unsigned long Size;
};

// Replaces libjpeg's default error_exit, which would end the whole test program.
[[noreturn]] inline void JpegFail(j_common_ptr info) {
    std::longjmp(static_cast<TJpegWrite*>(info->client_data)->Jump, 1);
}

inline bool JpegWrite(TJpegWrite* w, const TJpegPlan* s) {
    if (setjmp(w->Jump)) return false;
    jpeg_compress_struct* info = &w->Info;
    info->err = jpeg_std_error(&w->Errors);
    w->Errors.error_exit = JpegFail;
    jpeg_create_compress(info);
    info->client_data = w;
    jpeg_mem_dest(info, &w->Buffer, &w->Size);
    info->image_width = static_cast<JDIMENSION>(s->Width);
    info->image_height = static_cast<JDIMENSION>(s->Height);
    info->input_components = s->Components;
    info->in_color_space = s->Components == 1   ? JCS_GRAYSCALE
                           : s->Components == 4 ? JCS_CMYK
                                                : JCS_RGB;
    // Reads in_color_space, so that is set first; it also resets the other parameters, so quality,
    // coding and restart settings come after it.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, s->Quality, TRUE);
    info->arith_code = s->Arithmetic ? TRUE : FALSE;
    if (s->Progressive) jpeg_simple_progression(info);
    info->restart_interval = static_cast<unsigned>(s->RestartInterval);
    jpeg_start_compress(info, TRUE);
    // libjpeg takes extra markers only between jpeg_start_compress and the first scanline.
    if (!s->App1.empty())
        jpeg_write_marker(info, JPEG_APP0 + 1, s->App1.data(),
                          static_cast<unsigned>(s->App1.size()));
    const size_t stride = static_cast<size_t>(s->Width) * s->Components;
    while (info->next_scanline < info->image_height) {
        // jpeg_write_scanlines advances next_scanline, which drives both the loop and this offset:
        // at width 8 with 3 components, row 2 starts at byte 48.
        JSAMPROW row = const_cast<JSAMPROW>(s->Samples.data() + info->next_scanline * stride);
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

} // namespace detail

// Takes the plan by value so that it can fill in samples: a short list is padded at its end and a
// long one is cut.
inline TPictureBytes MakeJpeg(TJpegPlan plan) {
    // Samples not given are mid grey.
    plan.Samples.resize(static_cast<size_t>(plan.Width) * plan.Height * plan.Components, 0x80);
    // Zeroed, because jpeg_mem_dest allocates a buffer of its own only when it finds a null
    // pointer or a zero size.
    detail::TJpegWrite w{};
    const bool ok = detail::JpegWrite(&w, &plan);
    TPictureBytes out;
    if (ok) out.assign(w.Buffer, w.Buffer + w.Size);
    jpeg_destroy_compress(&w.Info);
    // jpeg_destroy_compress leaves the output buffer to the caller, who releases it with free.
    std::free(w.Buffer);
    if (!ok) throw std::runtime_error("cannot write the test JPEG");
    return out;
}

// An EXIF APP1 payload that holds only an orientation, in either byte order.
inline std::vector<uint8_t> ExifWithOrientation(int orientation, bool little = false) {
    // The payload is 32 bytes: this 6-byte prefix, an 8-byte TIFF header, a 2-byte count, one
    // 12-byte entry and a 4-byte link.
    std::vector<uint8_t> b = {'E', 'x', 'i', 'f', 0, 0};
    auto p16 = [&](uint32_t v) {
        if (little)
            b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
        else
            b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
    };
    auto p32 = [&](uint32_t v) {
        if (little)
            p16(v & 0xFFFF), p16(v >> 16);
        else
            p16(v >> 16), p16(v & 0xFFFF);
    };
    // The TIFF byte order mark: II for little-endian, MM for big-endian.
    b.push_back(little ? 'I' : 'M');
    b.push_back(little ? 'I' : 'M');
    p16(42);
    // Counted from the byte order mark, not from the start of the payload.
    p32(8); // the first directory
    p16(1); // one entry
    p16(0x0112);
    p16(3); // SHORT
    p32(1);
    // A SHORT sits in the first two bytes of the 4-byte value field in both orders, so it is
    // written as 16 bits and then padding; p32 would misplace it in big-endian files.
    p16(static_cast<uint32_t>(orientation));
    p16(0);
    p32(0); // no next directory
    return b;
}

// ---- GIF ----

struct TGifFrame {
    int Left = 0, Top = 0, Width = 1, Height = 1;
    bool Interlaced = false;
    // Must hold every row, since MakeGif copies rows from it without checking its length.
    std::vector<uint8_t> Indices{};      // Width * Height, top row first
    std::vector<GifColorType> Colours{}; // a local colour table when not empty
    // Negative means that no index is transparent.
    int Transparent = -1;
    // Hundredths of a second, stored in 16 bits.
    int DelayCs = 0;
};

struct TGifPlan {
    int ScreenWidth = 1, ScreenHeight = 1;
    std::vector<GifColorType> Colours{}; // the global colour table, when not empty
    std::vector<TGifFrame> Frames{};
};

namespace detail {

// giflib compares the returned count with n and takes a smaller one as a failed write.
inline int GifAppend(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<TPictureBytes*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

// A colour table of a power of two entries, padded with black.
inline ColorMapObject* GifColours(const std::vector<GifColorType>& colours) {
    // A null map tells giflib to write no table.
    if (colours.empty()) return nullptr;
    // GIF tables hold 2 to 256 entries in powers of two, so 5 colours become 8. GifMakeMapObject
    // copies them, so padded may go.
    int n = 2;
    while (n < static_cast<int>(colours.size()))
        n *= 2;
    std::vector<GifColorType> padded(colours);
    padded.resize(n, GifColorType{0, 0, 0});
    return GifMakeMapObject(n, padded.data());
}

} // namespace detail

inline TPictureBytes MakeGif(const TGifPlan& plan) {
    TPictureBytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, detail::GifAppend, &error);
    if (!gif) throw std::runtime_error("cannot write the test GIF");
    // Asks for GIF89a, the version that has the graphic control extension used below.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = detail::GifColours(plan.Colours);
    bool ok = EGifPutScreenDesc(gif, plan.ScreenWidth, plan.ScreenHeight, 8, 0, global) == GIF_OK;
    // giflib keeps its own copy of the map, so this one is freed whether or not the call
    // succeeded.
    GifFreeMapObject(global);
    for (const TGifFrame& f : plan.Frames) {
        if (!ok) break;
        // The control block applies to the image that follows it, so it is written before the
        // image descriptor.
        if (f.Transparent >= 0 || f.DelayCs > 0) {
            // Flags, delay with its low byte first, then the transparent index: a delay of 300 is
            // 0x2C, 0x01. Without transparency the last byte is 255, which the clear flag makes
            // readers ignore.
            const GifByteType control[4] = {static_cast<GifByteType>(f.Transparent >= 0 ? 1 : 0),
                                            static_cast<GifByteType>(f.DelayCs & 0xFF),
                                            static_cast<GifByteType>(f.DelayCs >> 8),
                                            static_cast<GifByteType>(f.Transparent & 0xFF)};
            ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
        }
        ColorMapObject* local = detail::GifColours(f.Colours);
        // After a failed extension this skips the descriptor but still reaches the freeing of
        // local.
        ok = ok &&
             EGifPutImageDesc(gif, f.Left, f.Top, f.Width, f.Height, f.Interlaced, local) == GIF_OK;
        GifFreeMapObject(local);
        // Interlaced rows are written in the order of their passes.
        std::vector<int> order;
        // giflib only records the interlace flag and leaves the row order to the caller. Eight
        // rows go out as 0, 4, 2, 6, 1, 3, 5, 7.
        if (f.Interlaced) {
            const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = starts[pass]; y < f.Height; y += steps[pass])
                    order.push_back(y);
        } else {
            for (int y = 0; y < f.Height; ++y)
                order.push_back(y);
        }
        for (int y : order) {
            if (!ok) break;
            // A copy, because EGifPutLine wants a line it may write to.
            std::vector<GifPixelType> row(f.Indices.begin() + static_cast<size_t>(y) * f.Width,
                                          f.Indices.begin() + static_cast<size_t>(y + 1) * f.Width);
            ok = EGifPutLine(gif, row.data(), f.Width) == GIF_OK;
        }
    }
    // Closing writes the trailer, so out is complete only after it; it runs after a failure too,
    // to release gif.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (!ok) throw std::runtime_error("cannot write the test GIF");
    return out;
}

} // namespace ombrix::testing
