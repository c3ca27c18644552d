/*
 * Encodes frames with FFmpeg into MP4, WebM or animated PNG. The constructor opens the encoder,
 * then the container that describes it, and writes the header. AddFrame converts the caller's
 * pixels into the one reused FFrame, RepeatFrame sends that frame again, and both pass through
 * Send, which moves finished packets into the container. Finish must come last: it drains the
 * encoder, writes the trailer, closes the output and only then commits FFile. Errors end in Fail,
 * which throws.
 */
#include "vcl/video/EncodedVideoWriter.h"

#include "vcl/core/Exceptions.h"
#include "vcl/video/VideoFormat.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace vcl {

namespace {

std::string AvError(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(error, text, sizeof text);
    return text;
}

// Owns an option list across exceptions. FFmpeg's open and header calls take out the entries they
// use and put the rest back in Entries, which the destructor then frees.
struct TDictionary {
    AVDictionary* Entries = nullptr;
    ~TDictionary() { av_dict_free(&Entries); }
    void Set(const char* key, const std::string& value) {
        // With flags 0 the key and value are copied, so a temporary string may be passed, and an
        // existing key is overwritten.
        av_dict_set(&Entries, key, value.c_str(), 0);
    }
};

} // namespace

// The log level set here holds for the whole process, not just for this writer.
TEncodedVideoWriter::TEncodedVideoWriter(TVideoFormat format, const std::string& path,
                                         const TVideoSettings& settings)
    : TVideoWriter(settings), FFile(path) {
    // Failures come back as error codes and are reported with the file's name; the libraries'
    // own notes on standard error would only break a progress line.
    av_log_set_level(AV_LOG_ERROR);
    try {
        OpenEncoder(format);
        OpenContainer(format);
    } catch (...) {
        // A constructor that throws gets no destructor call, so whatever was opened so far is
        // released here.
        Close();
        throw;
    }
}

TEncodedVideoWriter::~TEncodedVideoWriter() {
    Close();
}

// Runs after a partial construction, after Finish or on an abandoned file, so the pointers must be
// null when nothing is behind them. It neither drains the encoder nor commits the file.
void TEncodedVideoWriter::Close() {
    if (FFormat) {
        // Must precede freeing the context, which does not close the output. After Finish pb is
        // already null and is not closed twice.
        if (FFormat->pb) avio_closep(&FFormat->pb);
        avformat_free_context(FFormat);
        FFormat = nullptr;
    }
    avcodec_free_context(&FCodec);
    av_frame_free(&FFrame);
    av_packet_free(&FPacket);
    // Unlike the three calls above, this one takes the pointer by value and leaves it set, hence
    // the null assignment.
    sws_freeContext(FConvert);
    FConvert = nullptr;
}

// Does not return, and callers rely on that by going straight on after it. An error of 0 means
// there is no FFmpeg code to explain, and the bracketed text is left out.
void TEncodedVideoWriter::Fail(const char* what, int error) const {
    throw Exception("Cannot write file " + FFile.Path() + ": " + what +
                    (error ? " (" + AvError(error) + ")" : std::string()));
}

