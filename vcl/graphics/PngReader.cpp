#include "vcl/graphics/PngReader.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/ExifOrientation.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vcl {

namespace {

constexpr const char* Format = "PNG";

// libpng reports failures by longjmp. Everything its callbacks touch is in this plain
// structure, and every call that may jump sits in a frame that holds no object with a
// destructor (ReadHeader, SetLayout, ReadRows); the C++ side looks at the outcome afterwards.
struct TPngJob {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    const uint8_t* Data = nullptr;
    size_t Size = 0;
    size_t At = 0;
    bool Alpha = false;
    char Error[200] = "";
};

void OnError(png_structp png, png_const_charp message) {
    auto* job = static_cast<TPngJob*>(png_get_error_ptr(png));
    if (!job->Error[0])
        std::snprintf(job->Error, sizeof job->Error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, size_t count) {
    auto* job = static_cast<TPngJob*>(png_get_io_ptr(png));
    if (job->Size - job->At < count) {
        std::snprintf(job->Error, sizeof job->Error, "the file ends early");
        png_longjmp(png, 1);
    }
    std::memcpy(out, job->Data + job->At, count);
    job->At += count;
}

// Reads the chunks before the image data.
bool ReadHeader(TPngJob* job) {
    if (setjmp(png_jmpbuf(job->Png))) return false;
    png_read_info(job->Png, job->Info);
    return true;
}

// Sets libpng to deliver 8-bit pixels in the bitmap's layout: BGRA bytes (0xAARRGGBB), or BGR
// with a zero fourth byte without alpha. libpng allocates its row buffers here, so the size
// is checked before.
bool SetLayout(TPngJob* job) {
    png_structp png = job->Png;
    png_infop info = job->Info;
    if (setjmp(png_jmpbuf(png))) return false;
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (depth == 16) png_set_scale_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    job->Alpha = (type & PNG_COLOR_MASK_ALPHA) != 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
        job->Alpha = true;
    }
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if constexpr (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        if (!job->Alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        if (job->Alpha)
            png_set_swap_alpha(png);
        else
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(TPngJob* job, png_bytepp rows) {
    if (setjmp(png_jmpbuf(job->Png))) return false;
    png_read_image(job->Png, rows);
    return true;
}

// The orientation in the eXIf chunk before the image data, read where it lies in the file
// (libpng would allocate whatever length the chunk claims); 1 without one.
int PngOrientation(const uint8_t* data, size_t size) {
    auto be32 = [](const uint8_t* p) {
        return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    for (size_t at = 8; size - at >= 12;) {
        const uint32_t length = be32(data + at);
        const uint8_t* type = data + at + 4;
        if (length > size - at - 12) break;
        if (std::memcmp(type, "IDAT", 4) == 0) break;
        if (std::memcmp(type, "eXIf", 4) == 0) return TiffOrientation(type + 4, length);
        at += 12 + static_cast<size_t>(length);
    }
    return 1;
}

struct TPngReadStruct {
    TPngJob& Job;
    ~TPngReadStruct() {
        png_destroy_read_struct(Job.Png ? &Job.Png : nullptr, Job.Info ? &Job.Info : nullptr,
                                nullptr);
    }
};

} // namespace

TDecodedImage DecodePng(const uint8_t* data, size_t size, const std::string& name) {
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        RaiseBadImage(Format, name, "it is not a PNG file");
    TPngJob job;
    job.Data = data;
    job.Size = size;
    TPngReadStruct owner{job};
    job.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
    if (job.Png) job.Info = png_create_info_struct(job.Png);
    if (!job.Info) throw EInvalidGraphic("Out of memory reading PNG image " + name);
    png_set_read_fn(job.Png, &job, ReadBytes);
    // The size is checked here, not by libpng's default limits. Only the critical chunks and
    // tRNS are read: every other chunk (text, profiles, palettes of suggestions, EXIF, unknown
    // ones) is skipped as it streams past, so that a chunk's stated length never makes libpng
    // allocate it, and what libpng may still keep of a chunk is bounded.
    png_set_user_limits(job.Png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_keep_unknown_chunks(job.Png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_cache_max(job.Png, 16);
    png_set_chunk_malloc_max(job.Png, 16 * 1024 * 1024);
    if (!ReadHeader(&job)) RaiseBadImage(Format, name, job.Error);
    const png_uint_32 width = png_get_image_width(job.Png, job.Info);
    const png_uint_32 height = png_get_image_height(job.Png, job.Info);
    CheckImageSize(Format, name, width, height);
    const int orientation = PngOrientation(data, size);
    if (!SetLayout(&job)) RaiseBadImage(Format, name, job.Error);
    if (png_get_rowbytes(job.Png, job.Info) != static_cast<size_t>(width) * 4)
        RaiseBadImage(Format, name, "its pixel layout cannot be read");

    TDecodedImage image;
    image.Width = static_cast<int>(width);
    image.Height = static_cast<int>(height);
    image.Pixels.resize(static_cast<size_t>(width) * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.Pixels.data() + static_cast<size_t>(y) * width);
    if (!ReadRows(&job, rows.data())) RaiseBadImage(Format, name, job.Error);
    image.HasAlpha = job.Alpha;
    DropOpaqueAlpha(image);
    ApplyOrientation(image, orientation);
    return image;
}

} // namespace vcl
