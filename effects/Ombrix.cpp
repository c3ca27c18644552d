#include "effects/Ombrix.h"

#include "vcl/app/Screen.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/WinControl.h"
#include "vcl/core/Exceptions.h"

#include <algorithm>
#include <memory>

namespace ombrix {

using vcl::TCanvas;
using vcl::TRect;

TOmbrix::TOmbrix(vcl::TComponent* AOwner) : vcl::TPaintBox(AOwner) {}

void TOmbrix::Loaded() {
    vcl::TPaintBox::Loaded();
    if (Parent() && !FImage) CreateWorkingParts();
}

void TOmbrix::SetParent(vcl::TWinControl* parent) {
    if (parent != Parent() && FImage) {
        // The images belong to the old parent (which frees them) and may be going away with it.
        FinishEffect();
        FImage = FBGImage = FTempImage = nullptr;
    }
    vcl::TPaintBox::SetParent(parent);
}

void TOmbrix::CreateWorkingParts() {
    vcl::TWinControl* parent = Parent();
    // All three or none: a name already taken on the parent leaves no stray image behind.
    static constexpr const char* Names[3] = {"Image", "TempImage", "BGImage"};
    std::unique_ptr<vcl::TImage> images[3];
    for (int i = 0; i < 3; ++i) {
        images[i] = std::make_unique<vcl::TImage>(parent);
        vcl::TImage& image = *images[i];
        image.SetParent(parent);
        image.SetName(Names[i]);
        image.SetAutoSize(true);
        image.SetStretch(false);
        image.SetCenter(true);
        image.SetEnabled(true);
        image.SetVisible(false);
    }
    FImage = images[0].release();
    FTempImage = images[1].release();
    FBGImage = images[2].release();
    SetImageBounds();
    FFrameRect = TRect(Left(), Top(), Left(), Top());
    if (!FTimer) {
        FTimer = new vcl::TTimer(this);
        // Disabled before the handler is set, so that making it never needs a platform timer.
        FTimer->SetEnabled(false);
        FTimer->SetOnTimer([this](vcl::TObject* sender) { TimerTick(sender); });
    }
    FFirstFrame = true;
    FBusy = false;
}

void TOmbrix::NeedWorkingParts() {
    if (FImage) return;
    if (!Parent()) throw vcl::EInvalidOperation::NoParent(Name());
    CreateWorkingParts();
}

void TOmbrix::SetImageBounds() {
    for (vcl::TImage* image : {FImage, FBGImage, FTempImage})
        image->SetBounds(Left(), Top(), Width(), Height());
}

bool TOmbrix::HasPicture() const {
    if (!FImage) return false;
    const vcl::TGraphic* graphic = FImage->Picture().Graphic();
    return graphic && !graphic->Empty();
}

int TOmbrix::Rate() const {
    return std::clamp(FEffectRate, 0, MaxEffectRate);
}

uint16_t TOmbrix::IntervalMs() const {
    return static_cast<uint16_t>(std::clamp(FEffectDelay, 0, MaxEffectDelay) * 10);
}

int TOmbrix::PictureWidth() const {
    return FImage->Width();
}
int TOmbrix::PictureHeight() const {
    return FImage->Height();
}
TRect TOmbrix::WholePicture() const {
    return FImage->ClientRect();
}

TCanvas& TOmbrix::ImageCanvas() {
    return FImage->Canvas();
}

void TOmbrix::CopyFromImage(const TRect& dest, const TRect& source) {
    TCanvas& image = ImageCanvas();
    Canvas().CopyRect(dest, image, source);
}

void TOmbrix::LoadPicture(std::string fileName) {
    NeedWorkingParts();
    FImage->Picture().LoadFromFile(fileName);
    // On a high-density screen the picture is shown enlarged by a whole factor, pixel for pixel.
    if (vcl::Screen) vcl::Screen->ScalePicture(FImage->Picture());
}

void TOmbrix::Execute() {
    if (FEffectDelay <= 0) return;
    NeedWorkingParts();
    SetWidth(FImage->Width());
    SetHeight(FImage->Height());
    SetImageBounds();
    TCanvas& background = FBGImage->Canvas();
    background.CopyRect(FBGImage->ClientRect(), Canvas(), ClientRect());
    if (Visible() && FEffect == TEffect::HideImplode) CopyFromImage(ClientRect(), WholePicture());
    if (!Visible()) return;
    try {
        FTimer->SetInterval(IntervalMs());
        FBusy = true;
        FTimer->SetEnabled(true);
    } catch (...) {
        FinishEffect();
        throw;
    }
}

void TOmbrix::TimerTick(vcl::TObject*) {
    // A tick that fails (a picture without a canvas, no timer left) ends the transition, so
    // that the error reaches the application once and no tick follows.
    try {
        Tick();
    } catch (...) {
        FinishEffect();
        throw;
    }
}

void TOmbrix::Tick() {
    if (!FImage) {
        FinishEffect();
        return;
    }
    if (!Visible()) {
        FinishEffect();
        Refresh();
        return;
    }
    if (FEffectDelay <= 0) {
        FinishEffect();
        if (HasPicture()) CopyFromImage(ClientRect(), WholePicture());
        Refresh();
        return;
    }
    FTimer->SetInterval(IntervalMs());
    switch (FEffect) {
    case TEffect::HideImplode:
    case TEffect::HideZoomIn:
    case TEffect::HideZoomOut:
        DrawHide();
        break;
    case TEffect::ViewExplode:
    case TEffect::ViewZoomIn:
    case TEffect::ViewZoomOut:
        DrawView();
        break;
    case TEffect::WipeRightRoll:
    case TEffect::WipeRightSlide:
    case TEffect::WipeRightStretch:
        DrawWipeRight();
        break;
    case TEffect::WipeLeftRoll:
    case TEffect::WipeLeftSlide:
    case TEffect::WipeLeftStretch:
        DrawWipeLeft();
        break;
    case TEffect::WipeUpRoll:
    case TEffect::WipeUpSlide:
    case TEffect::WipeUpStretch:
        DrawWipeUp();
        break;
    case TEffect::WipeDownRoll:
    case TEffect::WipeDownSlide:
    case TEffect::WipeDownStretch:
        DrawWipeDown();
        break;
    case TEffect::SideCurtainRoll:
        DrawSideCurtain();
        break;
    case TEffect::VertCurtainRoll:
        DrawVertCurtain();
        break;
    // None, and a value cast from outside the enumeration, which would otherwise never end.
    default:
        DrawNone();
        break;
    }
}

void TOmbrix::FinishEffect() {
    if (FTimer) FTimer->SetEnabled(false);
    FBusy = false;
    FFirstFrame = true;
}

void TOmbrix::Paint() {
    if (!Visible()) return;
    if (IsDesigning() || !HasPicture()) {
        if (FImage) SetImageBounds();
        vcl::TPaintBox::Paint();
        return;
    }
    if (FTimer->Enabled()) return;
    // A picture of another kind has no canvas to copy from; refusing it at every repaint
    // would flood the application with errors.
    if (FImage->Picture().Bitmap()) CopyFromImage(FFrameRect, FFrameRect);
    if (OnPaint) OnPaint(this);
}

// Drawing routines: one to three copies per tick.

void TOmbrix::DrawNone() {
    FFrameRect = WholePicture();
    CopyFromImage(FFrameRect, FFrameRect);
    FinishEffect();
}

void TOmbrix::DrawHide() {
    // Copies first, with the rectangle the previous tick (or transition) left.
    switch (FEffect) {
    case TEffect::HideImplode: {
        // The frame is composed off screen and shown in one copy.
        TCanvas& temp = FTempImage->Canvas();
        TCanvas& background = FBGImage->Canvas();
        temp.CopyRect(FTempImage->ClientRect(), background, FBGImage->ClientRect());
        temp.CopyRect(FFrameRect, ImageCanvas(), FFrameRect);
        Canvas().CopyRect(ClientRect(), temp, FTempImage->ClientRect());
        break;
    }
    case TEffect::HideZoomIn:
        CopyFromImage(WholePicture(), FFrameRect);
        break;
    case TEffect::HideZoomOut:
        CopyFromImage(FFrameRect, WholePicture());
        break;
    default:
        break;
    }
    ShrinkFrame();
}

void TOmbrix::DrawView() {
    GrowFrame();
    switch (FEffect) {
    case TEffect::ViewExplode:
        CopyFromImage(FFrameRect, FFrameRect);
        break;
    case TEffect::ViewZoomIn:
        CopyFromImage(FFrameRect, WholePicture());
        break;
    case TEffect::ViewZoomOut:
        CopyFromImage(WholePicture(), FFrameRect);
        break;
    default:
        break;
    }
}

void TOmbrix::DrawWipeRight() {
    if (FEffect == TEffect::WipeRightStretch) {
        MoveLeftEdge();
        CopyFromImage(WholePicture(), FFrameRect);
        return;
    }
    MoveRightEdge();
    if (FEffect == TEffect::WipeRightRoll)
        CopyFromImage(FFrameRect, FFrameRect);
    else
        CopyFromImage(FFrameRect, WholePicture());
}

void TOmbrix::DrawWipeLeft() {
    if (FEffect == TEffect::WipeLeftStretch) {
        MoveRightEdge();
        CopyFromImage(WholePicture(), FFrameRect);
        return;
    }
    MoveLeftEdge();
    if (FEffect == TEffect::WipeLeftRoll)
        CopyFromImage(FFrameRect, FFrameRect);
    else
        CopyFromImage(FFrameRect, WholePicture());
}

void TOmbrix::DrawWipeUp() {
    if (FEffect == TEffect::WipeUpStretch) {
        MoveBottomEdge();
        CopyFromImage(WholePicture(), FFrameRect);
        return;
    }
    MoveTopEdge();
    if (FEffect == TEffect::WipeUpRoll)
        CopyFromImage(FFrameRect, FFrameRect);
    else
        CopyFromImage(FFrameRect, WholePicture());
}

void TOmbrix::DrawWipeDown() {
    if (FEffect == TEffect::WipeDownStretch) {
        MoveTopEdge();
        CopyFromImage(WholePicture(), FFrameRect);
        return;
    }
    MoveBottomEdge();
    if (FEffect == TEffect::WipeDownRoll)
        CopyFromImage(FFrameRect, FFrameRect);
    else
        CopyFromImage(FFrameRect, WholePicture());
}

void TOmbrix::DrawSideCurtain() {
    MoveSideCurtains();
    if (FEffect != TEffect::SideCurtainRoll) return;
    CopyFromImage(FFrameRect, FFrameRect);
    CopyFromImage(FCurtainRect, FCurtainRect);
}

void TOmbrix::DrawVertCurtain() {
    MoveVertCurtains();
    if (FEffect != TEffect::VertCurtainRoll) return;
    CopyFromImage(FFrameRect, FFrameRect);
    CopyFromImage(FCurtainRect, FCurtainRect);
}

// Step routines: advance FProgress by the rate and compute the frame for the progress before
// the change; once past the end, draw the final frame and finish.

void TOmbrix::FinalFrame() {
    CopyFromImage(FFrameRect, FFrameRect);
    FinishEffect();
}

void TOmbrix::CentredFrame() {
    const int W = PictureWidth(), H = PictureHeight();
    const int w = FProgress * W / 100, h = FProgress * H / 100;
    // An odd remainder leaves the extra pixel on the right and at the bottom.
    FFrameRect.Left = static_cast<int16_t>((W - w) / 2);
    FFrameRect.Right = static_cast<int16_t>(FFrameRect.Left + w);
    FFrameRect.Top = static_cast<int16_t>((H - h) / 2);
    FFrameRect.Bottom = static_cast<int16_t>(FFrameRect.Top + h);
}

void TOmbrix::GrowFrame() {
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 0;
    }
    if (FProgress > 100) {
        FFrameRect = TRect(0, 0, PictureWidth(), PictureHeight());
        FinalFrame();
        return;
    }
    CentredFrame();
    FProgress = static_cast<int16_t>(FProgress + Rate());
}

