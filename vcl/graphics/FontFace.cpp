/*
 * Measures and draws UTF-8 text with one FreeType face at one pixel size. The constructor settles
 * the size and derives the cell and line geometry from it; glyphs are then rendered on first need
 * into cached coverage bitmaps, which DrawClipped blends into the target. Measuring and drawing
 * step by the same rounded advances, so widths and pen positions agree. The caches fill inside
 * const methods, so even measuring changes shared state.
 */
#include "vcl/graphics/FontFace.h"

#include "vcl/core/SysUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>

namespace vcl {

namespace {

constexpr int DefaultEm = 13; // Height 0 asks for the face's default size
constexpr int MaxEm = 500;    // larger requests clamp: a glyph is at most ~MaxEm^2 bytes
constexpr int MaxCell = 640;
constexpr size_t MaxOtherBytes = 16u << 20; // cache budget for glyphs beyond U+00FF
constexpr size_t MaxOtherGlyphs = 8192;
constexpr FT_Fixed ObliqueShear = 0x0366A; // about 12 degrees, as FreeType's own oblique

// 26.6 fixed point to whole pixels, halves rounding up.
int RoundPx(long v) {
    // 96 is 1.5 pixels and gives 2; -96 gives -1, since halves go towards the larger value.
    return static_cast<int>((v + 32) >> 6);
}

// Tab counts as a control here, so CharWidth and DrawClipped turn it into a space before they ask.
bool IsControl(char32_t ch) {
    return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0);
}

// dst + (src - dst) * a / 255 per channel: exact for a = 0 and a = 255.
inline TPixel Blend(TPixel dst, TPixel src, int a) {
    TPixel out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Signed ints, because s - d is negative when the text is darker. With d = 255, s = 0 and
        // a = 128 the result is 255 - 128 = 127.
        int d = static_cast<int>((dst >> shift) & 0xFF);
        int s = static_cast<int>((src >> shift) & 0xFF);
        out |= static_cast<TPixel>(d + (s - d) * a / 255) << shift;
    }
    return out;
}

} // namespace

// Each call before the end of the text moves pos by at least one byte, which is what ends the
// callers' loops. A malformed sequence costs one byte and yields U+FFFD, so decoding picks up
// again at the next byte. Zero can mean the end or a real NUL byte; only pos tells them apart.
char32_t Utf8Next(std::string_view text, size_t& pos) {
    constexpr char32_t Bad = 0xFFFD;
    if (pos >= text.size()) return 0;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // The sequence length from the lead byte; 0x80..0xC1 and 0xF5..0xFF never lead.
    const int length = b0 >= 0xC2 && b0 <= 0xDF   ? 2
                       : b0 >= 0xE0 && b0 <= 0xEF ? 3
                       : b0 >= 0xF0 && b0 <= 0xF4 ? 4
                                                  : 0;
    // The smallest code point that needs this length. E0 80 AF decodes to 0x2F, below 0x800, and
    // is rejected as overlong.
    const char32_t min = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2 82
    // AC the value grows from 0x2 to 0x82 to 0x20AC.
    char32_t cp = b0 & (0x7F >> length);
    // A sequence cut off by the end of the text is caught here, before its missing bytes would be
    // read.
    if (length == 0 || text.size() - pos < static_cast<size_t>(length)) {
        ++pos;
        return Bad;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return Bad;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return Bad;
    }
    pos += length;
    return cp;
}

// Once construction succeeds the object owns the face and its destructor releases it. If the
// constructor throws, that destructor does not run, and TFontEngine::Make frees the face instead.
TFontFace::TFontFace(FT_FaceRec_* face, const TSetup& setup) : Face(face), Setup(setup) {
    Family = Face->family_name ? Face->family_name : "";
    Style = Face->style_name ? Face->style_name : "";
    // Sized before SetSize, whose fallback CharWidth('x') may already render a glyph into it.
    Latin.resize(256);
    SetSize();
}

TFontFace::~TFontFace() {
    FT_Done_Face(Face);
}

