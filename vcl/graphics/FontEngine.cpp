#include "vcl/graphics/FontEngine.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/SysUtils.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <filesystem>
#include <tuple>

namespace vcl {

namespace {

constexpr int DefaultHeight = -13; // what Height 0 means at 96 pixels per inch
constexpr int SystemCell = 16;     // the Windows System font is a 16-pixel raster font at 96
// Roboto Bold at a 14-pixel em measures the design's autosized captions within a pixel
// ("Effect Delay:" 81 for 82, "Effect Rate:" 75 for 74) and fits the 16-pixel cell.
constexpr int SystemRobotoEm = 14;

int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool Is(std::string_view name, std::string_view known) {
    return CompareNoCase(name, known) == 0;
}

// The height and weight a request really gets: "System" is always a bold cell, 16 pixels at
// 96 per inch; like the default height, it follows the screen's resolution.
int EffectiveHeight(const TFontRequest& r) {
    const int ppi = r.PixelsPerInch > 0 ? r.PixelsPerInch : 96;
    if (Is(r.Name, "System")) return MulDiv(SystemCell, ppi, 96);
    return r.Height == 0 ? MulDiv(DefaultHeight, ppi, 96) : r.Height;
}
bool EffectiveBold(const TFontRequest& r) {
    return r.Bold || Is(r.Name, "System");
}

// Where a request looks, in order: exact families first, then a loose fontconfig match.
struct TCandidate {
    const char* Family; // nullptr: fontconfig's default
    bool Strict;        // only a face of exactly this family will do
    int Em;             // the em in pixels inside the requested cell; 0: the largest that fits
};

int Candidates(const TFontRequest& r, TCandidate (&out)[5]) {
    int n = 0;
    const auto add = [&](const char* family, bool strict, int em = 0) {
        out[n++] = {family, strict, em};
    };
    if (Is(r.Name, "System")) {
        add("Roboto", true, SystemRobotoEm);
        add("DejaVu Sans", true);
        add("Liberation Sans", true);
        add("sans-serif", false);
    } else if (Is(r.Name, "MS Sans Serif")) {
        add("Liberation Sans", true);
        add("DejaVu Sans", true);
        add("sans-serif", false);
    } else if (Is(r.Name, "Arial")) {
        add("Liberation Sans", true);
        add("Arial", false);
    } else if (Is(r.Name, "Times New Roman")) {
        add("Liberation Serif", true);
        add("Times New Roman", false);
    } else if (Is(r.Name, "Courier New")) {
        add("Liberation Mono", true);
        add("DejaVu Sans Mono", true);
        add("monospace", false);
    } else if (!r.Name.empty()) {
        add(r.Name.c_str(), false);
    }
    add(nullptr, false);
    return n;
}

bool HasFamily(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (Is(reinterpret_cast<const char*>(name), family)) return true;
    return false;
}

} // namespace

bool TFontEngine::TRequestLess::operator()(const TFontRequest& a, const TFontRequest& b) const {
    const auto key = [](const TFontRequest& r) {
        // System's character height depends on the resolution, not only on its cell.
        const int ppi = Is(r.Name, "System") ? r.PixelsPerInch : 0;
        return std::make_tuple(EffectiveHeight(r), ppi, EffectiveBold(r), r.Italic, r.Underline,
                               r.StrikeOut);
    };
    const auto ka = key(a), kb = key(b);
    if (ka != kb) return ka < kb;
    return CompareNoCase(a.Name, b.Name) < 0;
}

TFontEngine::TFontEngine() {
    if (FT_Init_FreeType(&Library) != 0) throw Exception("Cannot initialise the font renderer");
    Config = FcInitLoadConfigAndFonts();
    if (Config == nullptr) Config = FcConfigCreate(); // no setup: Face() reports no fonts
}

TFontEngine::TFontEngine(const std::vector<std::string>& fontPaths) {
    if (FT_Init_FreeType(&Library) != 0) throw Exception("Cannot initialise the font renderer");
    Config = FcConfigCreate();
    FcConfigBuildFonts(Config);
    for (const std::string& path : fontPaths) {
        std::error_code error;
        const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
        if (std::filesystem::is_directory(path, error))
            FcConfigAppFontAddDir(Config, file);
        else
            FcConfigAppFontAddFile(Config, file);
    }
}

TFontEngine::~TFontEngine() {
    Faces.clear(); // faces hold FreeType objects of the library
    FT_Done_FreeType(Library);
    FcConfigDestroy(Config);
}

const TFontFace& TFontEngine::Face(const TFontRequest& request) {
    auto it = Faces.find(request);
    if (it == Faces.end()) it = Faces.emplace(request, Make(request)).first;
    return *it->second;
}

std::unique_ptr<TFontFace> TFontEngine::Make(const TFontRequest& request) {
    TFontFace::TSetup setup;
    setup.Request = request;
    setup.Height = EffectiveHeight(request);
    if (Is(request.Name, "System")) setup.PixelsPerInch = request.PixelsPerInch;
    const bool bold = EffectiveBold(request);
    TCandidate candidates[5];
    const int count = Candidates(request, candidates);
    for (int i = 0; i < count; ++i) {
        setup.Em = candidates[i].Em;
        bool fileBold = false, fileItalic = false;
        FT_Face face = Open(candidates[i].Family, candidates[i].Strict, bold, request.Italic,
                            fileBold, fileItalic);
        if (face == nullptr) continue;
        // The family lacks the style: embolden or shear the regular outlines instead.
        setup.SyntheticBold = bold && !fileBold;
        setup.SyntheticItalic = request.Italic && !fileItalic;
        try {
            return std::make_unique<TFontFace>(face, setup);
        } catch (...) {
            FT_Done_Face(face);
            throw;
        }
    }
    throw Exception("No usable font is installed (fontconfig found no scalable font for \"" +
                    request.Name + "\")");
}

// The best loadable scalable face fontconfig sorts first for the family and style.
FT_Face TFontEngine::Open(const char* family, bool strictFamily, bool bold, bool italic,
                          bool& fileBold, bool& fileItalic) {
    FcPattern* pattern = FcPatternCreate();
    if (family != nullptr && *family != 0)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(Config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(Config, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);

    FT_Face found = nullptr;
    for (int i = 0; fonts != nullptr && i < fonts->nfont && found == nullptr; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* file = nullptr;
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (strictFamily && !HasFamily(font, family)) continue;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FT_Face face = nullptr;
        if (FT_New_Face(Library, reinterpret_cast<const char*>(file), index, &face) != 0) continue;
        const bool unicode =
            face->charmap != nullptr || FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
        if (!FT_IS_SCALABLE(face) || !unicode) {
            FT_Done_Face(face);
            continue;
        }
        fileBold = weight >= FC_WEIGHT_DEMIBOLD;
        fileItalic = slant != FC_SLANT_ROMAN;
        found = face;
    }
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    return found;
}

} // namespace vcl
