// make-assets OUTDIR: draws the demonstration's pictures, button glyphs and program icon
// procedurally and writes them as BMP files. Standard library only; every run writes the
// same bytes (fixed-seed PRNG, integer-hashed noise, no clocks, no containers with
// unspecified order), so the assets can be rebuilt at any time.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------
// Colours, grids and the shared drawing helpers

// Drawing colour, components 0..255 as doubles so that blending does not lose precision.
struct Colour {
    double r = 0, g = 0, b = 0;
};

Colour operator+(Colour a, Colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Colour operator*(Colour a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}
Colour mix(Colour a, Colour b, double t) {
    return a * (1.0 - t) + b * t;
}

// A palette entry / quantised colour.
struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}
Rgb8 quantise(Colour c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b)};
}
Colour toColour(Rgb8 c) {
    return {double(c.r), double(c.g), double(c.b)};
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}
double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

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
void blend(Canvas& g, int x, int y, Colour c, double a) {
    if (g.contains(x, y) && a > 0) g.at(x, y) = mix(g.at(x, y), c, clamp01(a));
}

// Adds light to one pixel (glows, stars).
void addLight(Canvas& g, int x, int y, Colour c, double k) {
    if (g.contains(x, y) && k > 0) g.at(x, y) = g.at(x, y) + c * k;
}

void blendRect(Canvas& g, int x0, int y0, int x1, int y1, Colour c, double a) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            blend(g, x, y, c, a);
}

// An anti-aliased disc: the edge pixel's coverage is approximated by its distance to the rim.
void fillCircle(Canvas& g, double cx, double cy, double r, Colour c, double alpha = 1.0) {
    for (int y = int(std::floor(cy - r - 1)); y <= int(std::ceil(cy + r + 1)); ++y)
        for (int x = int(std::floor(cx - r - 1)); x <= int(std::ceil(cx + r + 1)); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            blend(g, x, y, c, alpha * clamp01(r - d + 0.5));
        }
}

// A soft additive halo that falls off exponentially with the distance from the centre.
void glow(Canvas& g, double cx, double cy, double reach, Colour c, double strength) {
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            addLight(g, x, y, c, strength * std::exp(-d / reach));
        }
}

// ---------------------------------------------------------------------------------------
// Determinism: a fixed-seed PRNG and integer-hashed value noise

// xorshift32: tiny, fast and identical on every platform.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double unit() { return double(next() >> 8) / double(1u << 24); }                    // [0, 1)
    int range(int lo, int hi) { return lo + int(next() % std::uint32_t(hi - lo + 1)); } // [lo, hi]

private:
    std::uint32_t s_;
};

std::uint32_t hash3(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed;
    h ^= std::uint32_t(x) * 0x8da6b343u;
    h ^= std::uint32_t(y) * 0xd8163841u;
    h ^= std::uint32_t(z) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

double hashUnit(int x, int y, int z, std::uint32_t seed) {
    return double(hash3(x, y, z, seed) >> 8) / double(1u << 24);
}

// Smoothly interpolated 3-D value noise in [0, 1).
double valueNoise(double x, double y, double z, std::uint32_t seed) {
    const int ix = int(std::floor(x)), iy = int(std::floor(y)), iz = int(std::floor(z));
    const double fx = x - ix, fy = y - iy, fz = z - iz;
    const double ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy),
                 uz = fz * fz * (3 - 2 * fz);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    double v[2][2];
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            v[dz][dy] = lerp(hashUnit(ix, iy + dy, iz + dz, seed),
                             hashUnit(ix + 1, iy + dy, iz + dz, seed), ux);
    return lerp(lerp(v[0][0], v[0][1], uy), lerp(v[1][0], v[1][1], uy), uz);
}

// Fractal sum of octaves, normalised back to [0, 1).
double fbm(double x, double y, double z, int octaves, std::uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x * f, y * f, z * f, seed + std::uint32_t(i) * 101u);
        norm += amp;
        amp *= 0.5;
        f *= 2.03; // not exactly 2, so that octave lattices do not line up
    }
    return sum / norm;
}

