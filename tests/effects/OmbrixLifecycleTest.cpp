// The hidden images and the timer: how they come into being, the component on a parent that
// holds another one, without a parent or never loaded, and the failures that reach the caller.

#include "OmbrixFixture.h"

#include "support/ThrowsWithText.h"
#include "vcl/core/Exceptions.h"

namespace ombrix::testing {
namespace {

using vcl::TRect;

TEST_F(OmbrixFixture, LoadedMakesThreeHiddenImagesOnTheParentAndADisabledTimer) {
    const char* names[] = {"Image", "TempImage", "BGImage"};
    ASSERT_EQ(panel->ComponentCount(), 3);
    // The images are fetched by index, not by name, because the index follows the order in which
    // they were made.
    for (int i = 0; i < 3; ++i) {
        auto* image = dynamic_cast<vcl::TImage*>(panel->Components(i));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Name(), names[i]) << "made in this order";
        EXPECT_EQ(image->Owner(), panel);
        EXPECT_EQ(image->Parent(), panel);
        EXPECT_TRUE(image->AutoSize());
        EXPECT_FALSE(image->Stretch());
        EXPECT_TRUE(image->Center());
        EXPECT_TRUE(image->Enabled());
        EXPECT_FALSE(image->Visible());
        EXPECT_EQ(image->BoundsRect(), ombrix->BoundsRect()) << names[i];
    }
    vcl::TTimer* timer = ombrix->Timer();
    ASSERT_NE(timer, nullptr);
    // The timer belongs to the component and not to the panel, which is why the panel counts three
    // components and not four.
    EXPECT_EQ(timer->Owner(), ombrix);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_FALSE(timer->Running());
    EXPECT_TRUE(static_cast<bool>(timer->OnTimer()));
    EXPECT_FALSE(ombrix->Busy());
    EXPECT_FALSE(ombrix->IsLoading());
    EXPECT_EQ(App->LiveTimerCount(), 0);
}

// Loading changes only the hidden image; the component keeps its 105 x 105 until Execute, which
// then gives its new bounds to all three images.
TEST_F(OmbrixFixture, ExecuteSizesTheComponentToThePictureAndSnapshotsTheScreen) {
    Load(60, 30);
    EXPECT_EQ(Hidden("Image")->Width(), 60) << "AutoSize";
    EXPECT_EQ(ombrix->Width(), 105) << "LoadPicture resized the component";
    Start(TEffect::ViewExplode, 5);
    EXPECT_EQ(ombrix->BoundsRect(), TRect(OmbrixX, OmbrixY, OmbrixX + 60, OmbrixY + 30));
    for (const char* name : {"Image", "TempImage", "BGImage"})
        EXPECT_EQ(Hidden(name)->BoundsRect(), ombrix->BoundsRect()) << name;
    vcl::TBitmap* snapshot = Hidden("BGImage")->Picture().Bitmap();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->Width(), 60);
    // The last pixel of the 60 x 30 snapshot. Nothing has been played yet, so the screen under the
    // component shows the panel's colour.
    EXPECT_EQ(snapshot->ScanLine(29)[59], BackgroundPixel());
    EXPECT_TRUE(ombrix->Busy());
}

// The second component is built by hand because MakeOmbrix calls Loaded itself and then needs a
// timer to count on, while here Loaded has to throw inside the check.
TEST_F(OmbrixFixture, ASecondOmbrixOnTheSameParentFailsWithTheDuplicateName) {
    auto* second = new TOmbrix(form);
    second->BeginLoading();
    second->SetName("Ombrix2");
    second->SetParent(panel);
    ASSERT_TRUE(ThrowsWithText<vcl::EComponentError>([&] { second->Loaded(); },
                                                     "A component named Image already exists"));
    EXPECT_EQ(panel->ComponentCount(), 3) << "a stray image was left on the parent";
    // The failed Loaded is not remembered as done: Execute needs the images too and runs into the
    // same kind of error.
    EXPECT_THROW(second->Execute(), vcl::EComponentError);

    // The first one is untouched, and another parent takes a second component.
    Load(20, 10);
    Start(TEffect::WipeUpRoll, 50);
    // At rate 50 the run takes ticks for 0, 50 and 100 percent and a closing one, 4 in all, just
    // as rate 5 gives 21 + 1 = 22.
    EXPECT_EQ(RunToEnd(), 4);
    vcl::TPanel* other = MakePanel("Panel2", 0, 0);
    // MakeOmbrix also hooks this timer into the fixture's one tick counter, so ticks of both
    // components would add up there. Nothing is played after this point.
    TOmbrix* third = MakeOmbrix("Ombrix3", other);
    EXPECT_EQ(other->ComponentCount(), 3);
    EXPECT_NE(third->Timer(), nullptr);
}