void TOmbrix::ShrinkFrame() {
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 100;
    }
    if (FProgress < 0) {
        // The timer is still enabled, so the component's own Paint draws nothing here and the
        // parent's painting covers its whole area.
        if (Parent()) Parent()->Refresh();
        FinishEffect();
        FFrameRect.Right = FFrameRect.Left;
        FFrameRect.Bottom = FFrameRect.Top;
        return;
    }
    CentredFrame();
    FProgress = static_cast<int16_t>(FProgress - Rate());
}

void TOmbrix::MoveRightEdge() {
    const int W = PictureWidth();
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 0;
        FFrameRect.Left = 0;
        FFrameRect.Top = 0;
        FFrameRect.Bottom = static_cast<int16_t>(PictureHeight());
    }
    if (FProgress > 100) {
        FFrameRect.Right = static_cast<int16_t>(W);
        FinalFrame();
        return;
    }
    FFrameRect.Right = static_cast<int16_t>(FProgress * W / 100);
    FProgress = static_cast<int16_t>(FProgress + Rate());
}

void TOmbrix::MoveLeftEdge() {
    const int W = PictureWidth();
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 0;
        FFrameRect.Right = static_cast<int16_t>(W);
        FFrameRect.Top = 0;
        FFrameRect.Bottom = static_cast<int16_t>(PictureHeight());
    }
    if (FProgress > 100) {
        FFrameRect.Left = 0;
        FinalFrame();
        return;
    }
    FFrameRect.Left = static_cast<int16_t>(W - FProgress * W / 100);
    FProgress = static_cast<int16_t>(FProgress + Rate());
}