// ---------------------------------------------------------------------------------------
// BMP encoding: 14-byte file header, 40-byte BITMAPINFOHEADER, optional palette, bottom-up
// rows padded to 4 bytes, BI_RGB (uncompressed).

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

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffffu);
    put16(out, v >> 16);
}

int rowStride(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// Writes headers, palette and the already packed, bottom-up pixel rows.
bool writeBmpFile(const std::filesystem::path& path, int width, int height, int bits,
                  const std::vector<Rgb8>& palette, const std::vector<std::uint8_t>& pixels) {
    const std::uint32_t paletteBytes = std::uint32_t(palette.size()) * 4u;
    const std::uint32_t offset = 14u + 40u + paletteBytes;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + std::uint32_t(pixels.size())); // file size
    put32(out, 0);                                     // reserved
    put32(out, offset);                                // offset of the pixel data
    put32(out, 40);                                    // info header size
    put32(out, std::uint32_t(width));
    put32(out, std::uint32_t(height)); // positive: rows stored bottom-up
    put16(out, 1);                     // planes
    put16(out, std::uint32_t(bits));
    put32(out, 0); // BI_RGB
    put32(out, std::uint32_t(pixels.size()));
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0); // colours used: all 2^bits (or none for 24-bit)
    put32(out, 0); // colours important: all
    for (const Rgb8& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    if (!file) {
        std::cerr << "make-assets: cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

bool writeBmp24(const std::filesystem::path& path, const Canvas& img) {
    const int stride = rowStride(img.width(), 24);
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(img.height()), 0);
    for (int y = 0; y < img.height(); ++y) {
        std::uint8_t* row = &pixels[std::size_t(img.height() - 1 - y) * std::size_t(stride)];
        for (int x = 0; x < img.width(); ++x) {
            const Rgb8 c = quantise(img.at(x, y));
            row[3 * x + 0] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
    return writeBmpFile(path, img.width(), img.height(), 24, {}, pixels);
}

// 4-bit (high nibble = left pixel) or 8-bit palettised output; the palette is padded with
// black to 2^bits entries.
bool writeBmpIndexed(const std::filesystem::path& path, const IndexGrid& img, int bits,
                     std::vector<Rgb8> palette) {
    palette.resize(std::size_t(1) << bits);
    const int stride = rowStride(img.width(), bits);
    std::vector<std::uint8_t> pixels(std::size_t(stride) * std::size_t(img.height()), 0);
    for (int y = 0; y < img.height(); ++y) {
        std::uint8_t* row = &pixels[std::size_t(img.height() - 1 - y) * std::size_t(stride)];
        for (int x = 0; x < img.width(); ++x) {
            const std::uint8_t v = img.at(x, y);
            if (bits == 8)
                row[x] = v;
            else
                row[x / 2] |= (x % 2 == 0) ? std::uint8_t((v & 15) << 4) : std::uint8_t(v & 15);
        }
    }
    return writeBmpFile(path, img.width(), img.height(), bits, palette, pixels);
}

// Turns a true-colour drawing into palette indices: the VGA colours keep their standard
// indices, further colours are appended in order of first appearance. Only pixels that are
// exactly olive become index 3, so the transparent colour never leaks into anti-aliasing.
IndexGrid palettise(const Canvas& img, std::vector<Rgb8>& palette) {
    palette.assign(kVgaPalette.begin(), kVgaPalette.end());
    IndexGrid out(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgb8 c = quantise(img.at(x, y));
            auto it = std::find(palette.begin(), palette.end(), c);
            if (it == palette.end() && palette.size() < 256) {
                palette.push_back(c);
                it = palette.end() - 1;
            }
            if (it == palette.end()) { // palette full: nearest colour other than olive
                int best = 0, bestDist = 1 << 30;
                for (int i = 0; i < int(palette.size()); ++i) {
                    if (i == Olive) continue;
                    const int dr = palette[i].r - c.r, dg = palette[i].g - c.g,
                              db = palette[i].b - c.b;
                    if (dr * dr + dg * dg + db * db < bestDist) {
                        bestDist = dr * dr + dg * dg + db * db;
                        best = i;
                    }
                }
                it = palette.begin() + best;
            }
            out.at(x, y) = std::uint8_t(it - palette.begin());
        }
    return out;
}

// ---------------------------------------------------------------------------------------
// earth.bmp: a globe on a starfield

// Scatters deterministic stars, a few of them bright with a small cross-shaped glint.
void drawStarfield(Canvas& img, std::uint32_t seed, int count, int bright, double maxY) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int x = rng.range(0, img.width() - 1);
        const int y = int(rng.unit() * maxY);
        const double k = 0.15 + 0.55 * rng.unit() * rng.unit();
        const double tint = rng.unit();
        const Colour c = tint < 0.3   ? Colour{200, 215, 255}
                         : tint < 0.5 ? Colour{255, 235, 200}
                                      : Colour{240, 240, 240};
        addLight(img, x, y, c, k);
    }
    for (int i = 0; i < bright; ++i) {
        const int x = rng.range(2, img.width() - 3);
        const int y = rng.range(2, int(maxY) - 3);
        const Colour c{235, 240, 255};
        addLight(img, x, y, c, 1.0);
        for (int d = 1; d <= 2; ++d) {
            const double k = d == 1 ? 0.45 : 0.15;
            addLight(img, x - d, y, c, k);
            addLight(img, x + d, y, c, k);
            addLight(img, x, y - d, c, k);
            addLight(img, x, y + d, c, k);
        }
    }
}

// Surface colour of the globe (before lighting) for a point on the unit sphere.
Colour earthSurface(double sx, double sy, double sz, double& waterOut) {
    const double h = fbm(sx * 1.9 + 7.3, sy * 1.9 - 2.1, sz * 1.9 + 4.4, 6, 0xE1A27Bu);
    const double sea = 0.50;
    const double latitude = std::abs(sy); // sy is the polar axis
    Colour c;
    if (h < sea) {
        const double depth = smoothstep(sea - 0.2, sea, h); // 1 near the coast
        c = mix(Colour{6, 26, 88}, Colour{24, 84, 160}, depth * depth);
        waterOut = 1.0;
    } else {
        const double up = smoothstep(sea, sea + 0.17, h);
        const double dry = fbm(sx * 4.1, sy * 4.1, sz * 4.1, 3, 0xD27u);
        const Colour lowland = mix(Colour{44, 112, 42}, Colour{90, 130, 50}, dry);
        const Colour highland = mix(Colour{125, 100, 60}, Colour{150, 130, 95}, dry);
        c = mix(lowland, highland, up);
        // Deserts in the belt around the equator.
        c = mix(c, Colour{190, 160, 100}, 0.6 * smoothstep(0.55, 0.75, dry) * (1 - latitude));
        waterOut = 0.0;
    }
    // Polar ice, with a ragged edge.
    const double ice = smoothstep(0.90, 0.94, latitude + 0.1 * (h - 0.5));
    c = mix(c, Colour{235, 240, 245}, ice);
    waterOut *= 1 - ice;
    // Clouds: a second, finer noise field.
    const double cl = fbm(sx * 3.2 - 5.0, sy * 5.0 + 1.0, sz * 3.2 + 9.0, 5, 0xC10Du);
    const double cloud = 0.85 * smoothstep(0.55, 0.72, cl);
    c = mix(c, Colour{245, 248, 252}, cloud);
    waterOut *= 1 - cloud;
    return c;
}

Canvas drawEarth() {
    const int W = 200, H = 160;
    Canvas img(W, H, Colour{3, 4, 12});

    // Faint blue-violet haze behind the stars so the sky is not flat black.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double n = fbm(x / 38.0, y / 38.0, 0.5, 4, 0x5EEDu);
            img.at(x, y) = img.at(x, y) + Colour{14, 8, 26} * smoothstep(0.45, 0.8, n);
        }
    drawStarfield(img, 0x1234567u, 230, 9, H);

    const double cx = 100, cy = 80, R = 62;
    // Light from the upper left, in front of the picture plane (screen y points down).
    const double lx = -0.58, ly = -0.48, lz = 0.66;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double Lx = lx / ll, Ly = ly / ll, Lz = lz / ll;
    // Half-way vector for the ocean highlight (viewer along +z).
    const double hx = Lx, hy = Ly, hz = Lz + 1.0;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    // The globe is tilted and turned so that the continents sit nicely.
    const double tilt = 0.22, turn = 2.2;
    const double ct = std::cos(tilt), st = std::sin(tilt), cr = std::cos(turn), sr = std::sin(turn);

    // Atmosphere halo outside the disc, brighter on the lit side.
    const Colour airGlow{90, 150, 255};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::hypot(dx, dy);
            if (d <= R - 1 || d > R + 14) continue;
            const double side = (dx * Lx + dy * Ly) / d; // -1..1, +1 towards the light
            const double k =
                std::exp(-std::max(0.0, d - R) / 2.6) * (0.25 + 0.55 * clamp01(0.5 + 0.6 * side));
            addLight(img, x, y, airGlow, k * 0.9);
        }

    // The sphere, 4x4 supersampled for a smooth limb.
    const int S = 4;
    for (int y = int(cy - R - 2); y <= int(cy + R + 2); ++y)
        for (int x = int(cx - R - 2); x <= int(cx + R + 2); ++x) {
            if (!img.contains(x, y)) continue;
            Colour sum{};
            int inside = 0;
            for (int j = 0; j < S; ++j)
                for (int i = 0; i < S; ++i) {
                    const double px = (x + (i + 0.5) / S - cx) / R;
                    const double py = (y + (j + 0.5) / S - cy) / R;
                    const double rr = px * px + py * py;
                    if (rr >= 1.0) continue;
                    ++inside;
                    const double pz = std::sqrt(1.0 - rr);
                    // Surface coordinates: undo the tilt (about x), then the turn (about y).
                    const double ty = py * ct - pz * st, tz = py * st + pz * ct;
                    const double sx = px * cr + tz * sr, sz = -px * sr + tz * cr;
                    double water = 0;
                    const Colour base = earthSurface(sx, ty, sz, water);
                    const double diffuse = std::max(0.0, px * Lx + py * Ly + pz * Lz);
                    const double light = 0.05 + 0.95 * std::pow(diffuse, 0.8);
                    Colour c = base * light;
                    const double glint =
                        std::pow(std::max(0.0, (px * hx + py * hy + pz * hz) / hl), 60.0);
                    c = c + Colour{255, 245, 225} * (glint * 0.55 * water);
                    // Atmosphere: scattering towards the limb, stronger where lit.
                    const double rim = std::pow(1.0 - pz, 2.2);
                    c = mix(c, Colour{110, 170, 255}, clamp01(rim * (0.15 + 0.75 * light)));
                    sum = sum + c;
                }
            if (inside == 0) continue;
            const double cover = double(inside) / (S * S);
            img.at(x, y) = mix(img.at(x, y), sum * (1.0 / inside), cover);
        }
    return img;
}

