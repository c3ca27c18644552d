#pragma once
// TOmbrix: a paint box that brings a bitmap picture onto the screen, or takes it off, through
// one of the animated transitions of TEffect, one frame per tick of its own timer. It keeps
// three hidden images on the parent control: "Image" holds the picture, "BGImage" a snapshot of
// the screen under the component, and "TempImage" nothing: every frame is composed straight on
// the form's surface, which is shown only after the tick, writing each pixel once, and
// TempImage is made only for the name it takes on the parent.

#include "effects/Effect.h"
#include "vcl/controls/PaintBox.h"
#include "vcl/graphics/Graphic.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vcl {
class TImage;
class TPicture;
class TTimer;
class TWinControl;
} // namespace vcl

namespace ombrix {

class TOmbrix : public vcl::TPaintBox {
public:
    static constexpr TEffect DefaultEffect = TEffect::None;
    static constexpr int DefaultEffectRate = 5;
    static constexpr int DefaultEffectDelay = 5;
    // The ranges of EffectRate and EffectDelay; values outside are stored as written and
    // clamped where they are used.
    static constexpr int MaxEffectRate = 100;
    static constexpr int MaxEffectDelay = 6000;

    // 105 x 105, Effect None, EffectRate 5, EffectDelay 5; no images and no timer yet.
    explicit TOmbrix(vcl::TComponent* AOwner);
    const char* ClassName() const override { return "TOmbrix"; }

    // Creates the hidden images on the parent control, owned by it, and the timer. Raises
    // "A component named Image already exists" when the parent holds another TOmbrix. Without a
    // parent the images wait for the first LoadPicture or Execute.
    void Loaded() override;
    // Moving to another parent ends a running transition; the images are freed on the old
    // parent and made again on the new one, holding the same picture.
    void SetParent(vcl::TWinControl* parent) override;

    TEffect Effect() const { return FEffect; }
    void SetEffect(TEffect effect) { FEffect = effect; }
    // Percentage points per frame, 0..100; read afresh at every step.
    int EffectRate() const { return FEffectRate; }
    void SetEffectRate(int rate) { FEffectRate = rate; }
    // Frame period in units of 10 ms, 0..6000; 0 or less means no animation.
    int EffectDelay() const { return FEffectDelay; }
    void SetEffectDelay(int delay) { FEffectDelay = delay; }

    // Fired after the idle paint has drawn the picture; separate from the paint box's own
    // OnPaint, which only the standard painting (no picture, or designing) fires.
    vcl::TNotifyEvent OnPaint;

    // Loads a picture file into Image (the kind by extension); neither resizes nor repaints.
    // Failures of the loader reach the caller and leave the previous picture in place.
    // Without a parent: "Control '%s' has no parent window".
    void LoadPicture(std::string fileName);
    // Copies a graphic into Image as LoadPicture(fileName) does with a file's, scaling included.
    // The transitions draw on bitmaps: the first tick of another kind raises the platform's
    // "Can only modify an image if it contains a bitmap".
    void LoadPicture(const vcl::TGraphic& graphic);
    // The picture LoadPicture loaded, which the program may change before Execute (scale it,
    // or put another in its place). Without a parent: as LoadPicture.
    vcl::TPicture& Picture();
    // Sizes the component to the picture, snapshots the screen under it and starts the timer.
    // Does nothing when EffectDelay is 0 or less. When no timer can be had the error reaches
    // the caller after the component has gone back to idle.
    void Execute();
    bool Busy() const { return FBusy; }

    // The sides of a frame rectangle and the two directions in which the step routines move them.
    enum class TEdge : uint8_t { Left, Top, Right, Bottom };
    enum class TAxis : uint8_t { Horizontal, Vertical };

    // The state of the transition, read-only.
    vcl::TRect FrameRect() const { return FFrameRect; }
    vcl::TRect CurtainRect() const { return FCurtainRect; }
    int Progress() const { return FProgress; }
    vcl::TTimer* Timer() const { return FTimer; }

protected:
    // Not visible: nothing. Designing or no picture: the paint box's standard painting. While
    // a transition runs: nothing. Idle: the part of the picture in FrameRect, then OnPaint.
    void Paint() override;

private:
    static constexpr const char* HiddenImageNames[3] = {"Image", "TempImage", "BGImage"};
    void CreateHiddenImages();
    void NeedHiddenImages();
    void DropHiddenImages();
    static bool NamesTakenOn(const vcl::TWinControl& parent);
    void SetImageBounds();
    void FitHiddenImages();
    bool HasPicture() const;
    int Rate() const;
    uint16_t IntervalMs() const;
    int PictureWidth() const;
    int PictureHeight() const;
    vcl::TRect WholePicture() const;
    vcl::TCanvas& ImageCanvas();
    bool PictureHasAlpha() const;
    // Component [dest] from Image [source]; a picture with alpha is composited over the
    // snapshot.
    void CopyFromImage(const vcl::TRect& dest, const vcl::TRect& source);

    void TimerTick(vcl::TObject* Sender);
    void Tick();
    void FinishEffect();

    // The drawing routines, one per family of effects, and the step routines they call.
    using TRoutine = void (TOmbrix::*)();
    void DrawNone();
    void DrawHide();
    void DrawOverSnapshot(const vcl::TRect& frame);
    void DrawView();
    void DrawWipe(TEffect roll, TEffect stretch, TRoutine step, TRoutine oppositeStep);
    void DrawWipeRight();
    void DrawWipeLeft();
    void DrawWipeUp();
    void DrawWipeDown();
    void DrawCurtains(TEffect own, TRoutine step);
    void DrawSideCurtain();
    void DrawVertCurtain();

    void GrowFrame();
    void ShrinkFrame();
    void MoveEdge(TEdge edge);
    void MoveRightEdge();
    void MoveLeftEdge();
    void MoveTopEdge();
    void MoveBottomEdge();
    void MoveCurtains(TAxis axis);
    void MoveSideCurtains();
    void MoveVertCurtains();
    void SpanAcross(vcl::TRect& r, TAxis axis) const;
    void Advance(int by);
    void CentredFrame();
    void FinalFrame();
    bool FinalFrameDrawn() const;

    TEffect FEffect = DefaultEffect;
    int FEffectRate = DefaultEffectRate;   // as written
    int FEffectDelay = DefaultEffectDelay; // as written
    vcl::TImage* FImage = nullptr;
    vcl::TImage* FBGImage = nullptr;
    vcl::TImage* FTempImage = nullptr;
    vcl::TTimer* FTimer = nullptr;
    std::unique_ptr<vcl::TGraphic> FDetachedPicture; // the picture while between parents
    bool FFirstFrame = true;                         // the next step is the transition's first
    bool FFinalFrameDrawn = false; // this tick's step drew the last frame and finished
    bool FBusy = false;
    vcl::TRect FFrameRect;
    vcl::TRect FCurtainRect;
    int16_t FProgress = 0;
};

} // namespace ombrix
