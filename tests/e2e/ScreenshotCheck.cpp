// e2e-check: checks a screenshot of the demo's main window (binary PPM of its client area).
//   e2e-check gradient SHOT.ppm X            the column X runs teal to grey down the picture area
//   e2e-check picture SHOT.ppm PICTURE.bmp   the picture is shown whole at the component's place
//   e2e-check differs SHOT.ppm PICTURE.bmp   the component's place does not show the picture
//   e2e-check size SHOT.ppm W H              the screenshot is W x H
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
            while (c != '\n' && c != EOF) c = std::fgetc(f);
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

// The component's top-left corner in the client area: (48, 40) in the picture panel, whose
// client area starts inside its one-pixel window border.
constexpr int PictureX = 49, PictureY = 41;

int MatchPicture(const Shot& shot, const std::string& file, bool wantMatch) {
    auto bytes = vcl::ReadFileBytes(file);
    vcl::TDecodedImage picture = vcl::DecodeBmp(bytes.data(), bytes.size());
    long long same = 0, total = 0;
    for (int y = 0; y < picture.Height; y += 3)
        for (int x = 0; x < picture.Width; x += 3) {
            if (PictureX + x >= shot.W || PictureY + y >= shot.H) continue;
            ++total;
            if (Near(shot.Pixel(PictureX + x, PictureY + y),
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
        if (what == "gradient" && argc == 4) {
            const int x = std::atoi(argv[3]);
            if (x < 0 || x >= shot.W || shot.H < 256) return Fail("column outside the screenshot");
            // Rows 7..255 of the client area: teal (0, 128, 128) at the top, grey at the bottom,
            // red never falling.
            if (!Near(shot.Pixel(x, 7), 0x008080, 1)) return Fail("the top row is not teal");
            if (!Near(shot.Pixel(x, 255), 0x808080, 1)) return Fail("the bottom row is not grey");
            int previous = -1;
            for (int y = 7; y <= 255; ++y) {
                const unsigned p = shot.Pixel(x, y);
                const int red = (p >> 16) & 255;
                if (red < previous || !Near(p & 0xFFFF, 0x8080, 1))
                    return Fail("row " + std::to_string(y) + " breaks the gradient");
                previous = red;
            }
            return 0;
        }
        if ((what == "picture" || what == "differs") && argc == 4)
            return MatchPicture(shot, argv[3], what == "picture");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return Fail("bad arguments");
}