// ---------------------------------------------------------------------------------------
// skyline.bmp: a city at dusk

Colour duskSky(double y, double horizon) {
    struct Stop {
        double t;
        Colour c;
    };
    static const std::array<Stop, 5> stops{{{0.00, {10, 14, 48}},
                                            {0.35, {38, 36, 100}},
                                            {0.62, {120, 60, 110}},
                                            {0.84, {225, 105, 80}},
                                            {1.00, {255, 170, 80}}}};
    const double t = clamp01(y / horizon);
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].t)
            return mix(stops[i - 1].c, stops[i].c, smoothstep(stops[i - 1].t, stops[i].t, t));
    return stops.back().c;
}

enum class Roof { Flat, Gable, Stepped, Dome, Antenna, Spire };

struct Building {
    int x, width, height;
    Roof roof;
};

// Draws one silhouette standing on the ground line `base`.
void drawBuilding(Canvas& img, const Building& b, int base, Colour c) {
    const int top = base - b.height;
    fillRect(img, b.x, top, b.x + b.width, base, c);
    const double mid = b.x + b.width / 2.0;
    switch (b.roof) {
    case Roof::Flat:
        fillRect(img, b.x - 1, top, b.x + b.width + 1, top + 1, c); // cornice
        break;
    case Roof::Gable: {
        const int rise = b.width / 2;
        for (int k = 1; k <= rise; ++k) {
            const int inset = k * b.width / (2 * rise + 1);
            fillRect(img, b.x + inset, top - k, b.x + b.width - inset, top - k + 1, c);
        }
        break;
    }
    case Roof::Stepped:
        fillRect(img, b.x + 2, top - 4, b.x + b.width - 2, top, c);
        fillRect(img, b.x + 5, top - 8, b.x + b.width - 5, top - 4, c);
        break;
    case Roof::Dome:
        fillCircle(img, mid, top + 0.5, b.width / 2.0 - 2, c);
        fillRect(img, int(mid) - 1, top - b.width / 2 - 3, int(mid) + 1, top, c);
        break;
    case Roof::Antenna:
        fillRect(img, b.x + 3, top - 5, b.x + b.width - 3, top, c);
        fillRect(img, int(mid) - 1, top - 9, int(mid) + 1, top - 5, c);
        fillRect(img, int(mid), top - 24, int(mid) + 1, top - 9, c);
        break;
    case Roof::Spire: {
        for (int k = 0; k < 14; ++k) {
            const int half = std::max(0, (b.width / 2) * (14 - k) / 14);
            fillRect(img, int(mid) - half, top - k, int(mid) + half + (b.width % 2), top - k + 1,
                     c);
        }
        break;
    }
    }
}

