#pragma once
// TMemo: lines of text in a white box with a sunken border, a caret, simple editing and a
// vertical scroll bar. Tabs expand to stops every 8 average character widths; long lines
// are clipped (no word wrap).

#include "vcl/controls/WinControl.h"
#include "vcl/core/Strings.h"

namespace vcl {

class TScrollBar;

enum TScrollStyle : uint8_t { ssNone, ssVertical };

class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;
    const char* ClassName() const override { return "TMemo"; }

    TStrings& Lines() { return FLines; }
    // No edit reaches a read-only memo; the caret and scrolling still work.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle style);
    // Tab stays in the memo (and, unless read-only, inserts a tab) instead of moving the focus;
    // Ctrl+Tab and Ctrl+Shift+Tab still move it.
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool v) { FWantTabs = v; }
    // Enter stays in the memo (and, unless read-only, breaks the line) instead of pressing the
    // form's default button.
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool v) { FWantReturns = v; }
    // bsSingle: a sunken 3-D border of two pixels.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle style);

    // The first line shown; kept between 0 and the last line that still fills the box.
    int TopLine() const { return FTopLine; }
    void SetTopLine(int line);
    // Whole lines that fit in the text area (at least 1).
    int VisibleLineCount();
    // The caret: a line index and a byte offset in that line.
    int CaretLine() const { return FCaretLine; }
    int CaretColumn() const { return FCaretColumn; }
    // Moves the caret (clamped to the text) and scrolls it into view.
    void SetCaret(int line, int column);
    // The vertical scroll bar (nullptr with ssNone); part of the memo, not of its form.
    TScrollBar* VertScrollBar() const { return FScrollBar; }

    int BorderSize() const override { return FBorderStyle == bsSingle ? 2 : 0; }
    bool WantsKey(uint16_t key) const override;
    void KeyDown(uint16_t& key, uint16_t shift) override;
    void KeyPress(const std::string& character) override;
    bool MouseWheel(int delta, uint16_t shift) override;
    void MouseDown(int button, uint16_t shift, int x, int y) override;
    void Loaded() override;

protected:
    void Paint() override;
    void PaintNonClient(TCanvas& canvas) override;
    void BoundsChanged(bool sized) override;
    void FontChanged() override;

private:
    // The text area in client coordinates: inside a small margin, left of the scroll bar.
    TRect TextRect() const;
    int LineHeight();
    int MaxTopLine();
    // After any change of lines, size or font: clamps caret and top line, updates the bar.
    void Resync();
    void UpdateScrollBar();
    void LayoutScrollBar();
    void ScrollCaretIntoView();
    int ClampColumn(int line, int column) const;
    // The pixel offset of a byte offset in a line, tabs expanded; and the nearest offset to x.
    int XOfColumn(int line, int column);
    int ColumnAt(int line, int x);
    void InsertText(const std::string& text);
    void BreakLine();
    void DeleteBack();
    void DeleteForward();

    TStrings FLines;
    bool FReadOnly = false;
    TScrollStyle FScrollBars = ssNone;
    bool FWantTabs = false;
    bool FWantReturns = true;
    TBorderStyle FBorderStyle = bsSingle;
    TScrollBar* FScrollBar = nullptr;
    int FTopLine = 0;
    int FCaretLine = 0;
    int FCaretColumn = 0;
    int FWheelRest = 0;
};

} // namespace vcl
