#pragma once
// TOmbrix: a paint box that brings a bitmap picture onto the screen, or takes it off, through
// one of the animated transitions of TEffect, one frame per tick of its own timer. The frames
// are the transition engine's: its twenty-one effects play by the engine's step model (the
// rate read afresh at every tick), their copies drawn straight on the form's surface, which is
// shown only after the tick; any effect added to the engine's list after them is rendered by
// the engine at each tick's progress. It keeps three hidden images on the parent control:
// "Image" holds the picture, "BGImage" the snapshot of the screen under the component, and
// "TempImage" the frame buffer of the effects the engine renders. Under reduced motion
// (ReducedMotion) an effect that moves plays as a short crossfade or a cut.

#include "effects/Effect.h"
#include "transitions/MotionReduction.h"
#include "transitions/Stepper.h"
#include "vcl/controls/PaintBox.h"
#include "vcl/graphics/Graphic.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vcl {
class TImage;
class TPicture;
class TTimer;
class TWinControl;
} // namespace vcl

namespace ombrix {

namespace transitions {
class TEffectModel;
class TTransition;
} // namespace transitions

// What TOmbrix plays in place of an effect that moves or scales the pictures (every effect but
// None, the fades and the dissolve): see TOmbrix::ReducedMotion.
enum TReducedMotion : uint8_t { rmFollowDesktop, rmOff, rmCrossfade, rmCut };

class TOmbrix : public vcl::TPaintBox {
public:
    static constexpr TEffect DefaultEffect = TEffect::None;
    static constexpr int DefaultEffectRate = 5;
    static constexpr int DefaultEffectDelay = 5;
    // The ranges of EffectRate and EffectDelay; values outside are stored as written and
    // clamped where they are used.
    static constexpr int MaxEffectRate = 100;
    static constexpr int MaxEffectDelay = 6000;
    static constexpr TReducedMotion DefaultReducedMotion = rmFollowDesktop;
    static constexpr std::array<std::string_view, 4> ReducedMotionNames{"rmFollowDesktop", "rmOff",
                                                                        "rmCrossfade", "rmCut"};

    // 105 x 105, Effect None, EffectRate 5, EffectDelay 5; no images and no timer yet.
    explicit TOmbrix(vcl::TComponent* AOwner);
    ~TOmbrix() override;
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
    // Reduced motion, read by Execute for the transition it starts. rmFollowDesktop (the
    // default): while the screen says that the desktop asks for it (Screen->ReducedMotion()),
    // an effect that moves plays as a short Crossfade, of at most ShortCrossfadeFrames ticks at
    // EffectDelay's period; otherwise as asked. rmOff: always as asked (a program that opts
    // out). rmCrossfade, rmCut: always the short crossfade, or a cut at the first tick (a
    // program's own setting). Either ends as the effect asked for ends: the whole picture, or
    // after a Hide effect what the parent paints.
    TReducedMotion ReducedMotion() const { return FReducedMotion; }
    void SetReducedMotion(TReducedMotion value) { FReducedMotion = value; }
    // What the transition playing (or the last one) makes of a moving effect: Off, Crossfade
    // or Cut, as Execute found ReducedMotion and the screen.
    transitions::TMotionReduction MotionReduction() const { return FReduction; }

    // Fired after the idle paint has drawn the picture; separate from the paint box's own
    // OnPaint, which only the standard painting (no picture, or designing) fires.
    vcl::TNotifyEvent OnPaint;
    // Fired after each tick of a transition has drawn its frame on the form's surface (the
    // moment to take it from there; Busy() is false after the last), and after Stop's.
    vcl::TNotifyEvent OnFrame;

    // Loads a picture file into Image (the kind by extension); neither resizes nor repaints.
    // Failures of the loader reach the caller and leave the previous picture in place.
    // Without a parent: "Control '%s' has no parent window".
    void LoadPicture(std::string fileName);
    // Copies a graphic already in memory into Image as LoadPicture(fileName) does with a
    // file's, scaling included. The transitions draw on bitmaps: the first tick of another kind
    // raises the platform's "Can only modify an image if it contains a bitmap".
    void LoadPicture(const vcl::TGraphic& graphic);
    // The picture LoadPicture loaded, which the program may change before Execute (scale it,
    // or put another in its place). Without a parent: as LoadPicture.
    vcl::TPicture& Picture();
    // Sizes the component to the picture, snapshots the screen under it and starts the timer.
    // Does nothing when EffectDelay is 0 or less. When no timer can be had the error reaches
    // the caller after the component has gone back to idle.
    void Execute();
    // Ends a running transition at once on its last frame, as its last tick would draw it (the
    // whole picture; after a Hide effect what the parent paints), then fires OnFrame. Nothing
    // happens while the component is idle.
    void Stop();
    bool Busy() const { return FBusy; }

    // The state of the transition, read-only: the frame rectangle, the second curtain and the
    // progress in percent as the last tick left them.
    vcl::TRect FrameRect() const;
    vcl::TRect CurtainRect() const;
    int Progress() const { return FStepper.Progress(); }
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

    // The component's own effects: one step of the step model, its copies drawn in order.
    void DrawStep(const transitions::TStep& step);
    // Any other effect of the engine's list: the frame at the progress the ticks have reached
    // (or the last one) rendered into TempImage, and what changed copied to the screen.
    void DrawRendered(bool last);
    bool NeedTransition(int rate);
    double RenderedProgress() const;
    void AdvanceRendered(int rate);
    // The transition's last step as the effect asked for draws it (TStepper::Last).
    void DrawLast();
    // Reduced motion: whether the effect plays reduced, and as the crossfade; the model and
    // the rate the engine renders the effect with.
    bool Reduced() const;
    bool Crossfading() const;
    const transitions::TEffectModel& PlayedModel() const;
    int PlayedRate() const;

    TEffect FEffect = DefaultEffect;
    int FEffectRate = DefaultEffectRate;   // as written
    int FEffectDelay = DefaultEffectDelay; // as written
    TReducedMotion FReducedMotion = DefaultReducedMotion;
    transitions::TMotionReduction FReduction = transitions::TMotionReduction::Off;
    vcl::TImage* FImage = nullptr;
    vcl::TImage* FBGImage = nullptr;
    vcl::TImage* FTempImage = nullptr;
    vcl::TTimer* FTimer = nullptr;
    std::unique_ptr<vcl::TGraphic> FDetachedPicture; // the picture while between parents
    bool FBusy = false;
    // The step model's state: whether the next tick begins a transition, the progress, the
    // frame rectangle and the second curtain.
    transitions::TStepper FStepper{0, 0};
    // A rendered effect's transition (kept while the effect and size stay), the rate its
    // frames are counted at, the frame reached (-1: the next tick begins) and whether the
    // screen lost the last frame to a repaint.
    std::unique_ptr<transitions::TTransition> FTransition;
    int FRenderedRate = 0;
    int FRenderedFrame = -1;
    bool FFrameLost = false;
};

} // namespace ombrix
