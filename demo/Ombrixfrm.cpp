/*
 * Plays a fixed script of picture transitions on one component and keeps the value labels and the
 * status panel in step with it. FormResize drives the sequence: for each step it loads the picture
 * if one is named, sets the effect, executes it and pumps messages in WaitForEffect until the
 * effect is over. Handlers can therefore run in the middle of a sequence, and FPlaying keeps them
 * from starting a second one. Dropped files replace the stored names and then go through the same
 * FormResize.
 */
#include "demo/Ombrixfrm.h"

#include "demo/DemoPicture.h"
#include "effects/Ombrix.h"
#include "elastic/Kalvane.h"
#include "gradient/GradientFill.h"
#include "vcl/app/Application.h"
#include "vcl/controls/BitBtn.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Panel.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/SysUtils.h"
#include "vcl/descriptions/DesignedForm.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PixelResampling.h"

#include <algorithm>
#include <memory>
#include <string_view>

using namespace vcl;
using ombrix::TEffect;

// A null picture keeps the one an earlier step loaded: steps 2 and 3 still play on earth.bmp. The
// first entry has to name a picture, since nothing is loaded before it.
const TForm1::TRun TForm1::Script[22] = {
    {"earth.bmp", TEffect::ViewExplode},     {nullptr, TEffect::ViewZoomIn},
    {nullptr, TEffect::ViewZoomOut},         {"skyline.bmp", TEffect::HideImplode},
    {nullptr, TEffect::HideZoomIn},          {nullptr, TEffect::HideZoomOut},
    {"earth.bmp", TEffect::WipeRightRoll},   {nullptr, TEffect::WipeRightSlide},
    {nullptr, TEffect::WipeRightStretch},    {"skyline.bmp", TEffect::WipeLeftRoll},
    {nullptr, TEffect::WipeLeftSlide},       {nullptr, TEffect::WipeLeftStretch},
    {"earth.bmp", TEffect::WipeUpRoll},      {nullptr, TEffect::WipeUpSlide},
    {nullptr, TEffect::WipeUpStretch},       {"skyline.bmp", TEffect::WipeDownRoll},
    {nullptr, TEffect::WipeDownSlide},       {nullptr, TEffect::WipeDownStretch},
    {"earth.bmp", TEffect::SideCurtainRoll}, {"skyline.bmp", TEffect::VertCurtainRoll},
    {nullptr, TEffect::HideZoomOut},         {"skyline.bmp", TEffect::None},
};

// The component pointers are null until InitInheritedComponent binds them by name. The minimum
// size comes after the reading because it scales with the text height: 24 gives 507 by 558.
TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
    InitInheritedComponent(*this, "TForm1", [](TClassBuilder<TForm1>& c) {
        c.Field("Panel1", &TForm1::Panel1)
            .Field("Panel3", &TForm1::Panel3)
            .Field("BitBtn2", &TForm1::BitBtn2)
            .Field("Panel2", &TForm1::Panel2)
            .Field("BitBtn1", &TForm1::BitBtn1)
            .Field("Label1", &TForm1::Label1)
            .Field("Label2", &TForm1::Label2)
            .Field("DelayScroller", &TForm1::DelayScroller)
            .Field("RateScroller", &TForm1::RateScroller)
            .Field("Label3", &TForm1::Label3)
            .Field("Label4", &TForm1::Label4)
            .Field("GradientFill1", &TForm1::GradientFill1)
            .Field("Ombrix1", &TForm1::Ombrix1)
            .Method("FormResize", &TForm1::FormResize)
            .Method("BitBtn1Click", &TForm1::BitBtn1Click)
            .Method("DelayScrollerChange", &TForm1::DelayScrollerChange)
            .Method("RateScrollerChange", &TForm1::RateScrollerChange);
    });
    // Scaled with the form when it was read on a screen of another resolution (text 16
    // pixels high at design).
    SetMinClientSize(MulDiv(MinClientWidthForUse, DesignTextHeight(), 16),
                     MulDiv(MinClientHeightForUse, DesignTextHeight(), 16));
    OnDropFiles = [this](TObject*, const std::vector<std::string>& files) { DropFiles(files); };
}

// One file leaves the second picture as it was. During a sequence FormResize turns the call away,
// but the names are looked up at each step that loads a picture, so the new files appear from the
// next such step.
void TForm1::DropFiles(const std::vector<std::string>& files) {
    if (files.empty()) return;
    FFirstPicture = files[0];
    if (files.size() > 1) FSecondPicture = files[1];
    FormResize(this);
}

// The test is on the name as text: a path ending in earth.bmp differs from the bare name, so that
// picture is fitted.
void TForm1::LoadScriptPicture(const char* scriptPicture) {
    const std::string& file = PictureFile(scriptPicture);
    LoadDemoPicture(*Ombrix1, file);
    if (file != scriptPicture) FitToRoom(Ombrix1->Picture());
}

