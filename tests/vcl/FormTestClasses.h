#pragma once
// Small classes that show what the form reader does: a control whose setters log where they
// run and whose colour setter draws at once, a non-visual component, and a form class with
// published fields and handlers. Registered once under test names.

#include "support/HeadlessApp.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/PaintBox.h"
#include "vcl/controls/Panel.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ClassRegistry.h"
#include "vcl/descriptions/PropertyHelpers.h"
#include "vcl/graphics/Bitmap.h"

#include <string>
#include <vector>

namespace ombrix::testing {

using namespace vcl;

// What the probes did, in order.
inline std::vector<std::string>& ProbeLog() {
    static std::vector<std::string> log;
    return log;
}

inline std::string Describe(const TComponent& c, const char* what) {
    std::string text = c.Name() + "." + what;
    if (auto* control = dynamic_cast<const TControl*>(&c))
        text += control->Parent() ? " parent=" + control->Parent()->Name() : " parent=none";
    if (c.IsLoading()) text += " loading";
    return text;
}

class TProbe : public TGraphicControl {
public:
    explicit TProbe(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 20, 20); }
    const char* ClassName() const override { return "TProbe"; }

    int First() const { return FFirst; }
    void SetFirst(int v) {
        FFirst = v;
        ProbeLog().push_back(Describe(*this, "First"));
    }
    int Second() const { return FSecond; }
    void SetSecond(int v) {
        FSecond = v;
        ProbeLog().push_back(Describe(*this, "Second"));
    }
    // Draws at once, as TGradientFill's colour writes do: without a parent this raises.
    TColor DrawColor() const { return FDrawColor; }
    void SetDrawColor(TColor v) {
        FDrawColor = v;
        Canvas().Brush().Color = v;
        Canvas().FillRect(ClientRect());
        ProbeLog().push_back(Describe(*this, "DrawColor"));
    }
    void Loaded() override {
        ProbeLog().push_back(Describe(*this, "Loaded") +
                             " owned=" + std::to_string(Owner()->ComponentCount()));
        TGraphicControl::Loaded();
    }

private:
    int FFirst = 0;
    int FSecond = 0;
    TColor FDrawColor = clBlack;
};

class TProbeComponent : public TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TProbeComponent"; }
    void Loaded() override {
        ProbeLog().push_back(Describe(*this, "Loaded"));
        TComponent::Loaded();
    }
};

class TTestForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TTestForm"; }

    TPanel* Panel1 = nullptr;
    TProbe* Probe1 = nullptr;
    TBitBtn* Button1 = nullptr;
    TLabel* Label1 = nullptr;
    TProbeComponent* Holder = nullptr;

    void Clicked(TObject* Sender) {
        ++Clicks;
        LastSender = Sender;
    }
    void Resized(TObject*) { ++Resizes; }
    void Pressed(TObject*, int button, uint16_t, int x, int y) {
        LastMouse = std::to_string(button) + "@" + std::to_string(x) + "," + std::to_string(y);
    }
    void Loaded() override {
        ProbeLog().push_back(Describe(*this, "Loaded"));
        TForm::Loaded();
    }

    int Clicks = 0;
    int Resizes = 0;
    TObject* LastSender = nullptr;
    std::string LastMouse;
};

inline void RegisterFormTestClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    Classes()
        .Register<TProbe>("TProbe", "TGraphicControl")
        .Add(IntProperty<TProbe>("First", &TProbe::First, &TProbe::SetFirst, 0))
        .Add(IntProperty<TProbe>("Second", &TProbe::Second, &TProbe::SetSecond, 0))
        .Add(
            ColorProperty<TProbe>("DrawColor", &TProbe::DrawColor, &TProbe::SetDrawColor, clBlack));
    Classes().Register<TProbeComponent>("TProbeComponent", "TComponent");
    Classes()
        .Register<TTestForm>("TTestForm", "TForm")
        .Field("Panel1", &TTestForm::Panel1)
        .Field("Probe1", &TTestForm::Probe1)
        .Field("Button1", &TTestForm::Button1)
        .Field("Label1", &TTestForm::Label1)
        .Field("Holder", &TTestForm::Holder)
        .Method("Clicked", &TTestForm::Clicked)
        .Method("Resized", &TTestForm::Resized)
        .Method("Pressed", &TTestForm::Pressed);
}

// Binary data as a description spells it.
inline std::string HexOf(const std::vector<uint8_t>& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string text = "{";
    for (uint8_t b : bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return text + "}";
}

// A BMP file of a small bitmap whose pixels are (x * 40, y * 40, 200).
inline std::vector<uint8_t> SmallBmp(int width, int height) {
    TBitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.ScanLine(y)[x] = static_cast<TPixel>((x * 40) << 16 | (y * 40) << 8 | 200);
    return bitmap.SaveToBytes();
}

// A headless application with the test classes registered and a fresh TTestForm.
struct FormFixture {
    HeadlessApp Env;
    TTestForm* Form = nullptr;

    FormFixture() {
        RegisterFormTestClasses();
        ProbeLog().clear();
        Form = new TTestForm(Env.App.get());
    }
    // Deletes the form and makes a new one.
    void Renew() {
        delete Form;
        Form = new TTestForm(Env.App.get());
    }
};

} // namespace ombrix::testing