bool TFontFace::SetEm(int em) {
    // On failure the previous em, ascent and descent stay in place. Cached glyphs are not rendered
    // again, so the size has to be final before the first one is loaded.
    if (FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(em)) != 0) return false;
    EmPx = em;
    AscentPx = std::max(0, RoundPx(Face->size->metrics.ascender));
    // FreeType gives the descender as a negative number below the baseline.
    DescentPx = std::max(0, RoundPx(-Face->size->metrics.descender));
    return true;
}

// The largest whole pixel size whose ascent and descent fit the cell (at least 1).
void TFontFace::SetLargestEmWithin(int cell) {
    long units = Face->ascender - Face->descender;
    if (units <= 0) units = Face->units_per_EM > 0 ? Face->units_per_EM : 1;
    // A first estimate from the design units: a cell of 16 with 2048 units per em and 2400 from
    // ascender to descender gives 13.
    int em = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(cell) * Face->units_per_EM / units, 1, MaxEm));
    SetEm(em);
    // Ascent and descent are rounded separately, so the estimate can miss either way: step down
    // until it fits, then up while the next size still does.
    while (em > 1 && AscentPx + DescentPx > cell)
        SetEm(--em);
    while (em < MaxEm && SetEm(em + 1) && AscentPx + DescentPx <= cell)
        ++em;
    // The upward loop has tried one size too many by the time it stops, so the last fitting one is
    // set again.
    SetEm(em);
}

// Picks the pixel size from the height convention, then derives the decorations' geometry.
void TFontFace::SetSize() {
    const int height = Setup.Height;
    if (height <= 0) {
        // Negative: the character height; the cell is at least that tall.
        long long em = height == 0 ? DefaultEm : -static_cast<long long>(height);
        // Negated in 64 bits, because the lowest int has no positive counterpart.
        SetEm(static_cast<int>(std::clamp<long long>(em, 1, MaxEm)));
        // With an em of 13, ascent 10 and descent 2 the cell would be 12, so the ascent becomes
        // 11.
        if (AscentPx + DescentPx < EmPx) AscentPx = EmPx - DescentPx;
    } else {
        // Positive: the cell height, which TextHeight() then is exactly; the rest above the
        // glyphs goes to the ascent (as internal leading).
        const int cell = std::min(height, MaxCell);
        const int ppi = Setup.PixelsPerInch;
        const bool scaled = ppi > 0 && ppi != 96;
        // The em at 96 pixels per inch: chosen, or the largest that fits the cell there.
        int em = std::clamp(Setup.Em, 0, MaxEm);
        if (em == 0) {
            // The cell is converted back to 96 pixels per inch, so that the em is chosen there and
            // then scaled.
            SetLargestEmWithin(scaled ? std::max(1, MulDiv(cell, 96, ppi)) : cell);
            em = EmPx;
        }
        // A chosen em of 14 at 144 pixels per inch becomes 21, in a cell of 24 instead of 16.
        if (scaled) em = std::clamp(MulDiv(em, ppi, 96), 1, MaxEm);
        SetEm(em);
        DescentPx = std::min(DescentPx, cell);
        AscentPx = cell - DescentPx;
    }
    // A face without usable vertical metrics still gets a cell with some height.
    if (AscentPx + DescentPx <= 0) AscentPx = std::max(1, EmPx);

    // Read after the last SetEm, since the scales belong to the active size.
    const FT_Size_Metrics& m = Face->size->metrics;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face, FT_SFNT_OS2));
    const bool hasOs2 = os2 != nullptr && os2->version != 0xFFFF;

    UnderlineSize = std::max(1, RoundPx(FT_MulFix(Face->underline_thickness, m.y_scale)));
    // The font's position is negative below the baseline; here positive means downwards, in 1/64
    // pixel.
    const long underlineCentre = -FT_MulFix(Face->underline_position, m.y_scale);
    // UnderlineSize * 32 is half the thickness in 1/64 pixel, which turns the centre into the top
    // edge: a centre of 128 with 2 pixels of thickness starts at row 1.
    UnderlinePos = underlineCentre > 0 ? RoundPx(underlineCentre - UnderlineSize * 32) : 1;
    // Keeps the line inside the descent where it fits; a thicker one starts at the baseline.
    UnderlinePos = std::clamp(UnderlinePos, 0, std::max(0, DescentPx - UnderlineSize));

    if (hasOs2 && os2->yStrikeoutSize > 0 && os2->yStrikeoutPosition > 0) {
        StrikeSize = std::max(1, RoundPx(FT_MulFix(os2->yStrikeoutSize, m.y_scale)));
        StrikePos = RoundPx(FT_MulFix(os2->yStrikeoutPosition, m.y_scale));
    } else {
        StrikeSize = UnderlineSize;
        // Three tenths of the em, rounded: 4 pixels for an em of 13.
        StrikePos = (EmPx * 3 + 5) / 10;
    }
    // StrikePos counts upwards from the baseline to the line's top edge. At least StrikeSize keeps
    // the line from dipping below the baseline.
    StrikePos = std::clamp(StrikePos, StrikeSize, std::max(StrikeSize, AscentPx));

    // Synthetic bold widens each glyph by whole pixels, about 1/24 of the em.
    BoldStrength = Setup.SyntheticBold ? std::max(1, (EmPx + 12) / 24) * 64 : 0;

    // Must follow BoldStrength, because CharWidth('x') may render and cache a glyph that depends
    // on it.
    AvePx = hasOs2 && os2->xAvgCharWidth > 0 ? RoundPx(FT_MulFix(os2->xAvgCharWidth, m.x_scale))
                                             : CharWidth('x');
    if (AvePx <= 0) AvePx = std::max(1, EmPx / 2);
}

