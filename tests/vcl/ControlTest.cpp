/*
 * Checks how controls are placed, ordered and painted, using forms of a headless application.
 * Tests parent panels and swatches to a shown form, then compare bounds, pixels or a log of
 * paints. Invalidated areas wait until ProcessMessages paints them, so tests that look at painted
 * pixels run it first. Drawing on a control's own canvas, Refresh and Repaint take effect at once,
 * without that call.
 */
#include "support/HeadlessApp.h"
#include "support/ThrowsWithText.h"
#include "vcl/controls/PaintBox.h"
#include "vcl/controls/Panel.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ombrix::testing::ThrowsWithText;

using namespace vcl;
using ombrix::testing::Place;

namespace {

// Fills itself with one colour and records when it paints.
struct Swatch : TGraphicControl {
    TColor fill;
    // Borrowed and may be null, which turns recording off; otherwise the vector has to exist
    // whenever the swatch paints.
    std::vector<std::string>* log;
    Swatch(TComponent* owner, TColor c, std::vector<std::string>* l = nullptr)
        : TGraphicControl(owner), fill(c), log(l) {}
    void Paint() override {
        if (log) log->push_back(Name());
        Canvas().Brush().Color = fill;
        Canvas().FillRect(ClientRect());
    }
};

TEST(Control, BoundsAreSigned16BitAndSaturate) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(100, 100);
    // Values beyond 16 bits stop at the limit and do not wrap: a width of 70000 becomes 32767,
    // where wrapping would give 4464. A negative height becomes 0.
    auto* c = Place(new Swatch(form, clRed), form, -40000, 40000, 70000, -5);
    EXPECT_EQ(c->Left(), -32768);
    EXPECT_EQ(c->Top(), 32767);
    EXPECT_EQ(c->Width(), 32767);
    EXPECT_EQ(c->Height(), 0);
}

TEST(Control, ControlsListsGraphicChildrenFirst) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(100, 100);
    // Panels and swatches are added in turn, so a list kept in plain order of insertion would
    // fail. Within each kind the order of adding is kept.
    auto* p1 = new TPanel(form);
    p1->SetParent(form);
    auto* g1 = new Swatch(form, clRed);
    g1->SetParent(form);
    auto* p2 = new TPanel(form);
    p2->SetParent(form);
    auto* g2 = new Swatch(form, clRed);
    g2->SetParent(form);
    ASSERT_EQ(form->ControlCount(), 4);
    EXPECT_EQ(form->Controls(0), g1);
    EXPECT_EQ(form->Controls(1), g2);
    EXPECT_EQ(form->Controls(2), p1);
    EXPECT_EQ(form->Controls(3), p2);
}

TEST(Control, AlignmentStacksTopBottomAndClient) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(338, 372);
    auto* bottom = Place(new TPanel(form), form, 0, 328, 338, 44);
    bottom->SetAlign(alBottom);
    auto* client = new TPanel(form);
    client->SetParent(form);
    client->SetAlign(alClient);
    auto* top = Place(new TPanel(form), form, 0, 0, 338, 263);
    top->SetAlign(alTop);
    int clientResizes = 0;
    // Attached after the first layout, so the count covers just the resizes made in the loop
    // below.
    client->OnResize = [&](TObject*) { ++clientResizes; };

    struct Size {
        int w, h;
    };
    for (Size s : {Size{338, 372}, Size{500, 600}, Size{200, 320}, Size{100, 100}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        form->SetClientSize(s.w, s.h);
        EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, s.w, 263));
        EXPECT_EQ(bottom->BoundsRect(), Bounds(0, s.h - 44, s.w, 44));
        // The client panel gets what the other two leave: 372 - 44 - 263 = 65 rows at first, 13 at
        // height 320. At height 100 nothing is left, so its height is 0 and the bottom panel, at
        // 56, overlaps the top one.
        EXPECT_EQ(client->BoundsRect(), Bounds(0, 263, s.w, std::max(s.h - 44 - 263, 0)));
    }
    // The first size equals the form's own, so at least the other three must each report a resize;
    // further events are allowed.
    EXPECT_GE(clientResizes, 3);
}

TEST(Control, AlignedChildrenStayInsidePanelInsets) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(338, 372);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelWidth(2);
    panel->SetBorderWidth(2);
    panel->SetBorderStyle(bsSingle);
    panel->SetBounds(0, 0, 338, 263);
    auto* fill = new Swatch(form, clTeal);
    fill->SetParent(panel);
    fill->SetAlign(alClient);
    // Outer bevel, inner bevel and border width take 2 each, which puts the child at 6. The single
    // border takes one more pixel on each side outside the client area, so the width is 338 - 2 -
    // 12 = 324 and the height 263 - 2 - 12 = 249.
    EXPECT_EQ(fill->BoundsRect(), Bounds(6, 6, 324, 249));
}

TEST(Control, PaintOrderBackgroundThenGraphicThenWindowed) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(60, 20);
    form->SetColor(clWhite);
    Place(new Swatch(form, clRed), form, 0, 0, 30, 20);
    Place(new Swatch(form, clBlue), form, 10, 0, 30, 20);
    auto* win = new TPanel(form);
    win->SetParent(form);
    win->SetBevelOuter(bvNone);
    win->SetColor(clLime);
    win->SetBounds(35, 0, 10, 20);
    // A later graphic child lies above the earlier; the windowed child above both.
    Place(new Swatch(form, clYellow), form, 38, 0, 20, 20);
    env.App->ProcessMessages();
    // The probes sit where the layers meet. Column 15 has blue over red, 36 has the panel over
    // blue, and 40 has the panel over yellow although yellow was added later. Columns 50 and 59
    // show yellow alone and the bare form.
    EXPECT_EQ(env.Pixel(form, 5, 5), ColorToPixel(clRed));
    EXPECT_EQ(env.Pixel(form, 15, 5), ColorToPixel(clBlue));
    EXPECT_EQ(env.Pixel(form, 36, 5), ColorToPixel(clLime));
    EXPECT_EQ(env.Pixel(form, 40, 5), ColorToPixel(clLime));
    EXPECT_EQ(env.Pixel(form, 50, 5), ColorToPixel(clYellow));
    EXPECT_EQ(env.Pixel(form, 59, 5), ColorToPixel(clWhite));
}

