/*
 * Prepares the two still images a transition runs between: the picture itself, and what was on
 * show before it, which is the background colour with the earlier picture, if there is one, drawn
 * over it. Both have the picture's size. From and To hand them out as views without copying,
 * swapped for the Hide family, so the scene must outlive the views.
 */
#include "demo/recorder/EffectScene.h"

#include "demo/DemoPicture.h"
#include "transitions/Effect.h"
#include "vcl/core/Exceptions.h"
#include "vcl/forms/Form.h"

#include <algorithm>

using namespace vcl;
namespace tr = ombrix::transitions;

namespace {

tr::TConstPixelView ViewOf(TBitmap& bitmap) {
    const TPixelView v = bitmap.View();
    return tr::TConstPixelView(reinterpret_cast<const uint8_t*>(v.Pixels), v.Width, v.Height,
                               v.Stride * static_cast<int>(sizeof(TPixel)));
}

} // namespace

TEffectScene::TEffectScene(const std::string& picture, const std::string& before,
                           unsigned background) {
    FPicture = &LoadDemoBitmap(picture, FPictureFile);
    // Local, unlike FPictureFile, because the earlier picture is drawn into FShown here and not
    // needed afterwards.
    TPicture beforeFile;
    TBitmap* shown = before.empty() ? nullptr : &LoadDemoBitmap(before, beforeFile);
    // The recorder's window holds both pictures; past the largest surface it would show only
    // part of them.
    const int windowWidth = std::max(Width(), shown ? shown->Width() : 0);
    const int windowHeight = std::max(Height(), shown ? shown->Height() : 0);
    // Widened before multiplying, as 50000 x 50000 would overflow a 32-bit int.
    if (static_cast<long long>(windowWidth) * windowHeight > TCustomForm::MaxSurfacePixels)
        throw Exception("The pictures need a window of " + std::to_string(windowWidth) + " x " +
                        std::to_string(windowHeight) + " pixels; at most " +
                        std::to_string(TCustomForm::MaxSurfacePixels) +
                        " (8192 x 8192) can be recorded");
    FShown.SetSize(Width(), Height());
    TCanvas& canvas = FShown.Canvas();
    // Swaps red and blue, since TColor keeps red in the low byte: FF8000 becomes 0080FF.
    canvas.Brush().Color = static_cast<TColor>(((background & 0xFF) << 16) | (background & 0xFF00) |
                                               ((background >> 16) & 0xFF));
    canvas.FillRect(TRect(0, 0, Width(), Height()));
    if (!shown) return;
    // Drawn unscaled at the top left, so a smaller earlier picture leaves background to its right
    // and below.
    const TRect whole(0, 0, shown->Width(), shown->Height());
    if (shown->HasAlpha())
        canvas.BlendRect(whole, shown->Canvas(), whole);
    else
        canvas.CopyRect(whole, shown->Canvas(), whole);
}

// A Hide effect starts on the picture and takes it off; the others start on what was shown.
tr::TConstPixelView TEffectScene::From(ombrix::TEffect effect) {
    return tr::FamilyOf(effect) == tr::TFamily::Hide ? ViewOf(*FPicture) : ViewOf(FShown);
}

tr::TConstPixelView TEffectScene::To(ombrix::TEffect effect) {
    return tr::FamilyOf(effect) == tr::TFamily::Hide ? ViewOf(FShown) : ViewOf(*FPicture);
}