// A reference to a glyph from Other holds only until a later miss empties that cache, so use it
// before asking for the next one.
const TFontFace::TGlyph& TFontFace::Glyph(char32_t ch) const {
    if (ch < Latin.size()) {
        TGlyph& glyph = Latin[ch];
        if (!glyph.Loaded) Render(ch, glyph);
        return glyph;
    }
    auto it = Other.find(ch);
    if (it != Other.end()) return it->second;
    // The budget is checked before adding, so the last glyph may overshoot it. The cache is then
    // dropped whole rather than entry by entry.
    if (OtherBytes > MaxOtherBytes || Other.size() >= MaxOtherGlyphs) {
        Other.clear();
        OtherBytes = 0;
    }
    TGlyph& glyph = Other[ch];
    Render(ch, glyph);
    OtherBytes += glyph.Coverage.size() + sizeof(TGlyph);
    return glyph;
}

// Loads, styles and renders one glyph into its grey coverage bitmap.
void TFontFace::Render(char32_t ch, TGlyph& glyph) const {
    glyph = TGlyph();
    // Set before anything can fail, so a glyph that cannot be loaded is remembered as empty
    // instead of being tried on each use.
    glyph.Loaded = true;
    const FT_UInt index = FT_Get_Char_Index(Face, ch); // 0 draws the face's missing-glyph box
    const FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;
    // Outlines are preferred because they can be slanted and emboldened; the second attempt admits
    // glyphs that exist only as embedded bitmaps.
    if (FT_Load_Glyph(Face, index, flags | FT_LOAD_NO_BITMAP) != 0 &&
        FT_Load_Glyph(Face, index, flags) != 0)
        return;
    FT_GlyphSlot slot = Face->glyph;
    glyph.Advance = std::max(0, RoundPx(slot->advance.x));
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (Setup.SyntheticItalic) {
            // Moves x by about 0.21 of y, so points on the baseline stay where they are.
            FT_Matrix shear{0x10000, ObliqueShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (BoldStrength > 0) {
            FT_Outline_EmboldenXY(&slot->outline, BoldStrength, 0);
            FT_Outline_Translate(&slot->outline, BoldStrength / 2, 0);
            // BoldStrength is a multiple of 64, so the advance grows by whole pixels: 1 for an em
            // of 13, 2 for an em of 40.
            glyph.Advance += BoldStrength / 64;
        }
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return;

    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // A space ends here: no coverage, but its advance is already stored.
    if (w <= 0 || h <= 0 || bitmap.buffer == nullptr) return;
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
    glyph.Width = w;
    glyph.Height = h;
    glyph.Coverage.assign(static_cast<size_t>(w) * h, 0);
    for (int row = 0; row < h; ++row) {
        // Source rows may be padded, so they are found by pitch and packed to exactly w bytes. The
        // copy is needed because the next load overwrites the face's slot.
        const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        uint8_t* dst = glyph.Coverage.data() + static_cast<size_t>(row) * w;
        switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_GRAY:
            // Other grey scales are stretched to 255: with 17 levels, 8 becomes 127.
            for (int col = 0; col < w; ++col)
                dst[col] = static_cast<uint8_t>(bitmap.num_grays <= 2 || bitmap.num_grays == 256
                                                    ? src[col]
                                                    : src[col] * 255 / (bitmap.num_grays - 1));
            break;
        case FT_PIXEL_MODE_MONO:
            // Eight pixels a byte, leftmost in the highest bit: column 10 is bit 0x20 of byte 1.
            for (int col = 0; col < w; ++col)
                dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
            break;
        case FT_PIXEL_MODE_BGRA: // colour glyphs draw by their alpha in the text colour
            for (int col = 0; col < w; ++col)
                dst[col] = src[col * 4 + 3];
            break;
        default:
            break;
        }
    }
}

int TFontFace::CharWidth(char32_t ch) const {
    if (ch == '\t') ch = ' ';
    if (IsControl(ch)) return 0;
    return Glyph(ch).Advance;
}

int TFontFace::TextWidth(std::string_view utf8) const {
    long long width = 0;
    for (size_t pos = 0; pos < utf8.size();)
        width += CharWidth(Utf8Next(utf8, pos));
    // Summed in 64 bits and capped, so a huge text reports INT_MAX instead of wrapping.
    return static_cast<int>(std::min<long long>(width, INT_MAX));
}

TRect TFontFace::ClipToTarget(const TPixelView& target, const TRect& clip) const {
    if (target.Empty()) return TRect();
    // DrawClipped and FillClipped write rows unchecked and rely on this intersection.
    return Intersect(clip, TRect(0, 0, target.Width, target.Height));
}

int TFontFace::DrawClipped(const TPixelView& target, const TRect& clip, int x, int baseline,
                           char32_t ch, TPixel color) const {
    // These two tests mirror CharWidth; if they differed, drawn text would drift from its measured
    // width.
    if (ch == '\t') ch = ' ';
    if (IsControl(ch)) return 0;
    const TGlyph& glyph = Glyph(ch);
    const long long gx = static_cast<long long>(x) + glyph.Left;
    const long long gy = static_cast<long long>(baseline) - glyph.Top;
    const int x0 = static_cast<int>(std::max<long long>(gx, clip.Left));
    const int x1 = static_cast<int>(std::min<long long>(gx + glyph.Width, clip.Right));
    const int y0 = static_cast<int>(std::max<long long>(gy, clip.Top));
    const int y1 = static_cast<int>(std::min<long long>(gy + glyph.Height, clip.Bottom));
    for (int py = y0; py < y1; ++py) {
        const uint8_t* cov = glyph.Coverage.data() + (py - gy) * glyph.Width - gx;
        TPixel* row = target.Row(py);
        for (int px = x0; px < x1; ++px) {
            const int a = cov[px];
            if (a == 255)
                row[px] = color;
            else if (a != 0)
                row[px] = Blend(row[px], color, a);
        }
    }
    return glyph.Advance;
}

int TFontFace::DrawChar(const TPixelView& target, const TRect& clip, int x, int y, char32_t ch,
                        TPixel color) const {
    const TRect c = ClipToTarget(target, clip);
    // Nothing is visible, but the advance is still returned so that the caller's pen can move on.
    if (c.IsEmpty()) return CharWidth(ch);
    const long long baseline = static_cast<long long>(y) + AscentPx;
    return DrawClipped(target, c, x,
                       static_cast<int>(std::clamp<long long>(baseline, INT_MIN / 2, INT_MAX / 2)),
                       ch, color);
}

void TFontFace::DrawString(const TPixelView& target, const TRect& clip, int x, int y,
                           std::string_view utf8, TPixel color) const {
    const TRect c = ClipToTarget(target, clip);
    if (c.IsEmpty() || utf8.empty()) return;
    // Glyphs may reach an em beyond their cell (accents, italic overhang): skip only beyond.
    const long long top = y, margin = 2LL * EmPx;
    if (top - margin >= c.Bottom || top + TextHeight() + margin <= c.Top) return;
    // The test above leaves only positions near the clip, so the sum fits an int.
    const int baseline = static_cast<int>(top + AscentPx);
    long long pen = x;
    // Stops once the pen is more than the margin past the right edge. The pen then falls short of
    // the full width, but the decorations end at c.Right anyway.
    for (size_t pos = 0; pos < utf8.size() && pen - margin <= c.Right;) {
        const char32_t ch = Utf8Next(utf8, pos);
        // Far left of the clip a character is only measured, which still renders and caches its
        // glyph on first use.
        if (pen + margin < c.Left)
            pen += CharWidth(ch);
        else
            pen += DrawClipped(target, c, static_cast<int>(pen), baseline, ch, color);
    }
    // Drawn once across the whole run, so no gaps appear between glyphs.
    if (Underline() || StrikeOut()) {
        const long long from = std::max<long long>(x, c.Left);
        const long long to = std::min<long long>(pen, c.Right);
        if (to > from)
            DrawDecorations(target, c, static_cast<int>(from), y, static_cast<int>(to - from),
                            color);
    }
}

void TFontFace::FillClipped(const TPixelView& target, const TRect& clip, int x, int y, int width,
                            int height, TPixel color) {
    const int x0 = std::max(x, static_cast<int>(clip.Left));
    const int x1 =
        static_cast<int>(std::min<long long>(static_cast<long long>(x) + width, clip.Right));
    const int y0 = std::max(y, static_cast<int>(clip.Top));
    const int y1 =
        static_cast<int>(std::min<long long>(static_cast<long long>(y) + height, clip.Bottom));
    // std::fill needs an ordered range; rows need no such test, as the loop simply does not run.
    if (x0 >= x1) return; // wholly left or right of the clip
    for (int py = y0; py < y1; ++py)
        std::fill(target.Row(py) + x0, target.Row(py) + x1, color);
}

void TFontFace::DrawUnderline(const TPixelView& target, const TRect& clip, int x, int y, int width,
                              TPixel color) const {
    const TRect c = ClipToTarget(target, clip);
    const long long row = static_cast<long long>(y) + AscentPx + UnderlinePos;
    // Compared in 64 bits first, so the row fits an int when it is passed on.
    if (c.IsEmpty() || width <= 0 || row >= c.Bottom || row + UnderlineSize <= c.Top) return;
    FillClipped(target, c, x, static_cast<int>(row), width, UnderlineSize, color);
}

void TFontFace::DrawDecorations(const TPixelView& target, const TRect& clip, int x, int y,
                                int width, TPixel color) const {
    if (Underline()) DrawUnderline(target, clip, x, y, width, color);
    if (!StrikeOut()) return;
    const TRect c = ClipToTarget(target, clip);
    // Subtracted because StrikePos counts upwards: y = 0, ascent 12 and StrikePos 4 start the line
    // at row 8.
    const long long row = static_cast<long long>(y) + AscentPx - StrikePos;
    if (c.IsEmpty() || width <= 0 || row >= c.Bottom || row + StrikeSize <= c.Top) return;
    FillClipped(target, c, x, static_cast<int>(row), width, StrikeSize, color);
}

} // namespace vcl
