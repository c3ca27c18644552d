#include "vcl/graphics/JpegReader.h"

#include "vcl/core/Exceptions.h"
#include "vcl/graphics/ExifOrientation.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace vcl {

namespace {

constexpr const char* Format = "JPEG";
// A progressive file may hold any number of scans, each a pass over the whole picture; real
// files have a dozen or so. Past this many the file is refused, so a few kilobytes cannot
// keep the reader busy for minutes.
constexpr int MaxScans = 500;

// libjpeg reports failures through error_exit, which must not return: it longjmps back into
// the frame that called libjpeg. Everything the callbacks touch is in this plain structure,
// and every call that may jump sits in a frame that holds no object with a destructor
// (ReadHeader, ReadPixels).
struct TJpegJob {
    jpeg_decompress_struct Info;
    jpeg_error_mgr Errors;
    jpeg_progress_mgr Progress;
    std::jmp_buf Jump;
    bool Created = false;
    bool Cmyk = false;
    bool Decoding = false; // past the header: the scans are being read
    bool EndedEarly = false;
    unsigned ScannedComponents = 0; // a bit for each component a scan has held
    char Error[JMSG_LENGTH_MAX] = "";
};

TJpegJob* JobOf(j_common_ptr info) {
    return static_cast<TJpegJob*>(info->client_data);
}

[[noreturn]] void Fail(TJpegJob* job, const char* reason) {
    if (!job->Error[0]) std::snprintf(job->Error, sizeof job->Error, "%s", reason);
    std::longjmp(job->Jump, 1);
}

[[noreturn]] void OnError(j_common_ptr info) {
    TJpegJob* job = JobOf(info);
    if (job->EndedEarly) Fail(job, "the file ends early");
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    Fail(job, message);
}

// Warnings about damaged data are passed over as viewers do. When the data ends, the source
// gives an end marker in its place (JWRN_JPEG_EOF): in the headers that is a truncated file;
// after the scans it is only a missing end marker, and the picture is whole unless the
// decoder then runs into that marker while it still needs data (JWRN_HIT_MARKER, or a missing
// restart marker). The arithmetic decoder does not tell, so such a file that ends is refused.
void OnMessage(j_common_ptr info, int level) {
    if (level >= 0) return;
    TJpegJob* job = JobOf(info);
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF) {
        auto* d = reinterpret_cast<j_decompress_ptr>(info);
        if (!job->Decoding || d->arith_code) Fail(job, "the file ends early");
        job->EndedEarly = true;
    } else if (job->EndedEarly && (code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC)) {
        Fail(job, "the file ends early");
    }
}

void NoteScan(TJpegJob* job) {
    const j_decompress_ptr info = &job->Info;
    for (int i = 0; i < info->comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i)
        if (info->cur_comp_info[i])
            job->ScannedComponents |= 1u << info->cur_comp_info[i]->component_index;
}

void OnProgress(j_common_ptr info) {
    if (!info->is_decompressor) return;
    TJpegJob* job = JobOf(info);
    if (job->Info.input_scan_number > MaxScans) Fail(job, "it holds too many scans");
    if (job->Decoding) NoteScan(job);
}

// After the data ended without its end marker: whether every scan the picture needs came
// before, so that every coefficient was decoded. A progressive file's last refinement leaves
// each coefficient of each component at bit 0; a sequential one has each component in a scan.
bool AllScansRead(TJpegJob* job) {
    const j_decompress_ptr info = &job->Info;
    if (info->progressive_mode) {
        if (!info->coef_bits) return false;
        for (int c = 0; c < info->num_components; ++c)
            for (int k = 0; k < DCTSIZE2; ++k)
                if (info->coef_bits[c][k] != 0) return false;
        return true;
    }
    NoteScan(job);
    const unsigned all = info->num_components >= 32 ? ~0u : (1u << info->num_components) - 1;
    return (job->ScannedComponents & all) == all;
}