// Neither BeginLoading nor Loaded is called, as when a component is created in code. The images
// and the timer must then come from the first call that needs them, here LoadPicture.
TEST_F(OmbrixFixture, NeverLoadedOnAParentMakesItsPartsOnFirstUse) {
    vcl::TPanel* other = MakePanel("Panel2", 0, 0);
    auto* o = new TOmbrix(form);
    o->SetName("Ombrix2");
    o->SetParent(other);
    other->Invalidate();
    form->Update(); // a paint needs nothing made
    EXPECT_EQ(other->ComponentCount(), 0);
    EXPECT_EQ(o->Timer(), nullptr);

    o->LoadPicture(SavePicture(20, 10, FirstPicture));
    EXPECT_EQ(other->ComponentCount(), 3);
    ASSERT_NE(o->Timer(), nullptr);
    o->SetEffect(TEffect::WipeLeftRoll);
    o->SetEffectRate(50);
    o->Execute();
    EXPECT_TRUE(o->Busy());
    // RunToEnd watches only the fixture's own component, so this one is pumped here; the bound
    // turns a run that never ends into a failed check instead of a hang.
    for (int i = 0; i < 100 && o->Busy(); ++i)
        App->ProcessMessages();
    EXPECT_FALSE(o->Busy());
    EXPECT_EQ(o->FrameRect(), TRect(0, 0, 20, 10));
}

// With no Loaded and no LoadPicture, Execute itself has to make the parts and find something to
// play; an error in a tick would land in errors.
TEST_F(OmbrixFixture, NeverLoadedExecuteWithoutAPictureRunsOnABlankBitmap) {
    vcl::TPanel* other = MakePanel("Panel2", 0, 0);
    auto* o = new TOmbrix(form);
    o->SetParent(other);
    o->SetEffectRate(100);
    o->Execute();
    EXPECT_TRUE(o->Busy());
    for (int i = 0; i < 100 && o->Busy(); ++i)
        App->ProcessMessages();
    EXPECT_FALSE(o->Busy());
    EXPECT_TRUE(errors.empty());
}

TEST_F(OmbrixFixture, WithoutAParentLoadPictureAndExecuteRaiseAClearError) {
    auto* o = new TOmbrix(form);
    o->BeginLoading();
    o->SetName("Loose");
    // Loaded has no parent to put images on and must pass quietly; the error is due only when a
    // call really needs the parent.
    o->Loaded();
    const std::string path = SavePicture(20, 10, FirstPicture);
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two would have different types and could not share one braced list.
    for (auto call : {+[](TOmbrix*x, const std::string&p) { x->LoadPicture(p); },
                      +[](TOmbrix*x, const std::string&) { x->Execute(); }}) {
        EXPECT_TRUE(ThrowsWithText<vcl::EInvalidOperation>([&] { call(o, path); },
                                                           "Control 'Loose' has no parent window"));
    }
    EXPECT_FALSE(o->Busy());
    o->SetEffectDelay(0);
    EXPECT_NO_THROW(o->Execute()) << "a delay of 0 returns before anything is needed";
    EXPECT_NO_THROW(o->PaintControl());

    o->SetEffectDelay(5);
    o->SetParent(MakePanel("Panel2", 0, 0));
    // The earlier failures must not stick: once there is a parent, the same call makes the three
    // images and loads the file.
    EXPECT_NO_THROW(o->LoadPicture(path));
    EXPECT_EQ(o->Parent()->ComponentCount(), 3);
}