// Lit windows in a regular grid; which ones are lit comes from an integer hash.
void drawWindows(Canvas& img, const Building& b, int base, int seed, int litPercent,
                 double brightness) {
    const int top = base - b.height;
    int row = 0;
    for (int y = top + 3; y + 2 < base - 3; y += 5, ++row) {
        int col = 0;
        for (int x = b.x + 2; x + 2 <= b.x + b.width - 2; x += 4, ++col) {
            const std::uint32_t h = hash3(seed, col, row, 0x771Du);
            if (int(h % 100u) >= litPercent) continue;
            const int hue = int((h >> 8) % 6u);
            const Colour c = hue < 3   ? Colour{255, 214, 120}
                             : hue < 5 ? Colour{255, 180, 90}
                                       : Colour{200, 225, 255};
            blendRect(img, x, y, x + 2, y + 3, c, brightness);
        }
    }
}

Canvas drawSkyline() {
    const int W = 240, H = 180;
    const int horizon = 142; // top of the water
    Canvas img(W, H);
    for (int y = 0; y < horizon; ++y)
        for (int x = 0; x < W; ++x)
            img.at(x, y) = duskSky(y + 0.5, horizon);

    // The first stars in the deep blue at the top.
    Rng starRng(0xD05Cu);
    for (int i = 0; i < 40; ++i) {
        const int x = starRng.range(0, W - 1), y = starRng.range(0, 45);
        addLight(img, x, y, Colour{230, 230, 255}, 0.25 + 0.45 * starRng.unit() * (1 - y / 50.0));
    }

    // The setting sun with its glow, crossed by thin bands of cloud.
    const double sunX = 156, sunY = 112, sunR = 16;
    glow(img, sunX, sunY, 28, Colour{255, 140, 60}, 0.6);
    for (int y = int(sunY - sunR - 1); y <= int(sunY + sunR + 1); ++y)
        for (int x = int(sunX - sunR - 1); x <= int(sunX + sunR + 1); ++x) {
            const double d = std::hypot(x + 0.5 - sunX, y + 0.5 - sunY);
            const Colour c = mix(Colour{255, 245, 185}, Colour{255, 165, 80}, clamp01(d / sunR));
            blend(img, x, y, c, clamp01(sunR - d + 0.5));
        }
    const std::array<std::array<int, 4>, 5> clouds{
        {{112, 104, 80, 2}, {140, 111, 44, 1}, {20, 88, 90, 2}, {170, 96, 58, 1}, {60, 70, 70, 1}}};
    for (const auto& cl : clouds) // x, y, length, thickness
        for (int x = cl[0]; x < cl[0] + cl[2]; ++x) {
            const double edge = std::min(x - cl[0], cl[0] + cl[2] - x) / 14.0;
            blendRect(img, x, cl[1], x + 1, cl[1] + cl[3], Colour{125, 55, 90},
                      0.65 * clamp01(edge));
        }

    // Back layer: hazy, lower-contrast silhouettes of random widths and heights, kept low
    // where the sun sets so that it stays visible.
    Rng rng(0x5C1F1u);
    const Colour backColour{66, 38, 84};
    for (int x = -4; x < W;) {
        const int w = rng.range(9, 20);
        const bool nearSun = std::abs(x + w / 2 - int(sunX)) < 24;
        const int h = nearSun ? rng.range(14, 22) : rng.range(40, 78);
        const Roof roof = rng.range(0, 4) == 0 ? Roof::Gable : Roof::Flat;
        const Building b{x, w, h, roof};
        drawBuilding(img, b, horizon, backColour);
        drawWindows(img, b, horizon, 1000 + x, 14, 0.3);
        x += w + rng.range(-2, 3);
    }

    // Front layer: a composed row of near-black buildings with varied roofs.
    const Colour frontColour{16, 12, 26};
    const std::array<Building, 13> front{{{-2, 18, 40, Roof::Flat},
                                          {16, 14, 56, Roof::Gable},
                                          {30, 22, 84, Roof::Antenna},
                                          {52, 16, 46, Roof::Flat},
                                          {68, 20, 66, Roof::Stepped},
                                          {88, 12, 32, Roof::Gable},
                                          {100, 24, 50, Roof::Dome},
                                          {126, 12, 22, Roof::Flat},
                                          {140, 16, 12, Roof::Flat},
                                          {164, 14, 16, Roof::Gable},
                                          {184, 22, 62, Roof::Spire},
                                          {206, 16, 42, Roof::Flat},
                                          {222, 20, 54, Roof::Stepped}}};
    fillRect(img, 0, horizon - 6, W, horizon, frontColour); // low buildings, quay wall
    for (std::size_t i = 0; i < front.size(); ++i) {
        drawBuilding(img, front[i], horizon, frontColour);
        drawWindows(img, front[i], horizon - 4, int(i), 28, 0.95);
    }
    // Aircraft warning light on the antenna.
    const double beaconX = 41.5, beaconY = horizon - 84 - 23.5;
    fillCircle(img, beaconX, beaconY, 1.2, Colour{255, 60, 40});
    glow(img, beaconX, beaconY, 1.5, Colour{255, 60, 40}, 0.35);

    // Water: a darkened mirror image of the scene above, each row shifted a little
    // sideways by the ripples, with alternating lighter and darker wave rows.
    const Colour deep{10, 12, 32};
    for (int y = horizon; y < H; ++y) {
        const int depth = y - horizon;
        const int srcY = std::max(0, horizon - 1 - depth);
        const double amp = 0.5 + depth * 0.06;
        const double rowShade = 0.85 + 0.15 * std::sin(y * 2.3);
        for (int x = 0; x < W; ++x) {
            const double wobble = amp * (std::sin(y * 1.9) + 0.6 * std::sin(x * 0.21 + y * 0.7));
            const int srcX = std::clamp(x + int(std::lround(wobble)), 0, W - 1);
            const Colour c =
                mix(img.at(srcX, srcY), deep, 0.35 + 0.4 * depth / double(H - horizon));
            img.at(x, y) = c * rowShade;
        }
    }
    // A glittering path of sunlight on the water below the sun.
    Rng glitter(0x6117u);
    for (int y = horizon + 1; y < H; ++y) {
        const int depth = y - horizon;
        const int half = 4 + depth / 3;
        for (int n = 0; n < 2; ++n) {
            const int x = int(sunX) + glitter.range(-half, half);
            const int len = glitter.range(2, 7);
            blendRect(img, x - len / 2, y, x + len / 2 + 1, y + 1, Colour{255, 195, 120},
                      0.7 - 0.35 * depth / double(H - horizon));
        }
    }
    // The quay edge: a thin dark line between city and water.
    fillRect(img, 0, horizon, W, horizon + 1, Colour{10, 8, 18});
    return img;
}

