/*
 * Edits plain text held as a list of lines, with a caret stored as a line index and a UTF-8 byte
 * offset. Keys and mouse clicks move the caret through SetCaret, while the editing methods rewrite
 * FLines inside BeginUpdate and EndUpdate. The change event of FLines leads to Resync, which
 * brings caret, first visible line and scroll bar back within range and asks for a repaint.
 * Scrolling goes through SetTopLine, whether it comes from the wheel, the scroll bar or the caret.
 * Paint draws from this state alone, measuring text with the same font and tab stops as the caret
 * and mouse code.
 */
#include "vcl/controls/Memo.h"

#include "vcl/app/Screen.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Frame3D.h"
#include "vcl/screen/ScreenBackend.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr int TextMargin = 2; // pixels left of the text
constexpr int WheelLines = 3; // lines a wheel notch scrolls

// True for the second and later bytes of a UTF-8 character (10xxxxxx). In "é", stored as C3 A9, A9
// & C0 gives 80 and matches, while C3 & C0 gives C0 and does not. Caret moves and deletions use it
// to keep to whole characters.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
    FLines.OnChange = [this](TObject*) { Resync(); };
}

// Both handlers capture this. They are cleared first so that nothing done while the lines and the
// owned scroll bar are torn down can call back into a half-destroyed memo.
TMemo::~TMemo() {
    FLines.OnChange = nullptr;
    if (FScrollBar) FScrollBar->OnChange = nullptr;
}

void TMemo::SetScrollBars(TScrollStyle style) {
    if (style == FScrollBars) return;
    FScrollBars = style;
    if (style == ssVertical) {
        FScrollBar = new TScrollBar(this);
        FScrollBar->SetKind(sbVertical);
        FScrollBar->SetTabStop(false);
        FScrollBar->SetWheelToParent(true);
        FScrollBar->SetParent(this);
        FScrollBar->OnChange = [this](TObject*) { SetTopLine(FScrollBar->Position()); };
    } else {
        FScrollBar->SetParent(nullptr);
        delete FScrollBar;
        // Must be null before the two calls below: TextRect, LayoutScrollBar and UpdateScrollBar
        // all take a non-null pointer as a live scroll bar.
        FScrollBar = nullptr;
    }
    LayoutScrollBar();
    Resync();
}

void TMemo::SetBorderStyle(TBorderStyle style) {
    // Styles other than bsSingle count as bsNone, so switching between two of them changes
    // nothing.
    style = style == bsSingle ? bsSingle : bsNone;
    if (style == FBorderStyle) return;
    Invalidate();
    FBorderStyle = style;
    Realign();
    LayoutScrollBar();
    Resync();
}

void TMemo::Loaded() {
    TWinControl::Loaded();
    LayoutScrollBar();
    Resync();
}

void TMemo::BoundsChanged(bool sized) {
    TWinControl::BoundsChanged(sized);
    // A mere move leaves the number of visible lines as it was, so only a new size needs the work
    // below.
    if (!sized) return;
    LayoutScrollBar();
    Resync();
}

// A new font changes the line height, and with it the number of visible lines and the furthest
// scroll position.
void TMemo::FontChanged() {
    TWinControl::FontChanged();
    Resync();
}

TRect TMemo::TextRect() const {
    const TRect client = ClientRect();
    const int right = client.Right - (FScrollBar ? FScrollBar->Width() : 0);
    // In a client area narrower than margin and scroll bar together, the right edge stops at the
    // left one, so the width is zero rather than negative.
    return TRect(client.Left + TextMargin, client.Top,
                 std::max<int>(right, client.Left + TextMargin), client.Bottom);
}

// Assigns the memo's font to the canvas before measuring, because Face belongs to the canvas font.
// Returns 0 without a Screen, which callers take as "cannot measure".
int TMemo::LineHeight() {
    if (!Screen) return 0;
    Canvas().Font().Assign(Font());
    return Canvas().Face().TextHeight();
}

// Counts whole lines only: 85 pixels at 16 per line give 5. The result is at least 1, so paging
// moves even in a very low window.
int TMemo::VisibleLineCount() {
    const int height = LineHeight();
    return height > 0 ? std::max(1, TextRect().Height() / height) : 1;
}

// The furthest scroll position puts the last line at the bottom: 20 lines with 5 visible give 15.
// When all lines fit it is 0.
int TMemo::MaxTopLine() {
    return std::max(0, FLines.Count() - VisibleLineCount());
}

