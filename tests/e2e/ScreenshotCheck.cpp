// e2e-check: checks a screenshot of the demo's main window (binary PPM of its client area).
//   e2e-check gradient SHOT.ppm X [SCALE]            the column X runs teal to grey down the
//                                                    picture area
//   e2e-check picture SHOT.ppm PICTURE.bmp [SCALE]   the picture is shown whole at the
//                                                    component's place
//   e2e-check differs SHOT.ppm PICTURE.bmp [SCALE]   the component's place does not show it
//   e2e-check size SHOT.ppm W H                      the screenshot is W x H
// SCALE (default 1) is the whole factor of a high-density screen: the forms are that many
// times their design size and the picture is shown with each pixel as SCALE x SCALE.
// Exit code 0 when the check holds, 1 with a message when not.

#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/Graphic.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Shot {
    int W = 0, H = 0;
    std::vector<unsigned char> Rgb;
    unsigned Pixel(int x, int y) const {
        const unsigned char* p = &Rgb[(static_cast<size_t>(y) * W + x) * 3];
        return (p[0] << 16) | (p[1] << 8) | p[2];
    }
};

// The next number of a PPM header, skipping white space and # comments.
bool HeaderNumber(FILE* f, int& value) {
    int c = std::fgetc(f);
    while (c == '#' || std::isspace(c)) {
        if (c == '#')
            while (c != '\n' && c != EOF)
                c = std::fgetc(f);
        c = std::fgetc(f);
    }
    if (!std::isdigit(c)) return false;
    value = 0;
    while (std::isdigit(c)) {
        value = value * 10 + (c - '0');
        if (value > 100000) return false;
        c = std::fgetc(f);
    }
    return std::isspace(c); // exactly one white space character ends the header
}

Shot ReadPpm(const std::string& path) {
    Shot s;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return s;
    int max = 0;
    if (std::fgetc(f) == 'P' && std::fgetc(f) == '6' && HeaderNumber(f, s.W) &&
        HeaderNumber(f, s.H) && HeaderNumber(f, max) && max == 255 && s.W > 0 && s.H > 0 &&
        s.W < 10000 && s.H < 10000) {
        s.Rgb.resize(static_cast<size_t>(s.W) * s.H * 3);
        if (std::fread(s.Rgb.data(), 1, s.Rgb.size(), f) != s.Rgb.size()) s.W = s.H = 0;
    } else {
        s.W = s.H = 0;
    }
    std::fclose(f);
    return s;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "e2e-check: %s\n", why.c_str());
    return 1;
}

bool Near(unsigned a, unsigned b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > tolerance) return false;
    return true;
}

// The component's top-left corner in the client area: (48, 40) in the picture panel (times
// the scale), whose client area starts inside its one-pixel window border.
int PictureX(int scale) {
    return 1 + 48 * scale;
}
int PictureY(int scale) {
    return 1 + 40 * scale;
}

int MatchPicture(const Shot& shot, const std::string& file, int scale, bool wantMatch) {
    auto bytes = vcl::ReadFileBytes(file);
    vcl::TDecodedImage picture = vcl::DecodeBmp(bytes.data(), bytes.size());
    long long same = 0, total = 0;
    const int left = PictureX(scale), top = PictureY(scale);
    for (int y = 0; y < picture.Height; y += 3)
        for (int x = 0; x < picture.Width; x += 3)
            // Every pixel of the block that shows the picture's pixel.
            for (int i = 0; i < scale * scale; ++i) {
                const int sx = left + x * scale + i % scale, sy = top + y * scale + i / scale;
                if (sx >= shot.W || sy >= shot.H) continue;
                ++total;
                if (Near(shot.Pixel(sx, sy),
                         picture.Pixels[static_cast<size_t>(y) * picture.Width + x], 2))
                    ++same;
            }
    if (total == 0) return Fail("the picture area is outside the screenshot");
    const double share = double(same) / double(total);
    std::printf("e2e-check: %.1f %% of the sampled picture pixels match %s\n", 100 * share,
                file.c_str());
    if (wantMatch && share < 0.99) return Fail("the picture is not shown whole");
    if (!wantMatch && share > 0.9) return Fail("the picture is shown although it should not be");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Fail("usage: e2e-check gradient|picture|differs|size SHOT ...");
    const std::string what = argv[1];
    Shot shot = ReadPpm(argv[2]);
    if (shot.W == 0) return Fail(std::string("cannot read ") + argv[2]);
    try {
        if (what == "size" && argc == 5) {
            if (shot.W != std::atoi(argv[3]) || shot.H != std::atoi(argv[4]))
                return Fail("the client area is " + std::to_string(shot.W) + "x" +
                            std::to_string(shot.H));
            return 0;
        }
        const int scale = argc == 5 && what != "size" ? std::atoi(argv[4]) : 1;
        if (scale < 1 || scale > 8) return Fail("bad scale");
        if (what == "gradient" && (argc == 4 || argc == 5)) {
            const int x = std::atoi(argv[3]);
            // Rows 7 to the last of the picture panel's client area (263 high at design size,
            // inside its 7 pixels of border and bevels): teal (0, 128, 128) at the top, grey
            // at the bottom, red never falling.
            const int last = 263 * scale - 8;
            if (x < 0 || x >= shot.W || shot.H <= last)
                return Fail("column outside the screenshot");
            if (!Near(shot.Pixel(x, 7), 0x008080, 1)) return Fail("the top row is not teal");
            if (!Near(shot.Pixel(x, last), 0x808080, 1)) return Fail("the bottom row is not grey");
            int previous = -1;
            for (int y = 7; y <= last; ++y) {
                const unsigned p = shot.Pixel(x, y);
                const int red = (p >> 16) & 255;
                if (red < previous || !Near(p & 0xFFFF, 0x8080, 1))
                    return Fail("row " + std::to_string(y) + " breaks the gradient");
                previous = red;
            }
            return 0;
        }
        if ((what == "picture" || what == "differs") && (argc == 4 || argc == 5))
            return MatchPicture(shot, argv[3], scale, what == "picture");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return Fail("bad arguments");
}