bool ReadHeader(TJpegJob* job, const uint8_t* data, size_t size) {
    if (setjmp(job->Jump)) return false;
    j_decompress_ptr info = &job->Info;
    info->err = jpeg_std_error(&job->Errors);
    job->Errors.error_exit = OnError;
    job->Errors.emit_message = OnMessage;
    jpeg_create_decompress(info);
    job->Created = true;
    info->client_data = job;
    info->mem->max_memory_to_use = 1024L * 1024 * 1024;
    job->Progress.progress_monitor = OnProgress;
    info->progress = &job->Progress;
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(info, TRUE);
    job->Cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    if (job->Cmyk)
        info->out_color_space = JCS_CMYK;
    else if constexpr (std::endian::native == std::endian::little)
        info->out_color_space = JCS_EXT_BGRX;
    else
        info->out_color_space = JCS_EXT_XRGB;
    return true;
}

// Decodes into out (width * height pixels); cmykRow holds one row of 4-byte CMYK samples.
bool ReadPixels(TJpegJob* job, TPixel* out, uint8_t* cmykRow) {
    if (setjmp(job->Jump)) return false;
    j_decompress_ptr info = &job->Info;
    job->Decoding = true;
    jpeg_start_decompress(info);
    if (info->output_components != 4) Fail(job, "its colours cannot be read");
    if (info->output_width != info->image_width || info->output_height != info->image_height)
        Fail(job, "its size cannot be read");
    const JDIMENSION width = info->output_width;
    // Adobe's files store CMYK inverted (0 is full ink); others store it plainly.
    const bool inverted = info->saw_Adobe_marker;
    while (info->output_scanline < info->output_height) {
        TPixel* row = out + static_cast<size_t>(info->output_scanline) * width;
        JSAMPROW target = job->Cmyk ? cmykRow : reinterpret_cast<JSAMPROW>(row);
        if (jpeg_read_scanlines(info, &target, 1) != 1) Fail(job, "the file ends early");
        if (job->Cmyk) {
            for (JDIMENSION x = 0; x < width; ++x) {
                const uint8_t* s = cmykRow + 4 * x;
                unsigned c = s[0], m = s[1], y = s[2], k = s[3];
                if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
                // Each channel is (1 - ink) * (1 - black), from the inverted values.
                const unsigned r = (c * k + 127) / 255, g = (m * k + 127) / 255,
                               b = (y * k + 127) / 255;
                row[x] = (r << 16) | (g << 8) | b;
            }
        } else {
            for (JDIMENSION x = 0; x < width; ++x)
                row[x] &= 0x00FFFFFF;
        }
    }
    if (job->EndedEarly && !AllScansRead(job)) Fail(job, "the file ends early");
    return true;
}

struct TJpegDecompress {
    TJpegJob& Job;
    ~TJpegDecompress() {
        if (Job.Created) jpeg_destroy_decompress(&Job.Info);
    }
};

} // namespace

TDecodedImage DecodeJpeg(const uint8_t* data, size_t size, const std::string& name) {
    if (!data || size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
        RaiseBadImage(Format, name, "it is not a JPEG file");
    TJpegJob job{};
    TJpegDecompress owner{job};
    if (!ReadHeader(&job, data, size)) RaiseBadImage(Format, name, job.Error);
    const JDIMENSION width = job.Info.image_width, height = job.Info.image_height;
    CheckImageSize(Format, name, width, height);
    int orientation = 1;
    for (jpeg_saved_marker_ptr m = job.Info.marker_list; m; m = m->next)
        if (m->marker == JPEG_APP0 + 1 && orientation == 1)
            orientation = ExifOrientation(m->data, m->data_length);

    TDecodedImage image;
    image.Width = static_cast<int>(width);
    image.Height = static_cast<int>(height);
    image.Pixels.resize(static_cast<size_t>(width) * height);
    std::vector<uint8_t> cmykRow(job.Cmyk ? static_cast<size_t>(width) * 4 : 0);
    if (!ReadPixels(&job, image.Pixels.data(), cmykRow.data()))
        RaiseBadImage(Format, name, job.Error);
    ApplyOrientation(image, orientation);
    return image;
}

} // namespace vcl
