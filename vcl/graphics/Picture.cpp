#include "vcl/graphics/Picture.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"

#include <map>

namespace vcl {

namespace {

std::map<std::string, TPicture::TGraphicFactory>& Formats() {
    static std::map<std::string, TPicture::TGraphicFactory> formats = {
        {"bmp", [] { return std::make_unique<TBitmap>(); }},
        {"ico", [] { return std::make_unique<TIcon>(); }},
    };
    return formats;
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

TBitmap* TPicture::Bitmap() const {
    return dynamic_cast<TBitmap*>(FGraphic.get());
}

TBitmap& TPicture::NewBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>(width, height);
    TBitmap& ref = *bitmap;
    SetGraphic(std::move(bitmap));
    return ref;
}

void TPicture::RegisterFileFormat(const std::string& extension, TGraphicFactory factory) {
    Formats()[LowerCase(extension)] = std::move(factory);
}

std::unique_ptr<TGraphic> TPicture::CreateForExtension(const std::string& extension) {
    auto it = Formats().find(LowerCase(extension));
    if (it == Formats().end()) return nullptr;
    return it->second();
}

void TPicture::LoadFromFile(const std::string& fileName) {
    std::string ext;
    auto dot = fileName.find_last_of('.');
    auto slash = fileName.find_last_of('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        ext = fileName.substr(dot + 1);
    std::unique_ptr<TGraphic> graphic = CreateForExtension(ext);
    if (!graphic) throw EInvalidGraphic::UnknownExtension(ext);
    // Loaded into a new graphic first, so a failure leaves the current one in place.
    graphic->LoadFromFile(fileName);
    SetGraphic(std::move(graphic));
}

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

} // namespace vcl
