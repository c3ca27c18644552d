#include "effects/Ombrix.h"

#include "transitions/Effect.h"
#include "transitions/MotionReduction.h"
#include "transitions/Transition.h"
#include "vcl/app/Screen.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/WinControl.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ombrix {

using vcl::TCanvas;
using vcl::TRect;

namespace {

namespace tr = transitions;

TRect ToRect(const tr::TRect& r) {
    return TRect(r.Left, r.Top, r.Right, r.Bottom);
}

tr::TRect FromRect(const TRect& r) {
    return tr::TRect{r.Left, r.Top, r.Right, r.Bottom};
}

tr::TPixelView ViewOf(vcl::TBitmap& bitmap) {
    const vcl::TPixelView v = bitmap.View();
    return tr::TPixelView{reinterpret_cast<uint8_t*>(v.Pixels), v.Width, v.Height,
                          v.Stride * static_cast<int>(sizeof(vcl::TPixel))};
}

// The component's own twenty-one effects play by the step model; every other effect of the
// engine's list is rendered at its progress. A value outside the list plays as None.
bool Rendered(TEffect effect) {
    return tr::FamilyOf(effect) == tr::TFamily::None && effect != TEffect::None &&
           !tr::EffectName(effect).empty();
}

} // namespace

TOmbrix::TOmbrix(vcl::TComponent* AOwner) : vcl::TPaintBox(AOwner) {}

TOmbrix::~TOmbrix() = default;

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
    // snapshot and the frame buffer are made afresh by the next Execute.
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
        // After a move: the same picture, of which the idle paint shows FrameRect as before.
        FImage->Picture().SetGraphic(std::move(FDetachedPicture));
    else
        FStepper.SetFrameRect(transitions::TRect{Left(), Top(), Left(), Top()});
    if (!FTimer) {
        FTimer = new vcl::TTimer(this);
        // Disabled before the handler is set, so that making it never needs a platform timer.
        FTimer->SetEnabled(false);
        FTimer->SetOnTimer([this](vcl::TObject* sender) { TimerTick(sender); });
    }
    FStepper.Finish();
    FRenderedFrame = -1;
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
    // A bitmap keeps its size once made: the snapshot and the frame buffer would otherwise keep
    // the size of their first use and squeeze a larger component into it.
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
    switch (FReducedMotion) {
    case rmOff:
        FReduction = tr::TMotionReduction::Off;
        break;
    case rmCrossfade:
        FReduction = tr::TMotionReduction::Crossfade;
        break;
    case rmCut:
        FReduction = tr::TMotionReduction::Cut;
        break;
    default:
        FReduction = vcl::Screen && vcl::Screen->ReducedMotion() ? tr::TMotionReduction::Crossfade
                                                                 : tr::TMotionReduction::Off;
        break;
    }
    SetWidth(FImage->Width());
    SetHeight(FImage->Height());
    SetImageBounds();
    FitHiddenImages();
    TCanvas& background = FBGImage->Canvas();
    background.CopyRect(FBGImage->ClientRect(), Canvas(), ClientRect());
    if (Visible() && FEffect == TEffect::HideImplode) CopyFromImage(ClientRect(), WholePicture());
    if (!Visible()) return;
    // What a rendered effect needs is made here, so that its ticks allocate nothing.
    if ((Rendered(FEffect) || Crossfading()) && HasPicture() && FImage->Picture().Bitmap())
        NeedTransition(PlayedRate());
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
    if (OnFrame) OnFrame(this);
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
    if (Reduced() && !Crossfading()) {
        DrawLast(); // the cut
        return;
    }
    if (Rendered(FEffect) || Crossfading()) {
        DrawRendered(false);
        return;
    }
    // Every tick draws from the picture's canvas: a picture of another kind is refused here.
    ImageCanvas();
    FStepper.SetPictureSize(PictureWidth(), PictureHeight());
    FStepper.SetAreaSize(Width(), Height());
    DrawStep(FStepper.Tick(FEffect, Rate()));
}

