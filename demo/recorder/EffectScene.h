#pragma once
// What one recorded transition goes between, both of the picture's size: the picture, and what
// the component's place showed before it came, the background colour with the --before picture
// (when given) at its top-left corner as the effect None shows it, composited by its alpha. A
// Hide effect goes from the picture to what was shown and ends there; every other effect goes
// from what was shown to the picture.

#include "effects/Effect.h"
#include "transitions/PixelView.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

#include <string>

class TEffectScene {
public:
    // Reads the pictures (failures name the file and the reason); raises when the two need a
    // window larger than the recorder's forms can have.
    TEffectScene(const std::string& picture, const std::string& before, unsigned background);

    int Width() const { return FPicture->Width(); }
    int Height() const { return FPicture->Height(); }
    bool PictureHasAlpha() const { return FPicture->HasAlpha(); }

    ombrix::transitions::TConstPixelView From(ombrix::TEffect effect);
    ombrix::transitions::TConstPixelView To(ombrix::TEffect effect);

private:
    vcl::TPicture FPictureFile;
    vcl::TBitmap* FPicture = nullptr;
    vcl::TBitmap FShown;
};
