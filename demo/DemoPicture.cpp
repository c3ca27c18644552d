/*
 * Turns icons into bitmaps and leaves other kinds of picture as their loader gives them.
 * LoadDemoPicture chooses by the file name's extension, LoadDemoBitmap by the graphic that was
 * really loaded.
 */
#include "demo/DemoPicture.h"

#include "effects/Ombrix.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Picture.h"

#include <memory>

void LoadDemoPicture(ombrix::TOmbrix& ombrix, const std::string& fileName) {
    const auto dot = fileName.find_last_of('.');
    const auto slash = fileName.find_last_of('/');
    // A dot counts only after the last slash: "a.b/pic" has no extension, "a/pic.ico" gives "ico".
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::unique_ptr<vcl::TGraphic> kind =
        vcl::TPicture::CreateForExtension(extension ? fileName.substr(dot + 1) : std::string());
    auto* icon = dynamic_cast<vcl::TIcon*>(kind.get());
    if (!icon) {
        ombrix.LoadPicture(fileName);
        return;
    }
    // Loading and converting come before the component is touched, so a failure here leaves its
    // picture alone.
    icon->LoadFromFile(fileName);
    vcl::TBitmap bitmap;
    bitmap.LoadFromImage(icon->Image());
    ombrix.LoadPicture(bitmap);
}

vcl::TBitmap& LoadDemoBitmap(const std::string& fileName, vcl::TPicture& picture) {
    picture.LoadFromFile(fileName);
    if (auto* icon = dynamic_cast<vcl::TIcon*>(picture.Graphic())) {
        auto bitmap = std::make_unique<vcl::TBitmap>();
        bitmap->LoadFromImage(icon->Image());
        // The bitmap is filled before this, because the icon belongs to picture and is replaced
        // here.
        picture.SetGraphic(std::move(bitmap));
    }
    if (!picture.Bitmap()) throw vcl::EInvalidGraphic("Picture " + fileName + " is not a bitmap");
    return *picture.Bitmap();
}
