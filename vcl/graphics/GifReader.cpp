#include "vcl/graphics/GifReader.h"

#include "vcl/core/Exceptions.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vcl {

namespace {

constexpr const char* Format = "GIF";

// The file's bytes as giflib reads them. A file whose image data is whole but that ends
// without the image's block terminator (and the trailer after it) is shown as viewers show it:
// a read of one byte at the very end, where giflib looks for the terminator, is given a
// terminator once. Anywhere else giflib takes it for what it is, a defect, and the file is
// refused as one that ends early.
struct TGifSource {
    const uint8_t* Data = nullptr;
    size_t Size = 0;
    size_t At = 0;
    bool EndedEarly = false;
    bool GaveTerminator = false;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<TGifSource*>(gif->UserData);
    const size_t want = count > 0 ? static_cast<size_t>(count) : 0;
    if (want == 1 && source->At == source->Size && !source->GaveTerminator) {
        source->GaveTerminator = source->EndedEarly = true;
        out[0] = 0;
        return 1;
    }
    const size_t got = std::min(want, source->Size - source->At);
    std::memcpy(out, source->Data + source->At, got);
    source->At += got;
    if (got < want) source->EndedEarly = true;
    return static_cast<int>(got);
}

class TGifFile {
public:
    TGifFile(TGifSource& source, const std::string& name) : FSource(source), FName(name) {
        int error = 0;
        FGif = DGifOpen(&source, ReadBytes, &error);
        // Throwing here skips the destructor, so DGifCloseFile never sees a null handle.
        if (!FGif) Fail(error);
    }
    ~TGifFile() {
        int error = 0;
        DGifCloseFile(FGif, &error);
    }
    TGifFile(const TGifFile&) = delete;
    TGifFile& operator=(const TGifFile&) = delete;

    GifFileType* operator->() const { return FGif; }
    void Check(int result) const {
        if (result != GIF_OK) Fail(FGif->Error);
    }
    [[noreturn]] void Fail(int error) const {
        // A short read takes precedence over giflib's own error code, since it is the underlying
        // cause.
        if (FSource.EndedEarly) RaiseBadImage(Format, FName, "the file ends early");
        const char* text = GifErrorString(error);
        RaiseBadImage(Format, FName, text ? text : "unknown error");
    }

private:
    // Both references must outlive this object; giflib also keeps the source's address as its
    // UserData.
    TGifSource& FSource;
    const std::string& FName;
    GifFileType* FGif = nullptr;
};

// The transparent index of a graphic control extension, or -1.
int TransparentIndex(const GifByteType* block) {
    // block[0] is the length of the data after it. A block of 4, 1, 0, 0, 7 has the transparency
    // bit set and gives index 7.
    if (!block || block[0] < 4 || !(block[1] & 0x01)) return -1;
    return block[4];
}

} // namespace

TDecodedImage DecodeGif(const uint8_t* data, size_t size, const std::string& name) {
    if (!data || size < 6 ||
        (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        RaiseBadImage(Format, name, "it is not a GIF file");
    TGifSource source{data, size};
    TGifFile gif(source, name);
    int transparent = -1;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        gif.Check(DGifGetRecordType(gif.operator->(), &record));
        if (record == TERMINATE_RECORD_TYPE) RaiseBadImage(Format, name, "it holds no image");
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            gif.Check(DGifGetExtension(gif.operator->(), &code, &block));
            // The control that comes last before the image is the one that applies to it.
            if (code == GRAPHICS_EXT_FUNC_CODE) transparent = TransparentIndex(block);
            while (block)
                gif.Check(DGifGetExtensionNext(gif.operator->(), &block));
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) break;
    }
    gif.Check(DGifGetImageDesc(gif.operator->()));
    const GifImageDesc& desc = gif->Image;
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!colours || !colours->Colors) RaiseBadImage(Format, name, "it has no colour table");
    // The screen holds the image; an image that reaches past a screen the file states too
    // small widens it, as viewers show such files.
    const int64_t left = desc.Left, top = desc.Top, fw = desc.Width, fh = desc.Height;
    const int64_t width = std::max<int64_t>(gif->SWidth, left + fw);
    const int64_t height = std::max<int64_t>(gif->SHeight, top + fh);
    CheckImageSize(Format, name, static_cast<uint64_t>(width), static_cast<uint64_t>(height));

    TDecodedImage image;
    image.Width = static_cast<int>(width);
    image.Height = static_cast<int>(height);
    image.Pixels.assign(static_cast<size_t>(width) * height, 0); // uncovered: clear
    TPixel palette[256];
    for (int i = 0; i < 256; ++i) {
        if (i < colours->ColorCount) {
            const GifColorType& c = colours->Colors[i];
            palette[i] = 0xFF000000u | (c.Red << 16) | (c.Green << 8) | c.Blue;
        } else {
            palette[i] = 0xFF000000u; // an index past the table shows black
        }
    }
    if (transparent >= 0) palette[transparent] = 0;

    std::vector<GifPixelType> line(static_cast<size_t>(std::max<int64_t>(fw, 1)));
    // Interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th
    // from 2, every 2nd from 1.
    static constexpr int Starts[4] = {0, 4, 2, 1}, Steps[4] = {8, 8, 4, 2};
    const int passes = fw == 0 ? 0 : desc.Interlace ? 4 : 1;
    // Only the read that follows the last line may find the file's end (see TGifSource).
    if (source.EndedEarly) RaiseBadImage(Format, name, "the file ends early");
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? Starts[pass] : 0;
        const int step = desc.Interlace ? Steps[pass] : 1;
        for (int64_t y = start; y < fh; y += step) {
            gif.Check(DGifGetLine(gif.operator->(), line.data(), static_cast<int>(fw)));
            TPixel* row = image.Pixels.data() + static_cast<size_t>(top + y) * width + left;
            for (int64_t x = 0; x < fw; ++x)
                row[x] = palette[line[x]];
        }
    }
    image.HasAlpha = true;
    DropOpaqueAlpha(image);
    return image;
}

} // namespace vcl
