/*
 * Pins down two decisions taken before any video is written: which format an output name stands
 * for, and which settings that format accepts. Both tests walk a table and compare the returned
 * value or message. VideoFormatOf reports a refusal as an empty optional plus an error text,
 * CheckVideoSettings as a non-empty string.
 */
#include "vcl/video/VideoFormat.h"
#include "vcl/video/VideoWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vcl;

namespace {

TEST(VideoFormat, ToldByTheOutputsName) {
    // A directory that really exists, so it is recognised by looking at the file system and not by
    // its extension.
    const std::string folder = std::filesystem::temp_directory_path().string();
    struct Case {
        std::string Path;
        std::optional<TVideoFormat> Want;
    };
    const Case cases[] = {
        {"-", TVideoFormat::Raw},
        {"show.mp4", TVideoFormat::Mp4},
        {"a/b/SHOW.MP4", TVideoFormat::Mp4},
        {"show.m4v", TVideoFormat::Mp4},
        {"show.webm", TVideoFormat::WebM},
        {"show.gif", TVideoFormat::Gif},
        {"show.png", TVideoFormat::Apng},
        {"show.apng", TVideoFormat::Apng},
        {"frames/", TVideoFormat::Folder},
        {folder, TVideoFormat::Folder},
        {"show.mov", std::nullopt},
        {"show", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(VideoFormatOf(c.Path, error), c.Want) << c.Path;
        // The error text must be filled exactly when no format is returned. A new string for each
        // case keeps an earlier message from leaking in.
        EXPECT_EQ(error.empty(), c.Want.has_value()) << c.Path << ": " << error;
    }
    std::string error;
    VideoFormatOf("show.mov", error);
    EXPECT_NE(error.find("unknown extension .mov"), std::string::npos) << error;
}

TEST(VideoFormat, SettingsEachFormatRefuses) {
    struct Case {
        TVideoFormat Format;
        // Width, height, frames per second, quality. A quality of -1 means none was given, which
        // is why Gif accepts it but refuses 20.
        TVideoSettings Settings;
        const char* Want; // in the message; "" when accepted
    };
    // Values sit on both sides of each limit: 51 passes and 52 fails for Mp4. The size limit also
    // holds turned upright, so 2160x4096 passes, while 4096x2162 is even but too tall.
    const Case cases[] = {
        {TVideoFormat::Mp4, {64, 48, 30, -1}, ""},
        {TVideoFormat::Mp4, {65, 48, 30, -1}, "even width and height"},
        {TVideoFormat::WebM, {64, 47, 30, -1}, "even width and height"},
        {TVideoFormat::Mp4, {8, 8, 30, -1}, "at least 16x16"},
        {TVideoFormat::Mp4, {4096, 2160, 30, -1}, ""},
        {TVideoFormat::WebM, {2160, 4096, 30, -1}, ""},
        {TVideoFormat::Mp4, {8192, 8192, 30, -1}, "at most 4096x2160"},
        {TVideoFormat::WebM, {4096, 2162, 30, -1}, "at most 4096x2160"},
        {TVideoFormat::Gif, {8192, 8192, 30, -1}, ""},
        {TVideoFormat::Gif, {65, 47, 30, -1}, ""},
        {TVideoFormat::Folder, {1, 1, 30, -1}, ""},
        {TVideoFormat::Mp4, {64, 48, 30, 51}, ""},
        {TVideoFormat::Mp4, {64, 48, 30, 52}, "from 0 to 51"},
        {TVideoFormat::WebM, {64, 48, 30, 63}, ""},
        {TVideoFormat::Gif, {64, 48, 30, 20}, "a quality applies to .mp4 and .webm"},
        {TVideoFormat::Raw, {0, 48, 30, -1}, "no pixels"},
    };
    for (const Case& c : cases) {
        const std::string wrong = CheckVideoSettings(c.Format, c.Settings);
        // Acceptance needs its own comparison, because searching for an empty string succeeds in
        // any message.
        if (!*c.Want)
            EXPECT_EQ(wrong, "") << VideoFormatName(c.Format);
        else
            EXPECT_NE(wrong.find(c.Want), std::string::npos) << wrong;
    }
}

} // namespace