TEST_F(OmbrixFixture, AParentDestroyedDuringARunEndsItAndLeavesNoDanglingImages) {
    Load(40, 20);
    Start(TEffect::HideImplode, 5);
    TickTimes(2);
    // The form owns the component, so it outlives its parent, while the images are owned by the
    // panel and go with it. The pointer is cleared because it would otherwise dangle in the
    // fixture.
    delete panel;
    panel = nullptr;
    EXPECT_FALSE(ombrix->Busy());
    EXPECT_EQ(ombrix->Parent(), nullptr);
    // A second of virtual time would bring further ticks if the timer still ran; the count must
    // stay at the two played before the deletion.
    Idle();
    EXPECT_EQ(ticks, 2);
    EXPECT_THROW(ombrix->Execute(), vcl::EInvalidOperation);
    EXPECT_THROW(ombrix->LoadPicture("any.bmp"), vcl::EInvalidOperation);
    EXPECT_TRUE(errors.empty());
}

// A move takes the images along: the old parent frees them (its names are free again), the
// new one gets them with the picture, and a running transition ends.
TEST_F(OmbrixFixture, MovedToAnotherParentAndBackItKeepsItsPictureAndWorksOnBoth) {
    vcl::TPanel* other = MakePanel("Panel2", 0, 0);
    Load(40, 20);
    Start(TEffect::WipeRightRoll, 50);
    // One tick of the four leaves the transition under way, so the move has something to end.
    TickOnce();
    ombrix->SetParent(other);
    EXPECT_FALSE(ombrix->Busy());
    EXPECT_FALSE(ombrix->Timer()->Running());
    EXPECT_EQ(panel->ComponentCount(), 0);
    ASSERT_EQ(other->ComponentCount(), 3);
    vcl::TImage* moved = dynamic_cast<vcl::TImage*>(other->FindComponent("Image"));
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved->Picture().Bitmap(), nullptr) << "the picture was left behind";
    EXPECT_EQ(moved->Picture().Bitmap()->ScanLine(19)[39], PicturePixel(39, 19, FirstPicture));
    // The size is the one Execute gave the component before the move; the position is unchanged
    // but now relative to the new parent.
    EXPECT_EQ(moved->BoundsRect(), TRect(OmbrixX, OmbrixY, OmbrixX + 40, OmbrixY + 20));

    Start(TEffect::None, 50);
    EXPECT_EQ(RunToEnd(), 1);
    App->PresentAll();
    // Shown adds the first panel's offset and would read the wrong place now, so the position on
    // the form is asked of the component.
    const vcl::TPoint at = ombrix->FormOrigin();
    EXPECT_EQ(Screen->PixelAt(form->WindowId(), at.X + 39, at.Y + 19),
              PicturePixel(39, 19, FirstPicture));

    // Two rounds show that each move frees the names on the parent it leaves; an image left behind
    // would make the next return fail with a duplicate name.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ombrix->SetParent(panel);
        Load(30, 10, SecondPicture);
        Start(TEffect::HideImplode, 50);
        EXPECT_EQ(RunToEnd(), 4);
        ombrix->SetParent(other);
        // Nothing is loaded after this move, so the 30 x 10 frame at the end can only come from
        // the picture that was carried along.
        Start(TEffect::ViewExplode, 50);
        EXPECT_EQ(RunToEnd(), 4);
        EXPECT_EQ(ombrix->FrameRect(), TRect(0, 0, 30, 10));
        EXPECT_EQ(panel->ComponentCount(), 0);
        EXPECT_EQ(other->ComponentCount(), 3);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(OmbrixFixture, MovedOntoAParentThatHoldsAnotherItFailsThereAndWorksAgainBack) {
    vcl::TPanel* other = MakePanel("Panel2", 0, 0);
    TOmbrix* resident = MakeOmbrix("Ombrix2", other);
    Load(40, 20);
    // The move itself does not throw although the names are taken; the failure waits for the first
    // call that needs the images.
    ombrix->SetParent(other);
    EXPECT_EQ(other->ComponentCount(), 3) << "the resident's images only";
    ASSERT_TRUE(ThrowsWithText<vcl::EComponentError>([&] { ombrix->Execute(); },
                                                     "A component named Image already exists"));
    EXPECT_FALSE(ombrix->Busy());
    resident->LoadPicture(SavePicture(20, 10, SecondPicture));

    ombrix->SetParent(panel);
    // Hidden looks on the first panel, so this shows that the images were made anew there, and the
    // next check that the picture outlived the stay on the parent that refused them.
    ASSERT_NE(Hidden("Image"), nullptr);
    ASSERT_NE(Hidden("Image")->Picture().Bitmap(), nullptr) << "the picture was lost";
    Start(TEffect::WipeDownRoll, 50);
    EXPECT_EQ(RunToEnd(), 4);
    EXPECT_EQ(ombrix->FrameRect(), TRect(0, 0, 40, 20));
    // The resident still holds its own 20 pixel wide picture, not the 40 wide one of the visitor.
    EXPECT_EQ(dynamic_cast<vcl::TImage*>(other->FindComponent("Image"))->Width(), 20);
}