TEST(Control, GraphicCanvasDrawsAtOnceClippedToTheControl) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(40, 40);
    auto* c = Place(new Swatch(form, clRed), form, 10, 10, 10, 10);
    env.App->ProcessMessages();
    c->Canvas().Brush().Color = clBlue;
    // The rectangle reaches far outside the control, which covers columns and rows 10 to 19 of the
    // form. The surface is read without processing messages in between, so the fill must already
    // be there.
    c->Canvas().FillRect(TRect(-100, -100, 100, 100));
    TPixelView surface = form->SurfaceView();
    EXPECT_EQ(surface.Row(10)[10], ColorToPixel(clBlue));
    EXPECT_EQ(surface.Row(19)[19], ColorToPixel(clBlue));
    // This probe lies just above the control and the next one just past its lower right corner;
    // both must still show the form's own colour.
    EXPECT_EQ(surface.Row(9)[10], ColorToPixel(clBtnFace == 0 ? 0 : ColorToRGB(clBtnFace)));
    EXPECT_EQ(surface.Row(20)[20], ColorToPixel(ColorToRGB(clBtnFace)));
}

TEST(Control, CanvasWithoutParentRaises) {
    ombrix::testing::HeadlessApp env;
    // The application owns the swatch but is not its parent, and ownership alone gives it nothing
    // to draw on.
    auto* c = new Swatch(env.App.get(), clRed);
    c->SetName("Lonely");
    ASSERT_TRUE(ThrowsWithText<EInvalidOperation>([&] { c->Canvas().FillRect(TRect(0, 0, 5, 5)); },
                                                  "Control 'Lonely' has no parent window"));
}

// Two swatches side by side on a shown form, painted once, with the log of their paints.
struct TwoSwatches {
    // The order of these members matters: the form comes from env, and the initialisers of a and b
    // call Add, which uses both form and log. Moving either swatch above them would use members
    // not yet constructed.
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(100, 40);
    std::vector<std::string> log;
    Swatch* a = Add("A", clRed, 0);
    Swatch* b = Add("B", clBlue, 50);
    TwoSwatches() {
        // Runs the first paint and forgets it, so a test sees just the paints it causes itself.
        env.App->ProcessMessages();
        log.clear();
    }
    Swatch* Add(const char* name, TColor color, int left) {
        auto* swatch = new Swatch(form, color, &log);
        swatch->SetName(name);
        swatch->SetParent(form);
        // The swatches cover columns 0 to 19 and 50 to 69, so invalidating one does not touch the
        // other.
        swatch->SetBounds(left, 0, 20, 20);
        return swatch;
    }
};

TEST(Control, InvalidateMergesIntoOnePaintAndRefreshPaintsAtOnce) {
    TwoSwatches t;
    // Binds by reference, so log shows later paints; the names follow the order in which the
    // members are declared.
    auto& [env, form, log, a, b] = t;

    a->Invalidate();
    a->Invalidate();
    b->Invalidate();
    EXPECT_TRUE(log.empty()); // invalidating is not painting
    // Three requests for two controls must end in two paints.
    env.App->ProcessMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));

    log.clear();
    // Lime is put on the surface outside Paint so that the red found afterwards proves Refresh
    // painted anew.
    a->Canvas().Brush().Color = clLime;
    a->Canvas().FillRect(a->ClientRect());
    a->Refresh(); // background, then the control, now
    EXPECT_EQ(log, std::vector<std::string>{"A"});
    EXPECT_EQ(form->SurfaceView().Row(5)[5], ColorToPixel(clRed));
    // Refresh must also clear the pending area, or the next round of messages would paint the
    // swatch again.
    EXPECT_FALSE(form->HasInvalidArea());
}

TEST(Control, ChildrenOutsideThePaintedAreaAreSkipped) {
    TwoSwatches t;
    auto& [env, form, log, a, b] = t;
    // The log holds B alone because A lies outside the repainted area.
    b->Repaint();
    EXPECT_EQ(log, std::vector<std::string>{"B"});
}

TEST(Control, PresentSendsOnlyTheChangedArea) {
    ombrix::testing::HeadlessApp env;
    TForm* form = env.ShownForm(400, 300);
    auto* c = Place(new Swatch(form, clRed), form, 10, 10, 20, 20);
    env.App->ProcessMessages();
    // The counter keeps adding up, so the test takes the difference. It is read after the first
    // full paint has been sent, which leaves just the 5 x 5 = 25 pixels drawn below.
    const long long before = env.Screen->PresentedPixels(form->WindowId());
    c->Canvas().Brush().Color = clBlue;
    c->Canvas().FillRect(TRect(0, 0, 5, 5));
    env.App->ProcessMessages();
    EXPECT_EQ(env.Screen->PresentedPixels(form->WindowId()) - before, 25);
    // Form pixel (12, 12) is pixel (2, 2) of the control, inside the blue square.
    EXPECT_EQ(env.Pixel(form, 12, 12), ColorToPixel(clBlue));
}

} // namespace
