/*
 * Maps file extensions to formats and uses that table to turn a file into the one graphic a
 * picture owns. A load looks up the extension, then either decodes the bytes into a bitmap or has
 * a factory make a graphic that loads itself. Both paths end in SetGraphic, which hooks the new
 * graphic's change event so that later edits reach the picture's own OnChange.
 */
#include "vcl/graphics/Picture.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/GifReader.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/JpegReader.h"
#include "vcl/graphics/PngReader.h"

#include <map>

namespace vcl {

namespace {

// A registered format: a kind of graphic that loads itself, or a reader into a bitmap.
struct TFormat {
    // Users of an entry test Decoder first and call Factory only when it is empty.
    TPicture::TGraphicFactory Factory;
    TPicture::TImageDecoder Decoder;
};

std::map<std::string, TFormat>& Formats() {
    // Built on the first call, so a registration made during static initialisation elsewhere still
    // finds the built-in entries.
    static std::map<std::string, TFormat> formats = {
        {"bmp", {[] { return std::make_unique<TBitmap>(); }, nullptr}},
        {"ico", {[] { return std::make_unique<TIcon>(); }, nullptr}},
        {"png", {nullptr, DecodePng}},
        {"jpg", {nullptr, DecodeJpeg}},
        {"jpeg", {nullptr, DecodeJpeg}},
        {"gif", {nullptr, DecodeGif}},
    };
    return formats;
}

const TFormat* FindFormat(const std::string& extension) {
    auto it = Formats().find(LowerCase(extension));
    return it == Formats().end() ? nullptr : &it->second;
}

} // namespace

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    // Null is accepted and empties the picture; listeners are told either way.
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

TBitmap* TPicture::Bitmap() const {
    return dynamic_cast<TBitmap*>(FGraphic.get());
}

TBitmap& TPicture::NewBitmap(int width, int height) {
    auto bitmap = std::make_unique<TBitmap>(width, height);
    // Taken before the move, which leaves bitmap null; the object itself stays where it is on the
    // heap.
    TBitmap& ref = *bitmap;
    SetGraphic(std::move(bitmap));
    return ref;
}

void TPicture::RegisterFileFormat(const std::string& extension, TGraphicFactory factory) {
    // Replaces an entry already there, even a built-in one.
    Formats()[LowerCase(extension)] = TFormat{std::move(factory), nullptr};
}

void TPicture::RegisterBitmapFormat(const std::string& extension, TImageDecoder decoder) {
    Formats()[LowerCase(extension)] = TFormat{nullptr, std::move(decoder)};
}

std::unique_ptr<TGraphic> TPicture::CreateForExtension(const std::string& extension) {
    const TFormat* format = FindFormat(extension);
    if (!format) return nullptr;
    if (format->Decoder) return std::make_unique<TBitmap>();
    return format->Factory();
}

void TPicture::LoadFromFile(const std::string& fileName) {
    std::string ext;
    auto dot = fileName.find_last_of('.');
    auto slash = fileName.find_last_of('/');
    // A dot in a directory name does not count: "a.b/c" gives an empty extension, "a.b/c.PNG"
    // gives "PNG".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        ext = fileName.substr(dot + 1);
    const TFormat* format = FindFormat(ext);
    if (!format) throw EInvalidGraphic::UnknownExtension(ext);
    // Loaded into a new graphic first, so a failure leaves the current one in place.
    if (format->Decoder) {
        const std::vector<uint8_t> bytes = ReadFileBytes(fileName);
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromImage(format->Decoder(bytes.data(), bytes.size(), fileName));
        SetGraphic(std::move(bitmap));
        return;
    }
    std::unique_ptr<TGraphic> graphic = format->Factory();
    graphic->LoadFromFile(fileName);
    SetGraphic(std::move(graphic));
}

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

} // namespace vcl