// Sets up the encoder, the reusable frame and the pixel converter, in that order, since the latter
// two take their format from the encoder.
void TEncodedVideoWriter::OpenEncoder(TVideoFormat format) {
    const bool png = format == TVideoFormat::Apng;
    // Asked for by name, so a build of FFmpeg without this very encoder fails here instead of
    // using another one for the same format.
    const char* name = format == TVideoFormat::Mp4 ? "libx264" : png ? "apng" : "libvpx-vp9";
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (!codec) Fail("this FFmpeg has no encoder for it", 0);
    FCodec = avcodec_alloc_context3(codec);
    FPacket = av_packet_alloc();
    FFrame = av_frame_alloc();
    if (!FCodec || !FPacket || !FFrame) Fail("out of memory", AVERROR(ENOMEM));
    FCodec->width = FSettings.Width;
    FCodec->height = FSettings.Height;
    // One tick is one frame, so a timestamp is simply the frame's index: at 25 frames a second,
    // index 75 is shown at 3 s.
    FCodec->time_base = AVRational{1, FSettings.Fps};
    FCodec->framerate = AVRational{FSettings.Fps, 1};
    FCodec->sample_aspect_ratio = AVRational{1, 1};
    FCodec->pix_fmt = png ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_YUV420P;
    FCodec->thread_count = 0; // as many as the encoder chooses
    TDictionary options;
    int lowest = 0, highest = 0, fallback = 0;
    const bool rated = VideoQualityRange(format, lowest, highest, fallback);
    // A negative quality stands for the format's default; 0 is a real value and is kept.
    const int quality = FSettings.Quality >= 0 ? FSettings.Quality : fallback;
    if (!png) {
        // These only label the stream. The conversion set up at the end of this method must
        // produce the same matrix and range, or players show shifted colours.
        FCodec->color_primaries = AVCOL_PRI_BT709;
        FCodec->color_trc = AVCOL_TRC_BT709;
        FCodec->colorspace = AVCOL_SPC_BT709;
        FCodec->color_range = AVCOL_RANGE_MPEG;
        // A keyframe every ten seconds at most, so that a player can seek.
        FCodec->gop_size = 10 * FSettings.Fps;
    }
    if (format == TVideoFormat::Mp4) {
        options.Set("preset", "medium");
        if (rated) options.Set("crf", std::to_string(quality));
    } else if (format == TVideoFormat::WebM) {
        // Constant quality (no target rate); "good" at speed 2 is libvpx's own advice for
        // files, with row threading so that more than a few cores take part.
        FCodec->bit_rate = 0;
        if (rated) options.Set("crf", std::to_string(quality));
        options.Set("deadline", "good");
        options.Set("cpu-used", "2");
        options.Set("row-mt", "1");
    } else {
        FCodec->compression_level = 3; // zlib's fast end: a frame's pixels dominate its cost
    }
    if (int error = avcodec_open2(FCodec, codec, &options.Entries); error < 0)
        Fail("the encoder refused the settings", error);

    // Format and size must be in place before av_frame_get_buffer, which works out the planes from
    // them.
    FFrame->format = FCodec->pix_fmt;
    FFrame->width = FSettings.Width;
    FFrame->height = FSettings.Height;
    FFrame->color_primaries = FCodec->color_primaries;
    FFrame->color_trc = FCodec->color_trc;
    FFrame->colorspace = FCodec->colorspace;
    FFrame->color_range = FCodec->color_range;
    if (int error = av_frame_get_buffer(FFrame, 0); error < 0) Fail("out of memory", error);

    // The same size: only the pixel format changes (and 4:2:0's chroma is averaged).
    FConvert = sws_getContext(FSettings.Width, FSettings.Height, AV_PIX_FMT_BGR0, FSettings.Width,
                              FSettings.Height, FCodec->pix_fmt, SWS_BILINEAR | SWS_ACCURATE_RND,
                              nullptr, nullptr, nullptr);
    if (!FConvert) Fail("the pixel conversion cannot be set up", 0);
    if (!png) {
        // swscale would otherwise use its default BT.601 matrix, contradicting the stream's
        // labels. In limited range white goes from 255 to a luma of 235. The last two arguments
        // are contrast and saturation in 16.16 fixed point, so 1 << 16 leaves them at 1.0.
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        // Full-range RGB in, limited-range BT.709 out.
        sws_setColorspaceDetails(FConvert, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }
}

void TEncodedVideoWriter::OpenContainer(TVideoFormat format) {
    // The muxer is named outright, so the temporary path's extension has no say in it.
    const char* muxer = format == TVideoFormat::Mp4    ? "mp4"
                        : format == TVideoFormat::WebM ? "webm"
                                                       : "apng";
    const std::string& file = FFile.TemporaryPath();
    if (int error = avformat_alloc_output_context2(&FFormat, nullptr, muxer, file.c_str());
        error < 0)
        Fail("the container cannot be set up", error);
    FStream = avformat_new_stream(FFormat, nullptr);
    if (!FStream) Fail("out of memory", AVERROR(ENOMEM));
    if (FFormat->oformat->flags & AVFMT_GLOBALHEADER) FCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int error = avcodec_parameters_from_context(FStream->codecpar, FCodec); error < 0)
        Fail("the stream cannot be described", error);
    // Only a proposal: writing the header may replace it with a base the container prefers, which
    // is why Send rescales every packet.
    FStream->time_base = FCodec->time_base;
    FStream->avg_frame_rate = FCodec->framerate;
    FStream->r_frame_rate = FCodec->framerate;
    if (int error = avio_open(&FFormat->pb, file.c_str(), AVIO_FLAG_WRITE); error < 0)
        Fail("it cannot be opened", error);
    TDictionary options;
    // The index is moved to the front when the trailer is written, so a player can start before it
    // has the whole file.
    if (format == TVideoFormat::Mp4) options.Set("movflags", "+faststart");
    if (format == TVideoFormat::Apng) options.Set("plays", "0"); // loops, as the GIFs do
    if (int error = avformat_write_header(FFormat, &options.Entries); error < 0)
        Fail("the container's header cannot be written", error);
}

