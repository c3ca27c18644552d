#pragma once
// TImage: a graphic control that shows a picture; its canvas draws into the picture's bitmap.

#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Picture.h"

namespace vcl {

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    const char* ClassName() const override { return "TImage"; }

    TPicture& Picture() { return FPicture; }
    // The canvas of the picture's bitmap; an image without a picture first gets a blank bitmap
    // of its own size. Raises "Can only modify an image if it contains a bitmap" for other
    // kinds of picture.
    TCanvas& Canvas();

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);
    bool Center() const { return FCenter; }
    void SetCenter(bool v);

protected:
    void Paint() override;

private:
    void PictureChanged();

    TPicture FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FCenter = false;
};

} // namespace vcl
