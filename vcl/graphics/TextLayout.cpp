/*
 * Breaks text into lines, then either measures them or draws them aligned in a box. One reader
 * decodes displayed characters and '&' prefixes for both the line breaker and the drawing loop, so
 * both see the same characters and advances. Lines are found one at a time, each giving the offset
 * where the next begins, and nothing is stored between passes. Positions are summed in 64 bits and
 * clamped to int just before they reach the font. A separate scan finds a caption's accelerator
 * without laying anything out.
 */
#include "vcl/graphics/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace vcl {

namespace {

// One displayed character: its code point, the bytes it spans (with any '&' before it) and
// whether a '&' prefix marked it as the accelerator.
struct TChar {
    char32_t Ch = 0;
    size_t Begin = 0, End = 0;
    bool Accel = false;
};

// One laid-out line: the bytes it shows, where the next line starts and its width.
struct TLine {
    size_t Begin = 0, End = 0, Next = 0;
    long long Width = 0;
    bool Last = false;
};

// Walks the text without copying it, so that laying out allocates nothing.
class TLayout {
public:
    // TabWidth is kept at 1 or more because Advance divides by it.
    TLayout(const TFontFace& face, std::string_view text, unsigned flags, int boxWidth)
        : Face(face), Text(text), Flags(flags), BoxWidth(boxWidth),
          TabWidth(std::max(1, 8 * face.AveCharWidth())) {}

    // The displayed character at pos; false at the end of the text.
    bool Read(size_t pos, TChar& c) const {
        if (pos >= Text.size()) return false;
        size_t p = pos;
        bool accel = false;
        if (!(Flags & DT_NOPREFIX) && Text[p] == '&') {
            if (p + 1 >= Text.size()) return false; // a trailing '&' shows nothing
            if (Text[p + 1] == '&') {
                // Both bytes of "&&" belong to one displayed '&', which is not an accelerator.
                c = {'&', pos, p + 2, false};
                return true;
            }
            accel = true;
            ++p;
        }
        // Decoding moves p past the character while Begin stays at the prefix, so "&x" at offset 0
        // spans bytes 0 to 2.
        c.Ch = Utf8Next(Text, p);
        c.Begin = pos;
        c.End = p;
        c.Accel = accel;
        return true;
    }

    // The width of c when it starts at x, measured from the line's start. An expanded tab reaches
    // the next multiple of TabWidth: with 56, a tab at 60 advances 52 to 112, and one already on a
    // stop at 56 advances a full 56.
    int Advance(const TChar& c, long long x) const {
        if (c.Ch == '\t' && (Flags & DT_EXPANDTABS))
            return static_cast<int>((x / TabWidth + 1) * TabWidth - x);
        return Face.CharWidth(c.Ch);
    }

    // Under DT_SINGLELINE, line-break characters count as ordinary characters and are measured and
    // drawn like the rest.
    bool IsBreak(char32_t ch) const {
        return !(Flags & DT_SINGLELINE) && (ch == '\n' || ch == '\r');
    }
    static bool IsSpace(char32_t ch) { return ch == ' ' || ch == '\t'; }

    // The line that starts at pos. With word wrap a line ends before the word that would
    // cross the box width; its trailing spaces don't count and the next line skips them.
    TLine Line(size_t pos) const {
        const bool wrap = (Flags & DT_WORDBREAK) && !(Flags & DT_SINGLELINE);
        TLine line{pos, pos, pos, 0, false};
        // x is the pen position, inked the width up to the end of the last word, and breakWidth
        // the width up to the spaces where the line could be cut.
        long long x = 0, inked = 0, breakWidth = 0;
        bool inWord = false, canBreak = false;
        size_t breakAt = pos, p = pos;
        TChar c;
        while (Read(p, c)) {
            if (IsBreak(c.Ch)) {
                size_t next = c.End;
                // "\r\n" is one break, so its '\n' must be skipped here or it would produce an
                // extra empty line.
                if (c.Ch == '\r' && next < Text.size() && Text[next] == '\n') ++next;
                line.End = c.Begin;
                line.Next = next;
                line.Width = wrap ? inked : x;
                return line;
            }
            const int advance = Advance(c, x);
            if (wrap && IsSpace(c.Ch)) {
                // Only the first space after a word records a break. Leading spaces therefore
                // never offer one, and a run of spaces is cut at its start.
                if (inWord) {
                    canBreak = true;
                    breakAt = c.Begin;
                    breakWidth = x;
                }
                inWord = false;
            } else if (wrap) {
                // With 10-pixel characters and a box of 50, "aaa bbb" overflows at the second 'b'
                // (50 + 10 > 50): the line ends at byte 3 with width 30 and the next starts at
                // byte 4. Without an earlier break the word runs on past the box. A break always
                // follows a word, so each cut line moves the text forward.
                if (canBreak && x + advance > BoxWidth) {
                    size_t next = breakAt;
                    while (Read(next, c) && IsSpace(c.Ch))
                        next = c.End;
                    line.End = breakAt;
                    line.Next = next;
                    line.Width = breakWidth;
                    return line;
                }
                inWord = true;
                inked = x + advance;
            }
            x += advance;
            p = c.End;
        }
        // End covers the whole text even if a trailing '&' stopped the loop; Draw stops at it in
        // the same way.
        line.End = line.Next = Text.size();
        line.Width = wrap ? inked : x;
        line.Last = true;
        return line;
    }