void TOmbrix::Stop() {
    if (!FBusy) return;
    try {
        if (!FImage) {
            FinishEffect();
        } else if (!Visible()) {
            FinishEffect();
            Refresh();
        } else if (Rendered(FEffect) && !Reduced()) {
            DrawRendered(true);
        } else {
            DrawLast();
        }
    } catch (...) {
        FinishEffect();
        throw;
    }
    if (OnFrame) OnFrame(this);
}

void TOmbrix::FinishEffect() {
    if (FTimer) FTimer->SetEnabled(false);
    FBusy = false;
    FStepper.Finish();
    FRenderedFrame = -1;
}

void TOmbrix::Paint() {
    if (!Visible()) return;
    if (IsDesigning() || !HasPicture()) {
        if (FImage) SetImageBounds();
        vcl::TPaintBox::Paint();
        return;
    }
    if (FTimer->Enabled()) {
        // The parent has painted over the frame on the screen: a rendered effect's next frame
        // is copied whole.
        FFrameLost = true;
        return;
    }
    // The parent has just painted under the component: a picture with alpha goes over that.
    // A picture of another kind has no canvas to copy from; refusing it at every repaint
    // would flood the application with errors.
    const TRect frame = FrameRect();
    if (PictureHasAlpha())
        Canvas().BlendRect(frame, ImageCanvas(), frame);
    else if (FImage->Picture().Bitmap())
        CopyFromImage(frame, frame);
    if (OnPaint) OnPaint(this);
}

vcl::TRect TOmbrix::FrameRect() const {
    return ToRect(FStepper.FrameRect());
}

vcl::TRect TOmbrix::CurtainRect() const {
    return ToRect(FStepper.CurtainRect());
}

// The copies go straight on the form's surface, which is shown only after the tick, so that no
// partly drawn frame is ever seen: a copy from the picture, composited over the snapshot when
// the picture has alpha, or from the snapshot.
void TOmbrix::DrawStep(const tr::TStep& step) {
    for (const tr::TCopy& copy : step.CopyList()) {
        const TRect dest = ToRect(copy.Dest), source = ToRect(copy.SourceRect);
        if (copy.Source == tr::TSource::Snapshot)
            Canvas().CopyRect(dest, FBGImage->Canvas(), source);
        else
            CopyFromImage(dest, source);
    }
    // The timer is still enabled, so the component's own Paint draws nothing here and the
    // parent's painting covers its whole area.
    if (step.Repaint && Parent()) Parent()->Refresh();
    if (step.Final) FinishEffect();
}

bool TOmbrix::NeedTransition(int rate) {
    // The three pictures share the component's size, as Execute made them.
    const int w = PictureWidth(), h = PictureHeight();
    if (w != Width() || h != Height() || tr::CheckSize(w, h)) return false;
    FBGImage->Canvas();
    FTempImage->Canvas();
    vcl::TBitmap* snapshot = FBGImage->Picture().Bitmap();
    vcl::TBitmap* frame = FTempImage->Picture().Bitmap();
    if (!snapshot || !frame) return false;
    for (vcl::TBitmap* bitmap : {snapshot, frame})
        if (bitmap->Width() != w || bitmap->Height() != h) bitmap->SetSize(w, h);
    // Made again only for another effect, size or rate, so that a run like the one before
    // allocates nothing.
    const tr::TEffectModel& model = PlayedModel();
    if (!FTransition || &FTransition->Effect() != &model || FTransition->Width() != w ||
        FTransition->Height() != h || (rate > 0 && FTransition->Rate() != rate))
        FTransition = std::make_unique<tr::TTransition>(model, w, h, std::max(rate, 1));
    return true;
}

double TOmbrix::RenderedProgress() const {
    if (FRenderedRate == 0) return 0;
    const int frames = FTransition->Effect().FrameCount(FRenderedRate);
    return frames <= 1 ? 1.0 : std::min(1.0, static_cast<double>(FRenderedFrame) / (frames - 1));
}