TEST_F(OmbrixFixture, LoadPictureFailuresReachTheCallerAndKeepThePreviousPicture) {
    Load(20, 10);
    const std::string missing = (dir / "missing.bmp").string();
    ASSERT_TRUE(ThrowsWithText<vcl::EFOpenError>([&] { ombrix->LoadPicture(missing); },
                                                 "Cannot open file " + missing));
    // No file of this name was written either, yet the error is about the extension: that is
    // judged before the file is opened.
    ASSERT_TRUE(ThrowsWithText<vcl::EInvalidGraphic>(
        [&] { ombrix->LoadPicture((dir / "picture.xyz").string()); },
        "Unknown picture file extension (.xyz)"));
    vcl::TBitmap* kept = Hidden("Image")->Picture().Bitmap();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Width(), 20);
    // Width and the last pixel together tell the earlier 20 x 10 picture from a blank one put in
    // its place.
    EXPECT_EQ(kept->ScanLine(9)[19], PicturePixel(19, 9, FirstPicture));
}

TEST_F(OmbrixFixture, LoadPictureFromAGraphicCopiesItAsAFileWouldBe) {
    vcl::TBitmap bitmap(30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            bitmap.ScanLine(y)[x] = PicturePixel(x, y, SecondPicture);
    ombrix->LoadPicture(bitmap);
    bitmap.ScanLine(0)[0] = 0; // a copy: the caller's graphic stays its own
    vcl::TBitmap* loaded = Hidden("Image")->Picture().Bitmap();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Hidden("Image")->Width(), 30);
    EXPECT_EQ(loaded->ScanLine(0)[0], PicturePixel(0, 0, SecondPicture));
    Start(TEffect::None, 5);
    EXPECT_EQ(RunToEnd(), 1);
    ExpectShown(
        30, 20, [](int x, int y) { return PicturePixel(x, y, SecondPicture); }, "loaded");
}

TEST_F(OmbrixFixture, NoTimerLeftInExecuteLeavesTheComponentIdle) {
    Load(20, 10);
    App->SetTimerLimit(0);
    // Execute is called directly here, so the error reaches the caller and not the application's
    // OnException handler.
    ASSERT_TRUE(ThrowsWithText<vcl::EOutOfResources>([&] { Start(TEffect::ViewExplode, 5); },
                                                     "Not enough timers available"));
    EXPECT_FALSE(ombrix->Busy());
    EXPECT_FALSE(ombrix->Timer()->Enabled());
    EXPECT_FALSE(ombrix->Timer()->Running());
    Idle();
    EXPECT_EQ(ticks, 0);

    // A limit of -1 lifts the restriction; the full 22 ticks show that the failed start left
    // nothing behind.
    App->SetTimerLimit(-1);
    Start(TEffect::ViewExplode, 5);
    EXPECT_EQ(RunToEnd(), 22);
}

