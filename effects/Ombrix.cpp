#include "effects/Ombrix.h"

#include "vcl/app/Screen.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/WinControl.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"

#include <algorithm>
#include <memory>

namespace ombrix {

using vcl::TCanvas;
using vcl::TRect;

TOmbrix::TOmbrix(vcl::TComponent* AOwner) : vcl::TPaintBox(AOwner) {}

void TOmbrix::Loaded() {
    vcl::TPaintBox::Loaded();
    if (Parent() && !FImage) CreateHiddenImages();
}

void TOmbrix::SetParent(vcl::TWinControl* parent) {
    if (parent == Parent()) return;
    if (FImage) {
        FinishEffect();
        DropHiddenImages();
    }
    vcl::TPaintBox::SetParent(parent);
    // A picture follows the component, unless the new parent holds another one's images: the
    // next LoadPicture or Execute then raises the duplicate name, as Loaded would.
    if (FDetachedPicture && parent && !NamesTakenOn(*parent)) CreateHiddenImages();
}

void TOmbrix::DropHiddenImages() {
    // Freed here, so that the old parent's names are free for the component's return; the
    // snapshot is taken afresh by the next Execute.
    if (const vcl::TGraphic* picture = FImage->Picture().Graphic())
        FDetachedPicture = picture->Clone();
    for (vcl::TImage* image : {FImage, FTempImage, FBGImage})
        delete image;
    FImage = FBGImage = FTempImage = nullptr;
}

bool TOmbrix::NamesTakenOn(const vcl::TWinControl& parent) {
    for (const char* name : HiddenImageNames)
        if (parent.FindComponent(name)) return true;
    return false;
}

void TOmbrix::CreateHiddenImages() {
    vcl::TWinControl* parent = Parent();
    // All three or none: a name already taken on the parent leaves no stray image behind.
    std::unique_ptr<vcl::TImage> images[3];
    for (int i = 0; i < 3; ++i) {
        images[i] = std::make_unique<vcl::TImage>(parent);
        vcl::TImage& image = *images[i];
        image.SetParent(parent);
        image.SetName(HiddenImageNames[i]);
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
    if (FDetachedPicture)
        // After a move: the same picture, of which the idle paint shows FFrameRect as before.
        FImage->Picture().SetGraphic(std::move(FDetachedPicture));
    else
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

void TOmbrix::NeedHiddenImages() {
    if (FImage) return;
    if (!Parent()) throw vcl::EInvalidOperation::NoParent(Name());
    CreateHiddenImages();
}

void TOmbrix::SetImageBounds() {
    for (vcl::TImage* image : {FImage, FBGImage, FTempImage})
        image->SetBounds(Left(), Top(), Width(), Height());
}

void TOmbrix::FitHiddenImages() {
    // A bitmap keeps its size once made: the snapshot (and TempImage, should a program have
    // drawn on it) would otherwise keep the size of its first use and squeeze a larger
    // component into it.
    for (vcl::TImage* image : {FBGImage, FTempImage})
        if (vcl::TBitmap* bitmap = image->Picture().Bitmap()) bitmap->SetSize(Width(), Height());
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

bool TOmbrix::PictureHasAlpha() const {
    const vcl::TBitmap* bitmap = FImage->Picture().Bitmap();
    return bitmap && bitmap->HasAlpha();
}

void TOmbrix::CopyFromImage(const TRect& dest, const TRect& source) {
    TCanvas& image = ImageCanvas();
    if (!PictureHasAlpha()) {
        Canvas().CopyRect(dest, image, source);
        return;
    }
    // A picture with alpha shows what the screen showed when Execute took the snapshot, never
    // an earlier frame.
    Canvas().BlendRect(dest, image, source, &FBGImage->Canvas());
}

void TOmbrix::LoadPicture(std::string fileName) {
    NeedHiddenImages();
    FImage->Picture().LoadFromFile(fileName);
    // On a high-density screen the picture is shown scaled by the screen's factor.
    if (vcl::Screen) vcl::Screen->ScalePicture(FImage->Picture());
}

void TOmbrix::LoadPicture(const vcl::TGraphic& graphic) {
    NeedHiddenImages();
    FImage->Picture().SetGraphic(graphic.Clone());
    if (vcl::Screen) vcl::Screen->ScalePicture(FImage->Picture());
}

vcl::TPicture& TOmbrix::Picture() {
    NeedHiddenImages();
    return FImage->Picture();
}

void TOmbrix::Execute() {
    if (FEffectDelay <= 0) return;
    NeedHiddenImages();
    SetWidth(FImage->Width());
    SetHeight(FImage->Height());
    SetImageBounds();
    FitHiddenImages();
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
    // The drawing routine of each of the twenty-one effects, by ordinal; any other value draws
    // as None, which ends, instead of never ending. (The table holds exactly its own entries,
    // whatever the length of the engine's effect list.)
    static constexpr std::array DrawingRoutines{
        &TOmbrix::DrawNone,      &TOmbrix::DrawHide,        &TOmbrix::DrawHide,
        &TOmbrix::DrawHide,      &TOmbrix::DrawView,        &TOmbrix::DrawView,
        &TOmbrix::DrawView,      &TOmbrix::DrawWipeRight,   &TOmbrix::DrawWipeRight,
        &TOmbrix::DrawWipeRight, &TOmbrix::DrawWipeLeft,    &TOmbrix::DrawWipeLeft,
        &TOmbrix::DrawWipeLeft,  &TOmbrix::DrawWipeUp,      &TOmbrix::DrawWipeUp,
        &TOmbrix::DrawWipeUp,    &TOmbrix::DrawWipeDown,    &TOmbrix::DrawWipeDown,
        &TOmbrix::DrawWipeDown,  &TOmbrix::DrawSideCurtain, &TOmbrix::DrawVertCurtain};
    const auto ordinal = static_cast<size_t>(FEffect);
    FFinalFrameDrawn = false;
    (this->*(ordinal < DrawingRoutines.size() ? DrawingRoutines[ordinal] : &TOmbrix::DrawNone))();
}

void TOmbrix::FinishEffect() {
    if (FTimer) FTimer->SetEnabled(false);
    FBusy = false;
    FFirstFrame = true;
    FFinalFrameDrawn = true;
}

void TOmbrix::Paint() {
    if (!Visible()) return;
    if (IsDesigning() || !HasPicture()) {
        if (FImage) SetImageBounds();
        vcl::TPaintBox::Paint();
        return;
    }
    if (FTimer->Enabled()) return;
    // The parent has just painted under the component: a picture with alpha goes over that.
    // A picture of another kind has no canvas to copy from; refusing it at every repaint
    // would flood the application with errors.
    if (PictureHasAlpha())
        Canvas().BlendRect(FFrameRect, ImageCanvas(), FFrameRect);
    else if (FImage->Picture().Bitmap())
        CopyFromImage(FFrameRect, FFrameRect);
    if (OnPaint) OnPaint(this);
}

// Drawing routines: one to five copies per tick (HideImplode's five: the picture inside the
// frame, the snapshot on the four sides around it).

void TOmbrix::DrawNone() {
    FFrameRect = WholePicture();
    CopyFromImage(FFrameRect, FFrameRect);
    FinishEffect();
}

void TOmbrix::DrawHide() {
    // Copies first, with the rectangle the previous tick (or transition) left.
    switch (FEffect) {
    case TEffect::HideImplode:
        DrawOverSnapshot(FFrameRect);
        break;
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

void TOmbrix::DrawOverSnapshot(const TRect& frame) {
    // The picture inside the frame, the snapshot around it: each pixel of the component is
    // written once, straight on the form's surface, which is shown only after the tick, so that
    // no partly drawn frame is ever seen.
    const TRect whole = ClientRect();
    const TRect inside = Intersect(Intersect(frame, WholePicture()), whole);
    TCanvas& snapshot = FBGImage->Canvas();
    auto fromSnapshot = [&](const TRect& r) { Canvas().CopyRect(r, snapshot, r); };
    if (inside.IsEmpty()) {
        fromSnapshot(whole);
        return;
    }
    fromSnapshot(TRect(0, 0, whole.Right, inside.Top));
    fromSnapshot(TRect(0, inside.Top, inside.Left, inside.Bottom));
    CopyFromImage(inside, inside);
    fromSnapshot(TRect(inside.Right, inside.Top, whole.Right, inside.Bottom));
    fromSnapshot(TRect(0, inside.Bottom, whole.Right, whole.Bottom));
}

void TOmbrix::DrawView() {
    GrowFrame();
    if (FinalFrameDrawn()) return;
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

// The three variants of a wipe direction differ only in the copy: Roll copies the frame
// rectangle unscaled, Slide squeezes the whole picture into it, Stretch stretches the frame of
// the opposite step over the whole picture.
void TOmbrix::DrawWipe(TEffect roll, TEffect stretch, TRoutine step, TRoutine oppositeStep) {
    if (FEffect == stretch) {
        (this->*oppositeStep)();
        if (!FinalFrameDrawn()) CopyFromImage(WholePicture(), FFrameRect);
        return;
    }
    (this->*step)();
    if (FinalFrameDrawn()) return;
    CopyFromImage(FFrameRect, FEffect == roll ? FFrameRect : WholePicture());
}

void TOmbrix::DrawWipeRight() {
    DrawWipe(TEffect::WipeRightRoll, TEffect::WipeRightStretch, &TOmbrix::MoveRightEdge,
             &TOmbrix::MoveLeftEdge);
}
void TOmbrix::DrawWipeLeft() {
    DrawWipe(TEffect::WipeLeftRoll, TEffect::WipeLeftStretch, &TOmbrix::MoveLeftEdge,
             &TOmbrix::MoveRightEdge);
}
void TOmbrix::DrawWipeUp() {
    DrawWipe(TEffect::WipeUpRoll, TEffect::WipeUpStretch, &TOmbrix::MoveTopEdge,
             &TOmbrix::MoveBottomEdge);
}
void TOmbrix::DrawWipeDown() {
    DrawWipe(TEffect::WipeDownRoll, TEffect::WipeDownStretch, &TOmbrix::MoveBottomEdge,
             &TOmbrix::MoveTopEdge);
}

// The two copies are made only when the effect is the routine's own.
void TOmbrix::DrawCurtains(TEffect own, TRoutine step) {
    (this->*step)();
    if (FEffect != own || FinalFrameDrawn()) return;
    CopyFromImage(FFrameRect, FFrameRect);
    CopyFromImage(FCurtainRect, FCurtainRect);
}

void TOmbrix::DrawSideCurtain() {
    DrawCurtains(TEffect::SideCurtainRoll, &TOmbrix::MoveSideCurtains);
}
void TOmbrix::DrawVertCurtain() {
    DrawCurtains(TEffect::VertCurtainRoll, &TOmbrix::MoveVertCurtains);
}

// Step routines: advance FProgress by the rate and compute the frame for the progress before
// the change; once past the end, draw the final frame and finish. The drawing routines do not
// copy that frame again.

bool TOmbrix::FinalFrameDrawn() const {
    // Cleared as each tick's drawing routine starts; FinishEffect sets it.
    return FFinalFrameDrawn;
}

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
    Advance(Rate());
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
    Advance(-Rate());
}

namespace {

int16_t& Side(TRect& r, TOmbrix::TEdge edge) {
    switch (edge) {
    case TOmbrix::TEdge::Left:
        return r.Left;
    case TOmbrix::TEdge::Top:
        return r.Top;
    case TOmbrix::TEdge::Right:
        return r.Right;
    default:
        return r.Bottom;
    }
}

TOmbrix::TEdge Opposite(TOmbrix::TEdge edge) {
    switch (edge) {
    case TOmbrix::TEdge::Left:
        return TOmbrix::TEdge::Right;
    case TOmbrix::TEdge::Top:
        return TOmbrix::TEdge::Bottom;
    case TOmbrix::TEdge::Right:
        return TOmbrix::TEdge::Left;
    default:
        return TOmbrix::TEdge::Top;
    }
}

bool Horizontal(TOmbrix::TEdge edge) {
    return edge == TOmbrix::TEdge::Left || edge == TOmbrix::TEdge::Right;
}

void SetSide(TRect& r, TOmbrix::TEdge edge, int value) {
    Side(r, edge) = static_cast<int16_t>(value);
}

} // namespace

void TOmbrix::SpanAcross(TRect& r, TAxis axis) const {
    if (axis == TAxis::Horizontal) {
        r.Top = 0;
        r.Bottom = static_cast<int16_t>(PictureHeight());
    } else {
        r.Left = 0;
        r.Right = static_cast<int16_t>(PictureWidth());
    }
}

void TOmbrix::Advance(int by) {
    FProgress = static_cast<int16_t>(FProgress + by);
}

// One edge moves from its opposite across the picture; Right and Bottom move away from the
// origin, Left and Top towards it. The fixed edges are set by the first call only.
void TOmbrix::MoveEdge(TEdge edge) {
    const TAxis axis = Horizontal(edge) ? TAxis::Horizontal : TAxis::Vertical;
    const int extent = axis == TAxis::Horizontal ? PictureWidth() : PictureHeight();
    const bool away = edge == TEdge::Right || edge == TEdge::Bottom;
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 0;
        SetSide(FFrameRect, Opposite(edge), away ? 0 : extent);
        SpanAcross(FFrameRect, axis);
    }
    if (FProgress > 100) {
        SetSide(FFrameRect, edge, away ? extent : 0);
        FinalFrame();
        return;
    }
    const int reach = FProgress * extent / 100;
    SetSide(FFrameRect, edge, away ? reach : extent - reach);
    Advance(Rate());
}

void TOmbrix::MoveRightEdge() {
    MoveEdge(TEdge::Right);
}
void TOmbrix::MoveLeftEdge() {
    MoveEdge(TEdge::Left);
}
void TOmbrix::MoveTopEdge() {
    MoveEdge(TEdge::Top);
}
void TOmbrix::MoveBottomEdge() {
    MoveEdge(TEdge::Bottom);
}

// The first curtain grows from the near side, the second from the component's far side by as
// much. The percentage applies to half the picture, rounded down: an odd middle column (or row)
// waits for the final frame.
void TOmbrix::MoveCurtains(TAxis axis) {
    const bool horizontal = axis == TAxis::Horizontal;
    const TEdge nearSide = horizontal ? TEdge::Left : TEdge::Top;
    const TEdge farSide = Opposite(nearSide);
    const int extent = horizontal ? PictureWidth() : PictureHeight();
    const int own = horizontal ? Width() : Height();
    if (FFirstFrame) {
        FFirstFrame = false;
        FProgress = 0;
        SetSide(FFrameRect, nearSide, 0);
        SpanAcross(FFrameRect, axis);
        SetSide(FCurtainRect, farSide, own);
        SpanAcross(FCurtainRect, axis);
    }
    if (FProgress > 100) {
        SetSide(FFrameRect, farSide, extent);
        FinalFrame();
        return;
    }
    SetSide(FFrameRect, farSide, (extent / 2) * FProgress / 100);
    const int start = Side(FFrameRect, nearSide), length = Side(FFrameRect, farSide) - start;
    SetSide(FCurtainRect, nearSide, own - length + start);
    Advance(Rate());
}

void TOmbrix::MoveSideCurtains() {
    MoveCurtains(TAxis::Horizontal);
}
void TOmbrix::MoveVertCurtains() {
    MoveCurtains(TAxis::Vertical);
}

} // namespace ombrix