// Each tick shows the frame reached, then moves on by the rate of that tick: at a steady rate
// frame k of the engine's transition at that rate; a rate changed half way goes on from the
// same progress in the frames of the new one.
void TOmbrix::AdvanceRendered(int rate) {
    if (rate == 0) return;
    if (FRenderedRate != 0 && rate != FRenderedRate) {
        const int frames = FTransition->Effect().FrameCount(rate);
        FRenderedFrame = static_cast<int>(std::floor(RenderedProgress() * (frames - 1) + 1e-9));
    }
    FRenderedRate = rate;
    ++FRenderedFrame;
}

void TOmbrix::DrawLast() {
    ImageCanvas(); // a picture of another kind is refused here, as at every tick
    FStepper.SetPictureSize(PictureWidth(), PictureHeight());
    FStepper.SetAreaSize(Width(), Height());
    DrawStep(FStepper.Last(FEffect));
}

bool TOmbrix::Reduced() const {
    return FReduction != tr::TMotionReduction::Off && tr::Moves(FEffect);
}

bool TOmbrix::Crossfading() const {
    return Reduced() && FReduction == tr::TMotionReduction::Crossfade;
}

const tr::TEffectModel& TOmbrix::PlayedModel() const {
    return tr::EffectModel(tr::ReducedEffect(FEffect, FReduction));
}

int TOmbrix::PlayedRate() const {
    return Reduced() ? tr::ShortCrossfadeRate(Rate()) : Rate();
}

void TOmbrix::DrawRendered(bool last) {
    ImageCanvas(); // a picture of another kind is refused here, as at every tick
    const int rate = PlayedRate();
    const bool first = FRenderedFrame < 0;
    const bool ready = first || !FTransition
                           ? NeedTransition(rate)
                           : FTransition->Width() == PictureWidth() &&
                                 FTransition->Height() == PictureHeight() &&
                                 Width() == PictureWidth() && Height() == PictureHeight();
    if (!ready) {
        // A picture no longer of the component's size shows at once, as with None; a reduced
        // effect ends as the effect asked for ends.
        if (Reduced())
            DrawLast();
        else
            DrawStep(FStepper.Tick(TEffect::None, rate));
        return;
    }
    if (first) {
        FRenderedFrame = 0;
        FRenderedRate = rate;
    }
    const double progress = last ? 1.0 : RenderedProgress();
    if (progress >= 1 && Reduced()) {
        DrawLast();
        return;
    }
    // A Hide effect's crossfade runs backwards, from the picture over the snapshot to the
    // snapshot, so that the picture is composited by its alpha as every other frame shows it.
    const bool backwards = tr::CrossfadesBackwards(FEffect, FReduction);
    FTransition->SetAlpha(PictureHasAlpha() ? tr::TAlpha::Composite : tr::TAlpha::Copy);
    vcl::TBitmap& frame = *FTempImage->Picture().Bitmap();
    const tr::TChangedRects& changes = FTransition->Render(
        backwards ? 1 - progress : progress, ViewOf(*FBGImage->Picture().Bitmap()),
        ViewOf(*FImage->Picture().Bitmap()), ViewOf(frame),
        first ? tr::TBuffer::Fresh : tr::TBuffer::Kept);
    TCanvas& buffer = FTempImage->Canvas();
    if (first || FFrameLost)
        Canvas().CopyRect(ClientRect(), buffer, ClientRect());
    else
        for (const tr::TRect& r : changes.Rects())
            Canvas().CopyRect(ToRect(r), buffer, ToRect(r));
    FFrameLost = false;
    if (progress < 1) {
        AdvanceRendered(rate);
        return;
    }
    // These effects bring the picture on: the idle component shows it whole.
    FStepper.SetFrameRect(FromRect(WholePicture()));
    FinishEffect();
}

} // namespace ombrix
