#pragma once
// What the assets are drawn with: colours as doubles, row-major grids of colours or palette
// indices, the 16 VGA colours, and the shared drawing helpers.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assets {

// Drawing colour, components 0..255 as doubles so that blending does not lose precision.
struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour operator+(Colour a, Colour b);
Colour operator*(Colour a, double k);
Colour mix(Colour a, Colour b, double t);

// A palette entry / quantised colour.
struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

std::uint8_t toByte(double v);
Rgb8 quantise(Colour c);
Colour toColour(Rgb8 c);

double clamp01(double v);
double smoothstep(double e0, double e1, double x);

// A row-major image, row 0 at the top. T is Colour for true-colour pictures and a palette
// index for the glyphs and the icon.
template <typename T> class Grid {
public:
    Grid(int width, int height, T fill = T{})
        : w_(width), h_(height), px_(std::size_t(width) * std::size_t(height), fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    T& at(int x, int y) { return px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)]; }
    const T& at(int x, int y) const {
        return px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)];
    }
    void set(int x, int y, T v) {
        if (contains(x, y)) at(x, y) = v;
    }

private:
    int w_, h_;
    std::vector<T> px_;
};

using Canvas = Grid<Colour>;
using IndexGrid = Grid<std::uint8_t>;

// Fills the half-open rectangle [x0,x1) x [y0,y1), clipped to the grid.
template <typename T> void fillRect(Grid<T>& g, int x0, int y0, int x1, int y1, T v) {
    for (int y = std::max(0, y0); y < std::min(g.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(g.width(), x1); ++x)
            g.at(x, y) = v;
}

// Mixes c into one pixel with opacity a.
void blend(Canvas& g, int x, int y, Colour c, double a);
// Adds light to one pixel (glows, stars).
void addLight(Canvas& g, int x, int y, Colour c, double k);
void blendRect(Canvas& g, int x0, int y0, int x1, int y1, Colour c, double a);
// An anti-aliased disc: the edge pixel's coverage is approximated by its distance to the rim.
void fillCircle(Canvas& g, double cx, double cy, double r, Colour c, double alpha = 1.0);
// A soft additive halo that falls off exponentially with the distance from the centre.
void glow(Canvas& g, double cx, double cy, double reach, Colour c, double strength);

// The 16 VGA colours in the order Windows uses for 4-bit bitmaps.
enum Vga : std::uint8_t {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Gray,
    Silver,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White
};
constexpr std::array<Rgb8, 16> kVgaPalette{{{0, 0, 0},
                                            {128, 0, 0},
                                            {0, 128, 0},
                                            {128, 128, 0},
                                            {0, 0, 128},
                                            {128, 0, 128},
                                            {0, 128, 128},
                                            {128, 128, 128},
                                            {192, 192, 192},
                                            {255, 0, 0},
                                            {0, 255, 0},
                                            {255, 255, 0},
                                            {0, 0, 255},
                                            {255, 0, 255},
                                            {0, 255, 255},
                                            {255, 255, 255}}};

} // namespace assets