// ---------------------------------------------------------------------------------------
// Button glyphs and the icon

// Parses pixel art: one string per row, each character looked up in `legend` (char, index).
IndexGrid pixelArt(const std::vector<std::string_view>& rows,
                   const std::vector<std::pair<char, std::uint8_t>>& legend) {
    IndexGrid g(int(rows.front().size()), int(rows.size()), Olive);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            for (const auto& [ch, index] : legend)
                if (rows[std::size_t(y)][std::size_t(x)] == ch) g.at(x, y) = index;
    return g;
}

// The classic disabled look for a palettised glyph: every dark pixel becomes a gray pixel
// with a white highlight one pixel down and to the right; light pixels vanish.
IndexGrid embossIndexed(const IndexGrid& normal, std::uint8_t background) {
    auto isShape = [&](int x, int y) {
        if (!normal.contains(x, y) || normal.at(x, y) == background) return false;
        const Rgb8 c = kVgaPalette[normal.at(x, y)];
        return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b < 128;
    };
    IndexGrid out(normal.width(), normal.height(), background);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            if (isShape(x, y))
                out.at(x, y) = Gray;
            else if (isShape(x - 1, y - 1))
                out.at(x, y) = White;
        }
    return out;
}

// Places two equally sized images side by side (normal | disabled).
template <typename T> Grid<T> sideBySide(const Grid<T>& a, const Grid<T>& b) {
    Grid<T> out(a.width() + b.width(), a.height());
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            out.at(x, y) = a.at(x, y);
        for (int x = 0; x < b.width(); ++x)
            out.at(a.width() + x, y) = b.at(x, y);
    }
    return out;
}