void TOmbrix::MoveTopEdge() {
    const int H = PictureHeight();
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 0;
        FFrameRect.Bottom = static_cast<int16_t>(H);
        FFrameRect.Left = 0;
        FFrameRect.Right = static_cast<int16_t>(PictureWidth());
    }
    if (FProgress > 100) {
        FFrameRect.Top = 0;
        FinalFrame();
        return;
    }
    FFrameRect.Top = static_cast<int16_t>(H - FProgress * H / 100);
    FProgress = static_cast<int16_t>(FProgress + Rate());
}

void TOmbrix::MoveBottomEdge() {
    const int H = PictureHeight();
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 0;
        FFrameRect.Top = 0;
        FFrameRect.Left = 0;
        FFrameRect.Right = static_cast<int16_t>(PictureWidth());
    }
    if (FProgress > 100) {
        FFrameRect.Bottom = static_cast<int16_t>(H);
        FinalFrame();
        return;
    }
    FFrameRect.Bottom = static_cast<int16_t>(FProgress * H / 100);
    FProgress = static_cast<int16_t>(FProgress + Rate());
}

void TOmbrix::MoveSideCurtains() {
    const int W = PictureWidth(), H = PictureHeight();
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 0;
        FFrameRect.Left = 0;
        FFrameRect.Top = 0;
        FFrameRect.Bottom = static_cast<int16_t>(H);
        FCurtainRect.Right = static_cast<int16_t>(Width());
        FCurtainRect.Top = 0;
        FCurtainRect.Bottom = static_cast<int16_t>(H);
    }
    if (FProgress > 100) {
        FFrameRect.Right = static_cast<int16_t>(W);
        FinalFrame();
        return;
    }
    // The percentage applies to half the width, rounded down: an odd middle column waits for
    // the final frame.
    FFrameRect.Right = static_cast<int16_t>((W / 2) * FProgress / 100);
    FCurtainRect.Left =
        static_cast<int16_t>(Width() - (FFrameRect.Right - FFrameRect.Left) + FFrameRect.Left);
    FProgress = static_cast<int16_t>(FProgress + Rate());
}

void TOmbrix::MoveVertCurtains() {
    const int W = PictureWidth(), H = PictureHeight();
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 0;
        FFrameRect.Top = 0;
        FFrameRect.Left = 0;
        FFrameRect.Right = static_cast<int16_t>(W);
        FCurtainRect.Bottom = static_cast<int16_t>(Height());
        FCurtainRect.Left = 0;
        FCurtainRect.Right = static_cast<int16_t>(W);
    }
    if (FProgress > 100) {
        FFrameRect.Bottom = static_cast<int16_t>(H);
        FinalFrame();
        return;
    }
    FFrameRect.Bottom = static_cast<int16_t>((H / 2) * FProgress / 100);
    FCurtainRect.Top =
        static_cast<int16_t>(Height() - (FFrameRect.Bottom - FFrameRect.Top) + FFrameRect.Top);
    FProgress = static_cast<int16_t>(FProgress + Rate());
}

} // namespace ombrix