void TMemo::LayoutScrollBar() {
    if (!FScrollBar) return;
    const TRect client = ClientRect();
    // As wide as the system's scroll bars: 16 pixels at 96 per inch.
    const int ppi = Screen ? Screen->PixelsPerInch() : 96;
    // At 144 pixels per inch this gives 24, cut down to the client width in a narrower memo.
    const int width = std::min(MulDiv(16, ppi, 96), client.Width());
    FScrollBar->SetBounds(client.Right - width, client.Top, width, client.Height());
}

void TMemo::UpdateScrollBar() {
    if (!FScrollBar) return;
    FScrollBar->SetParams(FTopLine, 0, MaxTopLine());
    FScrollBar->SetLargeChange(VisibleLineCount());
}

// Line before column, because the column is clamped against the text of the clamped line. In an
// empty list both become 0, so a caret line of 0 does not prove that a line exists. The view is
// not scrolled to the caret here.
void TMemo::Resync() {
    FCaretLine = std::clamp(FCaretLine, 0, std::max(FLines.Count() - 1, 0));
    FCaretColumn = ClampColumn(FCaretLine, FCaretColumn);
    FTopLine = std::clamp(FTopLine, 0, MaxTopLine());
    UpdateScrollBar();
    Invalidate();
}

void TMemo::SetTopLine(int line) {
    line = std::clamp(line, 0, MaxTopLine());
    // Also ends the round trip with the scroll bar: its OnChange calls this method, and
    // UpdateScrollBar writes the position back to it. A repeated call with the same line stops
    // here.
    if (line == FTopLine) return;
    FTopLine = line;
    UpdateScrollBar();
    Invalidate();
}

// Limits a byte offset to the line and backs it out of the middle of a character. In "aé" (3
// bytes) column 2 becomes 1, while 3, the end, stands. A line that does not exist gives 0.
int TMemo::ClampColumn(int line, int column) const {
    if (line < 0 || line >= FLines.Count()) return 0;
    const std::string& text = FLines[line];
    column = std::clamp(column, 0, static_cast<int>(text.size()));
    while (column > 0 && column < static_cast<int>(text.size()) && Continuation(text[column]))
        --column;
    return column;
}

void TMemo::SetCaret(int line, int column) {
    line = std::clamp(line, 0, std::max(FLines.Count() - 1, 0));
    column = ClampColumn(line, column);
    if (line != FCaretLine || column != FCaretColumn) {
        FCaretLine = line;
        FCaretColumn = column;
        Invalidate();
    }
    // Done even when the caret has not moved, so that a key press brings back a caret the wheel
    // has scrolled out of view.
    ScrollCaretIntoView();
}

void TMemo::ScrollCaretIntoView() {
    const int visible = VisibleLineCount();
    if (FCaretLine < FTopLine)
        SetTopLine(FCaretLine);
    else if (FCaretLine >= FTopLine + visible)
        SetTopLine(FCaretLine - visible + 1);
}

int TMemo::XOfColumn(int line, int column) {
    if (!Screen || line < 0 || line >= FLines.Count()) return 0;
    Canvas().Font().Assign(Font());
    const TFontFace& face = Canvas().Face();
    // The same tab stops as DT_EXPANDTABS.
    const int tab = std::max(1, 8 * face.AveCharWidth());
    const std::string& text = FLines[line];
    long long x = 0;
    for (size_t pos = 0; pos < static_cast<size_t>(column) && pos < text.size();) {
        const char32_t ch = Utf8Next(text, pos);
        // A tab runs to the next multiple of tab: with stops every 56 pixels, x = 10 advances 46
        // to 56, and x = 56 advances to 112.
        x += ch == '\t' ? (x / tab + 1) * tab - x : face.CharWidth(ch);
    }
    return static_cast<int>(std::min<long long>(x, 0x7FFFFFFF));
}

// The inverse of XOfColumn, and it must use the same tab stops. For a character from 10 to 18, x =
// 13 gives the offset before it (26 < 28) and x = 14 the one after it. Positions past the text
// give the end of the line.
int TMemo::ColumnAt(int line, int x) {
    if (!Screen || line < 0 || line >= FLines.Count() || x <= 0) return 0;
    Canvas().Font().Assign(Font());
    const TFontFace& face = Canvas().Face();
    const int tab = std::max(1, 8 * face.AveCharWidth());
    const std::string& text = FLines[line];
    long long left = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t start = pos;
        const char32_t ch = Utf8Next(text, pos);
        const long long right =
            left + (ch == '\t' ? (left / tab + 1) * tab - left : face.CharWidth(ch));
        // The caret goes to the nearer edge of the character under x.
        if (x < right) return static_cast<int>(2 * x < left + right ? start : pos);
        left = right;
    }
    return static_cast<int>(text.size());
}