void TEncodedVideoWriter::AddFrame(const TPixelView& frame) {
    CheckFrame(frame);
    if (FFinished) Fail("it is already finished", 0);
    // The encoder may still hold the last frame's pixels (PNG keeps it to find what changed).
    if (int error = av_frame_make_writable(FFrame); error < 0) Fail("out of memory", error);
    const uint8_t* rows[1] = {reinterpret_cast<const uint8_t*>(frame.Pixels)};
    // Stride counts pixels, while swscale wants bytes.
    const int strides[1] = {frame.Stride * static_cast<int>(sizeof(TPixel))};
    sws_scale(FConvert, rows, strides, 0, frame.Height, FFrame->data, FFrame->linesize);
    FFrame->pts = FFrames;
    Send(FFrame);
    // Counted only after Send succeeded; the count is also the next frame's timestamp.
    ++FFrames;
}

// FFrame still holds the last converted picture, so only its timestamp changes and no conversion
// or writable copy is needed.
void TEncodedVideoWriter::RepeatFrame() {
    if (FFinished) Fail("it is already finished", 0);
    if (FFrames == 0) Fail("there is no frame to repeat", 0);
    FFrame->pts = FFrames;
    Send(FFrame);
    ++FFrames;
}

// Hands over one frame, or null to end the stream, then takes packets until the encoder has none
// ready. One frame may yield no packet or several, as encoders look ahead; emptying it each time
// leaves room for the next frame.
void TEncodedVideoWriter::Send(const AVFrame* frame) {
    if (int error = avcodec_send_frame(FCodec, frame); error < 0) Fail("encoding failed", error);
    for (;;) {
        const int got = avcodec_receive_packet(FCodec, FPacket);
        // EAGAIN means that more input is needed, EOF that the drain after a null frame is
        // complete.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
        if (got < 0) Fail("encoding failed", got);
        // From frame ticks to the stream's own: with a base of 1/1000, as in WebM, index 3 at 30
        // frames a second becomes 100.
        av_packet_rescale_ts(FPacket, FCodec->time_base, FStream->time_base);
        FPacket->stream_index = FStream->index;
        const int error = av_interleaved_write_frame(FFormat, FPacket);
        av_packet_unref(FPacket);
        if (error < 0) Fail("writing failed", error);
    }
}

void TEncodedVideoWriter::Finish() {
    if (FFinished) return;
    // Set before the work, so a failure is thrown once: later calls return at once, and AddFrame
    // and RepeatFrame refuse.
    FFinished = true;
    if (FFrames == 0) Fail("there is no frame to write", 0);
    Send(nullptr); // drains the encoder
    if (int error = av_write_trailer(FFormat); error < 0) Fail("writing failed", error);
    // Closing flushes the last buffered bytes, so a full disk may show only here; checking it
    // before Commit keeps such a file from being committed.
    if (int error = avio_closep(&FFormat->pb); error < 0) Fail("writing failed", error);
    FFile.Commit();
}

} // namespace vcl