// redraw-glyph: a strip of film whose middle frame shows a little red runner.
IndexGrid drawRedrawGlyph() {
    // k film, w sprocket holes and frame light, r runner (near limbs), m its far limbs,
    // . olive (transparent)
    const IndexGrid normal = pixelArt(
        {
            "................",
            "kkkkkkkkkkkkkkkk",
            "kwwkkwwkkwwkkwwk",
            "kkkkkkkkkkkkkkkk",
            "wwkwwwwwwrrwwkww",
            "wwkwwwwwwrrwwkww",
            "wwkwwwmrrrwrwkww",
            "wwkwwmwwrrrwwkww",
            "wwkwwwwwrrwwwkww",
            "wwkwwwwmwrrrwkww",
            "wwkwwwmwwwwrwkww",
            "wwkwwmwwwwwrrkww",
            "kkkkkkkkkkkkkkkk",
            "kwwkkwwkkwwkkwwk",
            "kkkkkkkkkkkkkkkk",
            "................",
        },
        {{'k', Black}, {'w', White}, {'r', Red}, {'m', Maroon}});
    return sideBySide(normal, embossIndexed(normal, Olive));
}

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double t = clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// Coverage (0 or 1) of the question mark at a point of an 18x18 cell; `grow` widens the
// strokes (used for the dark rim).
double questionMarkCoverage(double px, double py, double grow) {
    const double cx = 9.0, cy = 6.2, r = 3.8, half = 1.25 + grow;
    const double pi = std::numbers::pi;
    // Hook: an arc from the upper left, over the top and down the right-hand side.
    // Screen angles: 0 right, pi/2 down, pi left, 3pi/2 up.
    const double a0 = 1.05 * pi, a1 = 2.25 * pi;
    const double dx = px - cx, dy = py - cy;
    double a = std::atan2(dy, dx);
    if (a < a0) a += 2 * pi;
    double dist;
    if (a <= a1)
        dist = std::abs(std::hypot(dx, dy) - r);
    else // round cap at the start of the hook
        dist = std::hypot(px - (cx + r * std::cos(a0)), py - (cy + r * std::sin(a0)));
    // Stem: from the end of the hook in to the middle, then straight down.
    const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
    dist = std::min(dist, segmentDistance(px, py, ex, ey, cx, ey + 1.6));
    dist = std::min(dist, segmentDistance(px, py, cx, ey + 1.6, cx, 10.8));
    const bool stroke = dist <= half;
    const bool dot = std::hypot(px - cx, py - 15.1) <= 1.5 + grow;
    return stroke || dot ? 1.0 : 0.0;
}