bool TMemo::WantsKey(uint16_t key) const {
    switch (key) {
    case VK_TAB:
        return FWantTabs;
    case VK_RETURN:
        return FWantReturns;
    default:
        return IsNavigationKey(key);
    }
}

void TMemo::KeyDown(uint16_t& key, uint16_t shift) {
    TWinControl::KeyDown(key, shift);
    if (!Enabled()) return;
    const bool ctrl = shift & ssCtrl;
    // Read after the inherited call, so that changes made to text or caret during it are taken
    // into account.
    const int line = FCaretLine, column = FCaretColumn;
    const int last = std::max(FLines.Count() - 1, 0);
    const int length = line < FLines.Count() ? static_cast<int>(FLines[line].size()) : 0;
    switch (key) {
    case VK_UP:
        // The byte offset is carried to the new line and cut to its length. The old one is not
        // remembered: from column 20 across a 5-byte line, the caret goes on at 5.
        SetCaret(line - 1, column);
        break;
    case VK_DOWN:
        SetCaret(line + 1, column);
        break;
    case VK_PRIOR:
        // The view moves first and the caret follows by the same amount, so it keeps its row: with
        // 5 visible lines, top 10 and caret 12 become 5 and 7.
        SetTopLine(FTopLine - VisibleLineCount());
        SetCaret(line - VisibleLineCount(), column);
        break;
    case VK_NEXT:
        SetTopLine(FTopLine + VisibleLineCount());
        SetCaret(line + VisibleLineCount(), column);
        break;
    case VK_HOME:
        SetCaret(ctrl ? 0 : line, 0);
        break;
    case VK_END:
        if (ctrl)
            SetCaret(last, last < FLines.Count() ? static_cast<int>(FLines[last].size()) : 0);
        else
            SetCaret(line, length);
        break;
    case VK_LEFT:
        // A column above 0 implies that the line exists, since ClampColumn gives 0 for a missing
        // one.
        if (column > 0) {
            int previous = column - 1;
            while (previous > 0 && Continuation(FLines[line][previous]))
                --previous;
            SetCaret(line, previous);
        } else if (line > 0) {
            SetCaret(line - 1, static_cast<int>(FLines[line - 1].size()));
        }
        break;
    case VK_RIGHT:
        if (column < length) {
            int next = column + 1;
            while (next < length && Continuation(FLines[line][next]))
                ++next;
            SetCaret(line, next);
        } else if (line < last) {
            SetCaret(line + 1, 0);
        }
        break;
    case VK_RETURN:
        if (!FReadOnly) BreakLine();
        break;
    case VK_BACK:
        if (!FReadOnly) DeleteBack();
        break;
    case VK_DELETE:
        if (!FReadOnly) DeleteForward();
        break;
    case VK_TAB:
        // Returns with key untouched, leaving Tab to the caller.
        if (!FWantTabs) return;
        if (!FReadOnly) InsertText("\t");
        break;
    default:
        return;
    }
    // Marks the key as used, also when a read-only memo ignored the edit or the caret was already
    // at the end.
    key = 0;
}

void TMemo::KeyPress(const std::string& character) {
    TWinControl::KeyPress(character);
    if (FReadOnly || !Enabled()) return;
    std::string text;
    for (char c : character)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;
    if (!text.empty()) InsertText(text);
}

// Expects text without line breaks, since it goes into the caret's line as it is.
void TMemo::InsertText(const std::string& text) {
    FLines.BeginUpdate();
    if (FLines.Count() == 0) FLines.Add("");
    std::string line = FLines[FCaretLine];
    line.insert(static_cast<size_t>(FCaretColumn), text);
    FLines.Put(FCaretLine, line);
    // Moved before EndUpdate, so that a Resync run from there clamps the new caret against the new
    // text.
    FCaretColumn += static_cast<int>(text.size());
    FLines.EndUpdate();
    ScrollCaretIntoView();
}

// With the caret at column 2, "abcd" becomes "ab" and "cd", and the caret goes to the start of
// "cd".
void TMemo::BreakLine() {
    FLines.BeginUpdate();
    if (FLines.Count() == 0) FLines.Add("");
    const std::string line = FLines[FCaretLine];
    FLines.Put(FCaretLine, line.substr(0, FCaretColumn));
    FLines.Insert(FCaretLine + 1, line.substr(FCaretColumn));
    ++FCaretLine;
    FCaretColumn = 0;
    FLines.EndUpdate();
    ScrollCaretIntoView();
}

