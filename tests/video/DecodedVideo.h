/*
 * Decodes a file in one pass: packets of the best video stream go to the decoder, and the local
 * lambda take collects whatever frames come out, counting them and converting the wanted one.
 * Nothing is thrown on failure; the result then has Opened false and its other fields at their
 * defaults, so callers check Opened first.
 */
#pragma once
// A video file read back through FFmpeg's libraries for the tests: its stream's description,
// the number of frames it decodes to, its duration, and one frame's pixels (0x00RRGGBB).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <string>
#include <vector>

namespace ombrix::testing {

struct TDecodedVideo {
    bool Opened = false;
    std::string Codec;
    int Width = 0, Height = 0;
    int Frames = 0;
    double Seconds = 0; // the last frame's end
    AVColorPrimaries Primaries = AVCOL_PRI_UNSPECIFIED;
    AVColorSpace Matrix = AVCOL_SPC_UNSPECIFIED;
    AVColorRange Range = AVCOL_RANGE_UNSPECIFIED;
    // Rows from top to bottom without padding, Width pixels each. Empty when no frame had the
    // number asked for.
    std::vector<uint32_t> Kept; // the frame asked for
};

// Decodes the whole file, keeping the frame numbered `keep` (from 0).
inline TDecodedVideo DecodeVideo(const std::string& path, int keep = -1) {
    TDecodedVideo video;
    AVFormatContext* format = nullptr;
    // On failure avformat_open_input leaves nothing allocated, so returning here leaks nothing.
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return video;
    const AVCodec* codec = nullptr;
    const int index = avformat_find_stream_info(format, nullptr) >= 0
                          ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0)
                          : -1;
    AVCodecContext* context = index >= 0 ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // The stream's parameters must be in the context before it is opened, since decoders may need
    // the header data they carry.
    if (context && avcodec_parameters_to_context(context, format->streams[index]->codecpar) >= 0 &&
        avcodec_open2(context, codec, nullptr) >= 0) {
        video.Opened = true;
        const AVStream* stream = format->streams[index];
        video.Codec = codec->name;
        video.Width = context->width;
        video.Height = context->height;
        video.Primaries = context->color_primaries;
        video.Matrix = context->colorspace;
        video.Range = context->color_range;
        auto take = [&] {
            // One packet may yield no frame or several, so frames are taken until the decoder
            // wants more input or has ended.
            while (avcodec_receive_frame(context, frame) >= 0) {
                const int64_t pts = frame->best_effort_timestamp;
                const int64_t end = pts + frame->pkt_duration;
                // Time stamps count in units of time_base: with 1/15360, a frame at 8704 lasting
                // 512 ends at 9216, which is 0.6 s.
                video.Seconds = std::max(video.Seconds, end * av_q2d(stream->time_base));
                // Compares the number before counting, so keep = 17 picks the eighteenth frame and
                // -1 matches none.
                if (video.Frames++ == keep) {
                    video.Kept.assign(static_cast<size_t>(frame->width) * frame->height, 0);
                    // BGR0 stores blue first, which a little-endian machine reads back as
                    // 0x00RRGGBB.
                    SwsContext* rgb = sws_getContext(frame->width, frame->height,
                                                     static_cast<AVPixelFormat>(frame->format),
                                                     frame->width, frame->height, AV_PIX_FMT_BGR0,
                                                     SWS_BILINEAR, nullptr, nullptr, nullptr);
                    // As a player reads the tags: BT.709's matrix, limited range.
                    const int* matrix = sws_getCoefficients(
                        frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
                    // The 1 asks for full-range output; 0 leaves brightness alone, and 1 << 16 is
                    // a factor of 1.0 for contrast and saturation.
                    sws_setColorspaceDetails(rgb, matrix, frame->color_range == AVCOL_RANGE_JPEG,
                                             matrix, 1, 0, 1 << 16, 1 << 16);
                    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(video.Kept.data())};
                    const int strides[1] = {frame->width * 4};
                    sws_scale(rgb, frame->data, frame->linesize, 0, frame->height, out, strides);
                    sws_freeContext(rgb);
                }
                av_frame_unref(frame);
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == index && avcodec_send_packet(context, packet) >= 0) take();
            av_packet_unref(packet);
        }
        // A null packet starts draining. Without it, frames the decoder still holds back for
        // reordering would be missing from the count.
        avcodec_send_packet(context, nullptr);
        take();
    }
    // These calls accept null pointers, so the same clean-up serves every path that gets past
    // opening the file.
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return video;
}

} // namespace ombrix::testing