// Samples a coverage function over one pixel (4x4).
template <typename F> double pixelCoverage(int x, int y, F f) {
    double sum = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            sum += f(x + (i + 0.5) / 4, y + (j + 0.5) / 4);
    return sum / 16;
}

// moreinfo-glyph: a shaded teal question mark, anti-aliased against the button face.
Canvas drawMoreInfoGlyph() {
    const int N = 18;
    const Colour olive = toColour(kVgaPalette[Olive]);
    const Colour face = toColour(kVgaPalette[Silver]);
    Canvas normal(N, N, olive), disabled(N, N, olive);
    Grid<double> body(N, N), outline(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            body.at(x, y) = pixelCoverage(
                x, y, [](double u, double v) { return questionMarkCoverage(u, v, 0.0); });
            outline.at(x, y) = pixelCoverage(
                x, y, [](double u, double v) { return questionMarkCoverage(u, v, 0.6); });
        }
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Normal: dark teal rim, teal body lit from the upper left.
            if (outline.at(x, y) > 0.05) {
                const double light = clamp01((18.0 - x - y) / 18.0);
                const Colour fill = mix(Colour{0, 110, 110}, Colour{40, 200, 190}, light);
                Colour c = mix(face, Colour{0, 60, 64}, outline.at(x, y));
                c = mix(c, fill, body.at(x, y));
                normal.at(x, y) = c;
            }
            // Disabled: white shape offset by one pixel, gray shape on top.
            const double shadow = (x > 0 && y > 0) ? body.at(x - 1, y - 1) : 0.0;
            if (body.at(x, y) > 0.05 || shadow > 0.05) {
                Colour c = mix(face, Colour{255, 255, 255}, shadow);
                c = mix(c, Colour{128, 128, 128}, body.at(x, y));
                disabled.at(x, y) = c;
            }
        }
    return sideBySide(normal, disabled);
}