TEST_F(OmbrixFixture, NoTimerLeftForANewPeriodEndsTheRunWithOneError) {
    Load(20, 10);
    Start(TEffect::ViewExplode, 5);
    TickTimes(2);
    App->SetTimerLimit(0);
    ombrix->SetEffectDelay(7); // the next tick restarts the timer with the new period
    // The counter goes up before the component's own handler runs, so this third tick counts
    // although restarting the timer fails in it. The error is raised under ProcessMessages, with
    // no caller to catch it, and so arrives in errors.
    TickOnce();
    EXPECT_FALSE(ombrix->Busy());
    Idle();
    EXPECT_EQ(ticks, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Not enough timers available");
}

// A picture kind of our own that is not a bitmap, so that the image refuses a canvas for it.
class TFakeMetafile : public vcl::TGraphic {
public:
    const char* ClassName() const override { return "TFakeMetafile"; }
    int Width() const override { return 30; }
    int Height() const override { return 20; }
    void DrawOn(vcl::TCanvas& canvas, const TRect& rect) override { canvas.FillRect(rect); }
    // Any bytes are accepted and ignored; only the change is announced, so loading succeeds and
    // the refusal can come later, when a canvas is wanted.
    void LoadFromBytes(const uint8_t*, size_t) override { Changed(); }
    std::vector<uint8_t> SaveToBytes() const override { return {}; }
    // The class has no state of its own, so a new object is a full copy.
    std::unique_ptr<vcl::TGraphic> Clone() const override {
        return std::make_unique<TFakeMetafile>();
    }
};

class OmbrixNotABitmap : public OmbrixFixture {
protected:
    void SetUp() override {
        // The base comes first, as it makes the form and the component that the tests use.
        OmbrixFixture::SetUp();
        vcl::TPicture::RegisterFileFormat("fakemeta",
                                          [] { return std::make_unique<TFakeMetafile>(); });
        const std::string path = (dir / "picture.fakemeta").string();
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // test loads it. Only its extension matters, since it selects the class registered above.
        std::ofstream(path) << "not a bitmap";
        fake = path;
    }
    std::string fake;
};

TEST_F(OmbrixNotABitmap, TheFirstRefusedTickEndsTheRunWithOneError) {
    ombrix->LoadPicture(fake);
    ASSERT_EQ(Hidden("Image")->Picture().Bitmap(), nullptr);
    // One component goes through the effects in turn without being reloaded, so each failed run
    // must also leave it ready to start again.
    for (int e = 0; e < EffectCount; ++e) {
        const auto effect = static_cast<TEffect>(e);
        if (effect == TEffect::HideImplode) continue; // refused in Execute already, below
        errors.clear();
        Start(effect, 5);
        // Execute accepts the picture; the refusal belongs to the first tick, which is why
        // RunToEnd returns 1 and the error is found in errors.
        ASSERT_TRUE(ombrix->Busy()) << EffectName(effect);
        EXPECT_EQ(RunToEnd(), 1) << EffectName(effect);
        Idle();
        EXPECT_EQ(ticks, 1) << EffectName(effect) << ": a tick came after the error";
        ASSERT_EQ(errors.size(), 1u) << EffectName(effect);
        EXPECT_EQ(errors[0], "Can only modify an image if it contains a bitmap");
        EXPECT_FALSE(ombrix->Timer()->Running());
    }
}

TEST_F(OmbrixNotABitmap, AGraphicOfAnotherKindIsRefusedAtTheFirstTickAsAFileIs) {
    // The argument is a temporary that is gone after this statement, so the ticks below work on
    // the component's own copy.
    ombrix->LoadPicture(TFakeMetafile());
    ASSERT_EQ(Hidden("Image")->Picture().Bitmap(), nullptr);
    Start(TEffect::ViewExplode, 5);
    EXPECT_EQ(RunToEnd(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Can only modify an image if it contains a bitmap");
}

TEST_F(OmbrixNotABitmap, ImplodeIsRefusedInExecuteBeforeItStarts) {
    ombrix->LoadPicture(fake);
    ombrix->SetEffect(TEffect::HideImplode);
    // Unlike the effects above, this one fails before the timer starts, so the exception comes
    // straight out of Execute and no run is left to end.
    EXPECT_THROW(ombrix->Execute(), vcl::EInvalidOperation);
    EXPECT_FALSE(ombrix->Busy());
    EXPECT_FALSE(ombrix->Timer()->Running());
}

TEST_F(OmbrixNotABitmap, TheIdlePaintDrawsNothingAndRaisesNothing) {
    int painted = 0;
    // The count starts before the bitmap is played, so the single call expected below covers that
    // run and the repaint together.
    ombrix->OnPaint = [&](vcl::TObject*) { ++painted; };
    Load(30, 20);
    // A real picture is shown first; otherwise the area would be teal anyway and the last check
    // could not tell whether the repaint had cleared it.
    Start(TEffect::None, 5);
    RunToEnd();
    ombrix->LoadPicture(fake);
    Repaint();
    App->ProcessMessages();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(painted, 1);
    ExpectShown(
        30, 20, [](int, int) { return BackgroundPixel(); }, "idle with a picture of another kind");
}

} // namespace
} // namespace ombrix::testing