void TMemo::DeleteBack() {
    if (FLines.Count() == 0) return;
    FLines.BeginUpdate();
    if (FCaretColumn > 0) {
        std::string line = FLines[FCaretLine];
        int previous = FCaretColumn - 1;
        while (previous > 0 && Continuation(line[previous]))
            --previous;
        line.erase(previous, FCaretColumn - previous);
        FLines.Put(FCaretLine, line);
        FCaretColumn = previous;
    } else if (FCaretLine > 0) {
        // Taken before the join, as this old length is where the two texts meet: joining "ab" and
        // "cd" leaves the caret at 2.
        const int column = static_cast<int>(FLines[FCaretLine - 1].size());
        FLines.Put(FCaretLine - 1, FLines[FCaretLine - 1] + FLines[FCaretLine]);
        FLines.Delete(FCaretLine);
        --FCaretLine;
        FCaretColumn = column;
    }
    FLines.EndUpdate();
    ScrollCaretIntoView();
}

// Removes the character after the caret or, at a line's end, joins the next line on. The caret
// stays put, so no scrolling follows.
void TMemo::DeleteForward() {
    if (FLines.Count() == 0) return;
    FLines.BeginUpdate();
    std::string line = FLines[FCaretLine];
    if (FCaretColumn < static_cast<int>(line.size())) {
        size_t next = FCaretColumn + 1;
        while (next < line.size() && Continuation(line[next]))
            ++next;
        line.erase(FCaretColumn, next - FCaretColumn);
        FLines.Put(FCaretLine, line);
    } else if (FCaretLine + 1 < FLines.Count()) {
        FLines.Put(FCaretLine, line + FLines[FCaretLine + 1]);
        FLines.Delete(FCaretLine + 1);
    }
    FLines.EndUpdate();
}

bool TMemo::MouseWheel(int delta, uint16_t) {
    // A notch (120) away from the user scrolls three lines up.
    const long long total = static_cast<long long>(FWheelRest) + delta;
    const long long notches = total / 120;
    // Keeps the part of a notch not yet used, with its sign. Three deltas of 50 scroll once, at
    // 150, and leave 30.
    FWheelRest = static_cast<int>(total - notches * 120);
    SetTopLine(static_cast<int>(
        std::clamp<long long>(FTopLine - notches * WheelLines, 0, FLines.Count())));
    return true;
}

void TMemo::MouseDown(int button, uint16_t shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    const TRect text = TextRect();
    const int height = LineHeight();
    if (height <= 0 || FLines.Count() == 0) return;
    const int line = FTopLine + std::max(y - text.Top, 0) / height;
    const int clamped = std::min(line, FLines.Count() - 1);
    SetCaret(clamped, ColumnAt(clamped, x - text.Left));
}

void TMemo::PaintNonClient(TCanvas& canvas) {
    if (FBorderStyle != bsSingle) return;
    TRect r(0, 0, Width(), Height());
    // Frame3D shrinks r by the width drawn, so the second frame lies inside the first and the
    // border takes 2 pixels a side.
    Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(canvas, r, clWindowFrame, clBtnFace, 1);
}

void TMemo::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().Color = Color();
    canvas.Brush().Style = bsSolid;
    canvas.FillRect(ClientRect());
    const int height = LineHeight();
    if (height <= 0) return;
    const TRect text = TextRect();
    canvas.Font().Assign(Font());
    // Keeps DrawText from filling behind the text; the brush is made solid again for the caret.
    canvas.Brush().Style = bsClear;
    constexpr unsigned flags = DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
    int y = text.Top;
    // Includes a last line that fits only in part, cut off at the bottom edge.
    for (int i = FTopLine; i < FLines.Count() && y < text.Bottom; ++i, y += height)
        canvas.DrawText(FLines[i],
                        TRect(text.Left, y, text.Right, std::min<int>(y + height, text.Bottom)),
                        flags);
    canvas.Brush().Style = bsSolid;
    if (!Focused() || FCaretLine < FTopLine) return;
    const int caretY = text.Top + (FCaretLine - FTopLine) * height;
    if (caretY >= text.Bottom) return;
    const int caretX = text.Left + XOfColumn(FCaretLine, FCaretColumn);
    // There is no sideways scrolling, so a caret beyond the right edge is not drawn.
    if (caretX >= text.Right) return;
    canvas.Brush().Color = Font().Color();
    canvas.FillRect(TRect(caretX, caretY, caretX + 1, std::min<int>(caretY + height, text.Bottom)));
}

} // namespace vcl