    // Calls f for each line in order. Text that ends in a line break yields one more, empty line,
    // so "a\n" has two lines, while empty text has none.
    template <class F> void ForEachLine(F&& f) const {
        if (Text.empty()) return;
        for (size_t pos = 0;;) {
            const TLine line = Line(pos);
            f(line);
            if (line.Last) break;
            pos = line.Next;
        }
    }

    // Starts again at x = 0 and repeats the advances Line used, so tab stops fall where they were
    // measured.
    void Draw(const TLine& line, const TPixelView& target, const TRect& clip, int left, int top,
              TPixel color) const {
        long long x = 0;
        TChar c;
        for (size_t p = line.Begin; p < line.End && Read(p, c); p = c.End) {
            const int advance = Advance(c, x);
            const int px = static_cast<int>(std::clamp<long long>(left + x, INT_MIN, INT_MAX));
            // A tab is never drawn as a glyph, but it still moves the pen, even without
            // DT_EXPANDTABS.
            if (c.Ch != '\t') Face.DrawChar(target, clip, px, top, c.Ch, color);
            if (c.Accel) Face.DrawUnderline(target, clip, px, top, advance, color);
            x += advance;
        }
        // Uses the measured width, so word-wrapped lines get no underline or strike-out beneath
        // their trailing spaces.
        if (Face.Underline() || Face.StrikeOut())
            Face.DrawDecorations(target, clip, left, top,
                                 static_cast<int>(std::min<long long>(line.Width, INT_MAX)), color);
    }

private:
    const TFontFace& Face;
    std::string_view Text;
    unsigned Flags;
    int BoxWidth;
    int TabWidth;
};

int ToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

} // namespace

TRect DrawTextBlock(const TFontFace& face, const TPixelView& target, const TRect& clip,
                    const TRect& box, std::string_view text, unsigned flags, TPixel color) {
    const TLayout layout(face, text, flags, box.Width());
    const int lineHeight = face.TextHeight();

    if (flags & DT_CALCRECT) {
        long long widest = 0, lines = 0;
        layout.ForEachLine([&](const TLine& line) {
            widest = std::max(widest, line.Width);
            ++lines;
        });
        return TRect(box.Left, box.Top, box.Left + widest, box.Top + lines * lineHeight);
    }

    long long top = box.Top;
    // A 16-pixel line centred in a box 30 high starts 7 below its top; a line taller than the box
    // starts above it. DT_VCENTER wins if DT_BOTTOM is set too.
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            top = box.Top + (box.Height() - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            top = box.Bottom - lineHeight;
    }
    const TRect area = (flags & DT_NOCLIP) ? clip : Intersect(clip, box);
    const long long firstTop = top;
    long long left = LLONG_MAX, right = LLONG_MIN;
    const int margin = 2 * face.EmHeight(); // ink may overhang its cell
    // Lines outside the visible area skip drawing but still widen the bounds and move top, so the
    // returned rectangle doesn't depend on clipping.
    layout.ForEachLine([&](const TLine& line) {
        long long x = box.Left;
        // A line wider than the box gives a negative offset here and overhangs both sides equally.
        if (flags & DT_CENTER)
            x = box.Left + (box.Width() - line.Width) / 2;
        else if (flags & DT_RIGHT)
            x = box.Right - line.Width;
        left = std::min(left, x);
        right = std::max(right, x + line.Width);
        if (!area.IsEmpty() && top + lineHeight + margin > area.Top && top - margin < area.Bottom)
            layout.Draw(line, target, area, ToInt(x), ToInt(top), color);
        top += lineHeight;
    });
    // Empty text visits no line and leaves the starting extremes in place, so the result is an
    // empty rectangle at the box's corner.
    if (left > right) return TRect(box.Left, box.Top, box.Left, box.Top);
    return TRect(left, firstTop, right, top);
}

char AcceleratorOf(std::string_view caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        // toupper needs a value in unsigned char range, and a signed UTF-8 byte would be negative
        // and pass the ASCII test.
        const unsigned char next = static_cast<unsigned char>(caption[i + 1]);
        if (next == '&') {
            // Steps over the second '&' so that it can't start a prefix of its own: "a&&b&c" gives
            // 'C'.
            ++i;
            continue;
        }
        return next < 0x80 ? static_cast<char>(std::toupper(next)) : 0;
    }
    return 0;
}

} // namespace vcl