// program-icon: a gilt picture frame whose picture bursts out of its centre: concentric
// rectangles fly apart, their sides separated at the corners.
IndexGrid drawProgramIcon() {
    const int N = 32;
    IndexGrid g(N, N, Navy);
    // The frame: black outline, a yellow/olive bevel lit from the upper left, a reversed
    // inner bevel and a black edge around the picture.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int ring = std::min({x, y, N - 1 - x, N - 1 - y});
            const bool lit = x + y < N - 1; // upper-left half, split along the mitre
            switch (ring) {
            case 0:
                g.at(x, y) = Black;
                break;
            case 1:
                g.at(x, y) = lit ? Yellow : Olive;
                break;
            case 2:
                g.at(x, y) = lit ? Olive : Yellow;
                break;
            case 3:
                g.at(x, y) = Black;
                break;
            default:
                break;
            }
        }
    // Rectangle outlines around the centre (16, 16), spaced wider and wider as they fly
    // outwards, from white-hot to red.
    struct Band {
        double inner, outer;
        std::uint8_t colour;
    };
    const std::array<Band, 5> bands{{{0.0, 1.0, White},
                                     {2.0, 3.0, Yellow},
                                     {4.5, 5.5, Yellow},
                                     {7.0, 8.0, Red},
                                     {10.0, 11.0, Red}}};
    for (int y = 4; y < N - 4; ++y)
        for (int x = 4; x < N - 4; ++x) {
            const double ax = std::abs(x + 0.5 - 16.0), ay = std::abs(y + 0.5 - 16.0);
            const double d = std::max(ax, ay), across = std::min(ax, ay);
            for (std::size_t i = 0; i < bands.size(); ++i) {
                const Band& band = bands[i];
                if (d <= band.inner || d > band.outer) continue;
                if (i > 0 && d - across < 1.5) continue; // gap at the corners
                g.at(x, y) = band.colour;
            }
        }
    return g;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-assets OUTDIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "make-assets: cannot create " << dir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    const std::vector<Rgb8> vga(kVgaPalette.begin(), kVgaPalette.end());
    std::vector<Rgb8> infoPalette;
    const IndexGrid moreInfo = palettise(drawMoreInfoGlyph(), infoPalette);

    bool ok = true;
    ok &= writeBmp24(dir / "earth.bmp", drawEarth());
    ok &= writeBmp24(dir / "skyline.bmp", drawSkyline());
    ok &= writeBmpIndexed(dir / "redraw-glyph.bmp", drawRedrawGlyph(), 4, vga);
    ok &= writeBmpIndexed(dir / "moreinfo-glyph.bmp", moreInfo, 8, infoPalette);
    ok &= writeBmpIndexed(dir / "program-icon.bmp", drawProgramIcon(), 4, vga);
    return ok ? 0 : 1;
}
