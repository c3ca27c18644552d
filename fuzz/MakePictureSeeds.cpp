// make-picture-seeds DIR: writes small PNG, JPEG and GIF files into DIR/png, DIR/jpeg and
// DIR/gif to start their fuzzers from: each PNG colour type and depth, palettes with tRNS,
// interlacing; baseline, progressive, arithmetic, grey and CMYK JPEGs, one with an EXIF
// orientation; GIFs plain, interlaced, transparent, with a local table and animated; and the
// damaged files of the reader tests: chunks and markers that claim more than the file holds,
// JPEGs without their end marker or cut inside a scan, GIFs without their terminator and trailer.

#include "tests/support/DamagedPictures.h"
#include "tests/support/PictureBuilder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is closed when this statement ends. An existing file of
// that name is replaced.
void Save(const fs::path& path, const ombrix::testing::TPictureBytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Makes one row of samples that fit the depth, with seed shifting the pattern so that rows differ.
// At depth 4 and seed 1 the samples start 11, 0, 5: 11, 48 and 85 modulo 16.
std::vector<uint16_t> Ramp(size_t count, int depth, int seed) {
    std::vector<uint16_t> row(count);
    const unsigned top = (1u << depth) - 1;
    for (size_t i = 0; i < count; ++i)
        row[i] = static_cast<uint16_t>((i * 37 + seed * 11) % (top + 1));
    return row;
}

// Saves two files for each kind, one plain and one interlaced, the latter with "-interlaced" in
// its name.
void Pngs(const fs::path& dir) {
    struct Kind {
        const char* Name;
        // Channels is the number of samples a pixel has in that colour type, and sets the row
        // length passed to Ramp. A palette pixel has one, its index.
        int Type, Depth, Channels;
    };
    const Kind kinds[] = {{"grey1", PNG_COLOR_TYPE_GRAY, 1, 1},
                          {"grey4", PNG_COLOR_TYPE_GRAY, 4, 1},
                          {"grey16", PNG_COLOR_TYPE_GRAY, 16, 1},
                          {"greyalpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2},
                          {"greyalpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, 2},
                          {"rgb8", PNG_COLOR_TYPE_RGB, 8, 3},
                          {"rgb16", PNG_COLOR_TYPE_RGB, 16, 3},
                          {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, 4},
                          {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, 4},
                          {"palette2", PNG_COLOR_TYPE_PALETTE, 2, 1},
                          {"palette8", PNG_COLOR_TYPE_PALETTE, 8, 1}};
    for (const Kind& k : kinds)
        for (bool interlaced : {false, true}) {
            ombrix::testing::TPngPlan plan;
            // Seven by five is small, yet each of PNG's seven interlace passes still holds pixels:
            // the second needs a fifth column and the third a fifth row. At depth 1 a row also
            // ends inside a byte.
            plan.Width = 7, plan.Height = 5, plan.ColorType = k.Type, plan.BitDepth = k.Depth;
            plan.Interlaced = interlaced;
            for (uint32_t y = 0; y < plan.Height; ++y)
                plan.Rows.push_back(Ramp(plan.Width * k.Channels, k.Depth, static_cast<int>(y)));
            // The palette has an entry for each value Ramp can give at this depth, 4 or 256, so no
            // index falls outside it. Only the first three entries get an alpha; PNG takes the
            // rest as opaque.
            if (k.Type == PNG_COLOR_TYPE_PALETTE) {
                for (int i = 0; i < (1 << k.Depth); ++i)
                    plan.Palette.push_back({uint8_t(i * 40), uint8_t(255 - i * 3), uint8_t(i)});
                plan.PaletteAlpha = {0, 128, 255};
            }
            // Only rgb8 carries a transparent colour and a gamma, so rgb16 covers RGB without
            // them.
            if (k.Type == PNG_COLOR_TYPE_RGB && k.Depth == 8) {
                png_color_16 colour{};
                colour.red = 11;
                plan.Transparent = colour;
                plan.Gamma = 0.45455;
            }
            Save(dir / (std::string(k.Name) + (interlaced ? "-interlaced" : "") + ".png"),
                 ombrix::testing::MakePng(plan));
        }
}

// The lower-case first letter marks each of these chunk types as ancillary in PNG, one that a
// decoder may skip. The lower-case second letter of prVt also marks it as private.
void DamagedPngs(const fs::path& dir) {
    for (const char* type : {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf", "prVt"})
        Save(dir / (std::string("claims-") + type + ".png"),
             ombrix::testing::PngClaimingChunk(type));
}

void Jpegs(const fs::path& dir) {
    struct Kind {
        const char* Name;
        int Components;
        bool Progressive, Arithmetic;
        // 0 means that no EXIF block is added.
        int Orientation;
    };
    const Kind kinds[] = {{"baseline", 3, false, false, 0},
                          {"progressive", 3, true, false, 0},
                          {"arithmetic", 3, false, true, 0},
                          {"grey", 1, false, false, 0},
                          {"grey-progressive", 1, true, false, 0},
                          {"cmyk", 4, false, false, 0},
                          {"exif6", 3, false, false, 6}};
    for (const Kind& k : kinds) {
        ombrix::testing::TJpegPlan plan;
        // A height of 17 is no multiple of the 8-pixel JPEG block, so the bottom blocks are only
        // partly covered by the picture.
        plan.Width = 24, plan.Height = 17, plan.Components = k.Components;
        plan.Progressive = k.Progressive, plan.Arithmetic = k.Arithmetic, plan.Quality = 60;
        // The samples wrap at 256: sample 36 is 252 and sample 37 is 3.
        for (int i = 0; i < plan.Width * plan.Height * plan.Components; ++i)
            plan.Samples.push_back(static_cast<uint8_t>(i * 7));
        if (k.Orientation) plan.App1 = ombrix::testing::ExifWithOrientation(k.Orientation);
        const ombrix::testing::TPictureBytes jpeg = ombrix::testing::MakeJpeg(plan);
        Save(dir / (std::string(k.Name) + ".jpg"), jpeg);
        // A JPEG ends with a two-byte end marker. Dropping 2 bytes removes just that, while
        // dropping 7 also takes five bytes from before it.
        Save(dir / (std::string(k.Name) + "-no-end.jpg"), ombrix::testing::WithoutLast(jpeg, 2));
        Save(dir / (std::string(k.Name) + "-cut.jpg"), ombrix::testing::WithoutLast(jpeg, 7));
    }
    Save(dir / "claims-app1.jpg", ombrix::testing::JpegClaimingMarker());
}

void Gifs(const fs::path& dir) {
    const std::vector<GifColorType> colours = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
    ombrix::testing::TGifFrame frame{.Width = 6, .Height = 9};
    // 54 is 6 x 9, one index a pixel. Rows of six over a cycle of four start at 0 and 2 in turn,
    // so neighbouring rows differ and a row put in the wrong place can show.
    for (int i = 0; i < 54; ++i)
        frame.Indices.push_back(static_cast<uint8_t>(i % 4));
    // With nine rows each of the four GIF interlace passes has something to hold: rows 0 and 8,
    // row 4, rows 2 and 6, then the odd rows.
    ombrix::testing::TGifFrame interlaced = frame;
    interlaced.Interlaced = true;
    ombrix::testing::TGifFrame transparent = frame;
    transparent.Transparent = 2;
    ombrix::testing::TGifFrame local = frame;
    local.Colours = {{1, 2, 3}, {4, 5, 6}};
    // Covers only columns 2 to 3 and rows 3 to 4 of the 6 x 9 screen. It comes first in
    // animated.gif, so that file's first frame leaves most of the screen uncovered.
    ombrix::testing::TGifFrame inset{
        .Left = 2, .Top = 3, .Width = 2, .Height = 2, .Indices = {0, 1, 1, 0}, .DelayCs = 10};
    Save(dir / "plain.gif", ombrix::testing::MakeGif({6, 9, colours, {frame}}));
    Save(dir / "interlaced.gif", ombrix::testing::MakeGif({6, 9, colours, {interlaced}}));
    Save(dir / "transparent.gif", ombrix::testing::MakeGif({6, 9, colours, {transparent}}));
    Save(dir / "local.gif", ombrix::testing::MakeGif({6, 9, colours, {local}}));
    Save(dir / "animated.gif",
         ombrix::testing::MakeGif({6, 9, colours, {inset, frame, transparent}}));
    const ombrix::testing::TPictureBytes plain = ombrix::testing::MakeGif({6, 9, colours, {frame}});
    // The last two bytes are the terminator of the image data and the trailer. Dropping 4 also
    // cuts two bytes before them.
    Save(dir / "no-trailer.gif", ombrix::testing::WithoutLast(plain, 2));
    Save(dir / "cut.gif", ombrix::testing::WithoutLast(plain, 4));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-picture-seeds DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    // The directories must exist before the first Save, as opening an output stream does not
    // create them. Ones that already exist are accepted.
    for (const char* kind : {"png", "jpeg", "gif"})
        fs::create_directories(root / kind);
    Pngs(root / "png");
    // Shares the png directory with the files above; the "claims-" prefix keeps the names apart.
    DamagedPngs(root / "png");
    Jpegs(root / "jpeg");
    Gifs(root / "gif");
    return 0;
}
