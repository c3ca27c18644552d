/*
 * Checks picture files cheaply and loads them on demand into two reusable frames. CheckFile needs
 * no object, so it can run over a list of names before a show is built. Fitted picks a slot by
 * whether the index is even or odd and calls Load only when that slot holds another picture; Load
 * then fits the image into the slot's frame.
 */
#include "demo/recorder/ShowPictures.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"
#include "vcl/graphics/Picture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace vcl;

namespace {

// The first bytes of each format the readers take, by extension.
struct TSignature {
    const char* Extension;
    const char* Bytes;
    // Kept apart from Bytes because a signature may contain zero bytes, where strlen would stop
    // short.
    size_t Size;
};
constexpr TSignature Signatures[] = {
    {"bmp", "BM", 2},           {"ico", "\0\0\1\0", 4},      {"png", "\x89PNG\r\n\x1a\n", 8},
    {"jpg", "\xFF\xD8\xFF", 3}, {"jpeg", "\xFF\xD8\xFF", 3}, {"gif", "GIF8", 4},
};

} // namespace

TShowPictures::TShowPictures(std::vector<std::string> files, int width, int height, TFitMode fit,
                             TPixel background)
    : FFiles(std::move(files)), FWidth(width), FHeight(height), FFit(fit),
      FBackground(background & 0x00FFFFFF) {}

void TShowPictures::CheckFile(const std::string& file) {
    auto refuse = [&](const std::string& reason) {
        throw Exception("Cannot read picture " + file + ": " + reason);
    };
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) refuse("there is no such file");
    if (std::filesystem::is_directory(file, ec)) refuse("it is a folder");
    std::string extension = std::filesystem::path(file).extension().string();
    extension = LowerCase(extension.empty() ? extension : extension.substr(1));
    if (!TPicture::CreateForExtension(extension))
        refuse(extension.empty() ? "its name has no extension that tells its format"
                                 : "no picture format has the extension ." + extension);
    std::ifstream in(file, std::ios::binary);
    if (!in) refuse("it cannot be opened");
    // Eight bytes cover the longest signature in the table; a longer one would need a larger
    // buffer.
    char head[8] = {};
    const size_t got = static_cast<size_t>(in.read(head, sizeof head).gcount());
    if (got == 0) refuse("it is empty");
    // A format without an entry in the table passes on its extension alone.
    for (const TSignature& s : Signatures)
        if (extension == s.Extension && (got < s.Size || std::memcmp(head, s.Bytes, s.Size) != 0))
            refuse("it is not a " + UpperCase(extension) + " file");
}

TPixelView TShowPictures::Fitted(int i) {
    // Neighbours i and i + 1 fall into different slots, so both ends of a transition are held
    // together; picture 2 then replaces picture 0.
    TSlot& slot = FSlots[i % 2];
    if (slot.Picture != i) {
        // Marked empty before loading: if Load throws, the slot cannot pass for the picture it
        // held before.
        slot.Picture = -1;
        if (slot.Frame.Width() != FWidth || slot.Frame.Height() != FHeight)
            slot.Frame.SetSize(FWidth, FHeight);
        Load(FFiles.at(static_cast<size_t>(i)), slot.Frame);
        slot.Picture = i;
    }
    return slot.Frame.View();
}

void TShowPictures::Load(const std::string& file, TBitmap& frame) {
    TPicture picture;
    picture.LoadFromFile(file);
    if (TBitmap* bitmap = picture.Bitmap()) {
        FitPicture(bitmap->View(), bitmap->HasAlpha(), FBackground, FFit, frame.View());
        return;
    }
    // Another kind of graphic (an icon) draws itself, with its transparency, over the
    // background first.
    TBitmap drawn(picture.Width(), picture.Height());
    for (int y = 0; y < drawn.Height(); ++y)
        std::fill(drawn.ScanLine(y), drawn.ScanLine(y) + drawn.Width(), FBackground);
    picture.Graphic()->DrawOn(drawn.Canvas(), TRect(0, 0, drawn.Width(), drawn.Height()));
    // Alpha is passed as false because the transparency was already resolved against the
    // background above.
    FitPicture(drawn.View(), false, FBackground, FFit, frame.View());
}