void TForm1::FitToRoom(TPicture& picture) {
    TGraphic* graphic = picture.Graphic();
    if (!graphic || graphic->Empty()) return;
    // The room: the picture panel less the margins the design keeps around the component.
    const int roomW = Panel1->ClientWidth() - 2 * Ombrix1->Left();
    const int roomH = Panel1->ClientHeight() - 2 * Ombrix1->Top();
    const int w = graphic->Width(), h = graphic->Height();
    // A picture that already fits is never enlarged, and a panel smaller than its margins leaves
    // the picture at its own size.
    if (roomW <= 0 || roomH <= 0 || (w <= roomW && h <= roomH)) return;
    TBitmap* bitmap = picture.Bitmap();
    TBitmap drawn;
    if (!bitmap) {
        // Another kind of picture (an icon) is drawn into a bitmap first.
        drawn.SetSize(w, h);
        drawn.Canvas().StretchDraw(TRect(0, 0, w, h), *graphic);
        bitmap = &drawn;
    }
    // By the smaller of the two ratios, each side at least a pixel.
    const bool byWidth = static_cast<long long>(w) * roomH >= static_cast<long long>(h) * roomW;
    // An 800x600 picture in a 300x300 room: 240000 >= 180000, so the width decides and the result
    // is 300 by 600 * 300 / 800 = 225. The products are 64-bit so that large sides cannot
    // overflow.
    const int fitW = byWidth ? roomW : std::max(1, MulDiv(w, roomH, h));
    const int fitH = byWidth ? std::max(1, MulDiv(h, roomW, w)) : roomH;
    auto fitted = std::make_unique<TBitmap>();
    ResampleBitmap(*bitmap, fitW, fitH, *fitted);
    picture.SetGraphic(std::move(fitted));
}

void TForm1::SetPictureFiles(std::string first, std::string second) {
    FFirstPicture = std::move(first);
    FSecondPicture = std::move(second);
}

// Compares the text, not the pointer, so null must not be passed. Every name but earth.bmp selects
// the second picture.
const std::string& TForm1::PictureFile(const char* scriptPicture) const {
    return std::string_view(scriptPicture) == FirstPicture ? FFirstPicture : FSecondPicture;
}

void TForm1::CopyScrollerPositions() {
    Ombrix1->SetEffectDelay(DelayScroller->Position());
    Ombrix1->SetEffectRate(RateScroller->Position());
}

void TForm1::WriteValueLabels() {
    // Unchanged captions change nothing, so the wait's passes redraw nothing.
    Label3->SetCaption(IntToStr(DelayScroller->Position()));
    Label4->SetCaption(IntToStr(RateScroller->Position()));
}

void TForm1::FormResize(TObject*) {
    // A sequence never nests: resizes and "Redraw" during one are turned away, even between
    // two runs when Busy is briefly false. Once the program is closing none starts.
    if (Ombrix1->Busy() || FPlaying || Application->Terminated()) return;
    FPlaying = true;
    // The destructor runs on every way out, an exception included. FPlaying is cleared first, so
    // the observer already sees Playing() as false.
    struct TPlaying {
        TForm1& Form;
        ~TPlaying() {
            Form.FPlaying = false;
            if (Form.OnSequenceEnded) Form.OnSequenceEnded();
        }
    } playing{*this};
    CopyScrollerPositions();
    WriteValueLabels();
    int run = 0;
    for (const TRun& step : Script) {
        ++run;
        if (step.Picture) LoadScriptPicture(step.Picture);
        Ombrix1->SetEffect(step.Effect);
        Panel3->SetCaption(std::string(StatusPrefix) +
                           std::string(ombrix::EffectName(step.Effect)));
        Ombrix1->Execute();
        if (OnRunStarted) OnRunStarted(run, step.Effect);
        WaitForEffect();
        // A close request abandons the rest of the script.
        if (Application->Terminated()) return;
        if (OnRunEnded) OnRunEnded(run);
    }
}

void TForm1::WaitForEffect() {
    BitBtn1->SetEnabled(false);
    while (Ombrix1->Busy()) {
        Application->ProcessMessages();
        if (Application->Terminated()) {
            EndEffect();
            break;
        }
        // Copied on every pass, so that moving a scroll bar acts on the transition already
        // running.
        CopyScrollerPositions();
        WriteValueLabels();
    }
    BitBtn1->SetEnabled(true);
}

void TForm1::EndEffect() {
    // On its last frame now, instead of a tick period later (never, at rate 0, would the
    // transition end by itself).
    Ombrix1->Stop();
}

// Keeps the label right while no sequence plays; the component itself gets the value at the next
// CopyScrollerPositions.
void TForm1::DelayScrollerChange(TObject*) {
    Label3->SetCaption(IntToStr(DelayScroller->Position()));
}

void TForm1::RateScrollerChange(TObject*) {
    Label4->SetCaption(IntToStr(RateScroller->Position()));
}

// Looked up by name at each click; if no form of that name exists, the click does nothing.
void TForm1::BitBtn1Click(TObject*) {
    if (auto* about = dynamic_cast<TCustomForm*>(Application->FindComponent("AboutBox")))
        about->Show();
}
