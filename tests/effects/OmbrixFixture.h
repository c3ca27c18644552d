#pragma once
// A form with a flat teal panel and one TOmbrix on it, set up as a form description would, on
// a headless screen; helpers to load test pictures, step ticks and read what the window shows.

#include "effects/Ombrix.h"
#include "support/HeadlessApp.h"
#include "support/TempFolder.h"
#include "transitions/PixelView.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Panel.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrix::testing {

// Every pixel of a test picture tells its own column, row and picture.
constexpr vcl::TPixel PicturePixel(int x, int y, int seed) {
    return static_cast<vcl::TPixel>(((x & 0xFF) << 16) | ((y & 0xFF) << 8) | seed);
}
constexpr int FirstPicture = 0x40;
constexpr int SecondPicture = 0xC0;

// Source offset that the platform's nearest-neighbour copy reads for destination offset d.
constexpr int Nearest(int d, int sourceLength, int destLength) {
    return (2 * d + 1) * sourceLength / (2 * destLength);
}

class OmbrixFixture : public ::testing::Test, protected HeadlessApp {
protected:
    static constexpr int PanelX = 10, PanelY = 8;
    static constexpr int OmbrixX = 12, OmbrixY = 6;
    static constexpr vcl::TColor Background = vcl::clTeal;

    void SetUp() override {
        App->OnException = [this](const std::exception& e) { errors.push_back(e.what()); };
        form = new vcl::TForm(App.get());
        form->SetClientSize(360, 240);
        panel = MakePanel("Panel1", PanelX, PanelY);
        ombrix = MakeOmbrix("Ombrix1", panel);
        form->Show();
        App->ProcessMessages();
    }

    void TearDown() override { App.reset(); }

    vcl::TPanel* MakePanel(const std::string& name, int left, int top) {
        auto* p = new vcl::TPanel(form);
        p->SetName(name);
        p->SetParent(form);
        p->SetBounds(left, top, 340, 220);
        p->SetBevelOuter(vcl::bvNone);
        p->SetColor(Background);
        return p;
    }

    // As the form reader makes a component: loading state, properties, then Loaded.
    TOmbrix* MakeOmbrix(const std::string& name, vcl::TWinControl* parent) {
        auto* o = new TOmbrix(form);
        o->BeginLoading();
        o->SetName(name);
        o->SetParent(parent);
        o->SetBounds(OmbrixX, OmbrixY, 105, 105);
        o->Loaded();
        CountTicks(o);
        return o;
    }

    // Counts the OnTimer calls of the component's timer and when they came.
    void CountTicks(TOmbrix* o) {
        vcl::TTimer* timer = o->Timer();
        originalOnTimer = timer->OnTimer();
        timer->SetOnTimer([this, inner = originalOnTimer](vcl::TObject* sender) {
            ++ticks;
            tickTimes.push_back(Screen->Now());
            inner(sender);
        });
    }

    std::string SavePicture(int width, int height, int seed) {
        vcl::TBitmap bitmap(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                bitmap.ScanLine(y)[x] = PicturePixel(x, y, seed);
        return temp.Write("picture-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                              std::to_string(seed) + ".bmp",
                          bitmap.SaveToBytes());
    }

    void Load(int width, int height, int seed = FirstPicture) {
        ombrix->LoadPicture(SavePicture(width, height, seed));
    }

    vcl::TImage* Hidden(const char* name) const {
        return dynamic_cast<vcl::TImage*>(panel->FindComponent(name));
    }

    void Start(TEffect effect, int rate) {
        ombrix->SetEffect(effect);
        ombrix->SetEffectRate(rate);
        Start();
    }
    void Start() {
        ticks = 0;
        tickTimes.clear();
        started = Screen->Now();
        ombrix->Execute();
    }

    // Pumps messages until the next tick has run.
    void TickOnce() {
        const int before = ticks;
        for (int i = 0; i < 100000 && ticks == before; ++i)
            App->ProcessMessages();
        ASSERT_EQ(ticks, before + 1) << "no tick came";
    }
    void TickTimes(int n) {
        for (int i = 0; i < n; ++i)
            TickOnce();
    }

    // Pumps messages until Busy falls; returns the ticks since Start.
    int RunToEnd() {
        for (int i = 0; i < 1000000 && ombrix->Busy(); ++i)
            App->ProcessMessages();
        EXPECT_FALSE(ombrix->Busy()) << "the transition did not end";
        return ticks;
    }

    // Lets a second of virtual time pass with messages processed.
    void Idle() {
        Screen->Advance(1000000);
        for (int i = 0; i < 5; ++i)
            App->ProcessMessages();
    }

    // Repaints the component's area now and shows the result.
    void Repaint() {
        ombrix->Invalidate();
        form->Update();
        App->PresentAll();
    }

    // What the window shows at a point of the component's client area.
    vcl::TPixel Shown(int x, int y) const {
        return Screen->PixelAt(form->WindowId(), PanelX + ombrix->Left() + x,
                               PanelY + ombrix->Top() + y);
    }
    static vcl::TPixel BackgroundPixel() { return vcl::ColorToPixel(Background); }

    // What the width x height area at the component's top-left corner shows, row by row.
    std::vector<vcl::TPixel> ShownArea(int width, int height) {
        App->PresentAll();
        std::vector<vcl::TPixel> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(Shown(x, y));
        return pixels;
    }

    // The first picture brought on whole, then the second loaded for the next transition.
    void LoadSecondOverFirst(int width, int height) {
        Load(width, height);
        Start(TEffect::None, 5);
        RunToEnd();
        Load(width, height, SecondPicture);
    }

    // A bitmap's pixels as the engine renders into them.
    static transitions::TPixelView EngineView(vcl::TBitmap& bitmap) {
        return transitions::TPixelView{reinterpret_cast<uint8_t*>(bitmap.View().Pixels),
                                       bitmap.Width(), bitmap.Height(), bitmap.View().Stride * 4};
    }

    // Compares every pixel of the width x height area at the component's top-left corner.
    void ExpectShown(int width, int height, const std::function<vcl::TPixel(int, int)>& expected,
                     const std::string& what) {
        int misses = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Shown(x, y) != expected(x, y) && ++misses <= 3)
                    ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex
                                  << Shown(x, y) << ", expected " << expected(x, y);
        EXPECT_EQ(misses, 0) << what;
    }

    vcl::TForm* form = nullptr;
    vcl::TPanel* panel = nullptr;
    TOmbrix* ombrix = nullptr;
    TempFolder temp{"effects-test"};
    const std::filesystem::path& dir = temp.Path();
    vcl::TNotifyEvent originalOnTimer;
    int ticks = 0;
    std::vector<vcl::TMicros> tickTimes;
    vcl::TMicros started = 0;
    std::vector<std::string> errors;
};

} // namespace ombrix::testing
