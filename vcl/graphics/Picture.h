#pragma once
// TPicture: holds one graphic of any registered kind; loading picks the kind by file extension.

#include "vcl/graphics/DecodedImage.h"
#include "vcl/graphics/Graphic.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vcl {

class TBitmap;

class TPicture : public TObject {
public:
    TPicture();
    ~TPicture() override;

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // The graphic as a bitmap, or nullptr when it holds something else or nothing.
    TBitmap* Bitmap() const;
    // Makes the picture hold a new blank bitmap of the given size and returns it.
    TBitmap& NewBitmap(int width, int height);

    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Raises "Cannot open file %s", "Unknown picture file extension (.%s)" or the format's
    // error; a failed load leaves the previous picture in place. Registered from the start:
    // .bmp and .ico, and .png, .jpg, .jpeg and .gif, which are read into a bitmap.
    void LoadFromFile(const std::string& fileName);

    // Registers a picture kind for a file extension (without the dot, any case).
    using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
    static void RegisterFileFormat(const std::string& extension, TGraphicFactory factory);
    // Registers a file format that a reader decodes into a bitmap; the reader is given the
    // file's bytes and its name for its error texts.
    using TImageDecoder =
        std::function<TDecodedImage(const uint8_t* data, size_t size, const std::string& name)>;
    static void RegisterBitmapFormat(const std::string& extension, TImageDecoder decoder);
    static std::unique_ptr<TGraphic> CreateForExtension(const std::string& extension);

    TNotifyEvent OnChange;

private:
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
};

} // namespace vcl
