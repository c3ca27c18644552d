#pragma once
// One sized font face: metrics, a glyph cache and anti-aliased drawing into 32-bit pixel rows.
// Faces are made and owned by TFontEngine; they are not thread-safe (the cache fills lazily).

#include "vcl/core/Types.h"
#include "vcl/graphics/PixelView.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace vcl {

// What a font asks for. Height: negative = character (em) height in pixels, positive = cell
// height (ascent + descent), 0 = the default character height (13 pixels at 96 per inch).
// PixelsPerInch is the screen's: the default height and the System font grow with it.
struct TFontRequest {
    std::string Name;
    int Height = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    int PixelsPerInch = 96;
};

// Decodes the code point at pos and moves pos past it; invalid or truncated sequences,
// overlong forms, surrogates and values above U+10FFFF give U+FFFD and skip one byte.
char32_t Utf8Next(std::string_view text, size_t& pos);

class TFontFace {
public:
    // How the engine sized and styled the face it hands over.
    struct TSetup {
        TFontRequest Request; // as asked (kept for reference)
        int Height = 0;       // the height actually used (System forces a 16-pixel cell at 96 dpi)
        int Em = 0;           // with a cell height: this em at 96 dpi, the cell trimmed to fit;
                              // 0: the largest that fits
        // For a cell height scaled from 96 pixels per inch to this resolution: the character
        // height is the one at 96 scaled alike, so that text keeps its proportions in the cell.
        int PixelsPerInch = 96;
        bool SyntheticBold = false;
        bool SyntheticItalic = false;
    };

    // Takes ownership of an opened scalable face.
    TFontFace(FT_FaceRec_* face, const TSetup& setup);
    ~TFontFace();
    TFontFace(const TFontFace&) = delete;
    TFontFace& operator=(const TFontFace&) = delete;

    const TFontRequest& Request() const { return Setup.Request; }
    const std::string& FamilyName() const { return Family; } // e.g. "Liberation Sans"
    const std::string& StyleName() const { return Style; }   // e.g. "Bold Italic"
    bool SyntheticBold() const { return Setup.SyntheticBold; }
    bool SyntheticItalic() const { return Setup.SyntheticItalic; }
    bool Underline() const { return Setup.Request.Underline; }
    bool StrikeOut() const { return Setup.Request.StrikeOut; }

    int Ascent() const { return AscentPx; }
    int Descent() const { return DescentPx; }
    int TextHeight() const { return AscentPx + DescentPx; }
    int EmHeight() const { return EmPx; }      // character height; the rest is leading
    int AveCharWidth() const { return AvePx; } // as the OS/2 table gives it, for tab stops

    // Hinted advance of one character; tab measures as a space, other C0 controls as 0.
    int CharWidth(char32_t ch) const;
    // Sum of the advances (no kerning, so prefixes measure consistently for carets).
    int TextWidth(std::string_view utf8) const;

    // (x, y) is the top-left of the text cell; the baseline lies at y + Ascent(). Draws the
    // face's underline and strike-out too. Clipped to clip and the target.
    void DrawString(const TPixelView& target, const TRect& clip, int x, int y,
                    std::string_view utf8, TPixel color) const;
    // One character at the cell position (x, y); returns its advance. No decorations.
    int DrawChar(const TPixelView& target, const TRect& clip, int x, int y, char32_t ch,
                 TPixel color) const;
    // The underline bar under width pixels from x (accelerator marks use it).
    void DrawUnderline(const TPixelView& target, const TRect& clip, int x, int y, int width,
                       TPixel color) const;
    // Whatever lines the face asks for (underline, strike-out) under a run of width pixels.
    void DrawDecorations(const TPixelView& target, const TRect& clip, int x, int y, int width,
                         TPixel color) const;

private:
    struct TGlyph {
        bool Loaded = false;
        int Advance = 0;
        int Left = 0, Top = 0; // bitmap offset from the pen position on the baseline
        int Width = 0, Height = 0;
        std::vector<uint8_t> Coverage; // Width * Height grey levels, 0..255
    };

    void SetSize();
    bool SetEm(int em);
    void SetLargestEmWithin(int cell);
    const TGlyph& Glyph(char32_t ch) const;
    void Render(char32_t ch, TGlyph& glyph) const;
    int DrawClipped(const TPixelView& target, const TRect& clip, int x, int baseline, char32_t ch,
                    TPixel color) const;
    static void FillClipped(const TPixelView& target, const TRect& clip, int x, int y, int width,
                            int height, TPixel color);
    TRect ClipToTarget(const TPixelView& target, const TRect& clip) const;

    FT_FaceRec_* Face;
    TSetup Setup;
    std::string Family, Style;
    int EmPx = 0, AscentPx = 0, DescentPx = 0, AvePx = 0;
    int UnderlinePos = 0, UnderlineSize = 1; // rows below the baseline, thickness
    int StrikePos = 0, StrikeSize = 1;       // rows above the baseline of the bar's top
    int BoldStrength = 0;                    // 26.6 pixels of synthetic emboldening

    mutable std::vector<TGlyph> Latin;                  // U+0000..U+00FF, filled lazily
    mutable std::unordered_map<char32_t, TGlyph> Other; // the rest, trimmed when large
    mutable size_t OtherBytes = 0;
};

} // namespace vcl
