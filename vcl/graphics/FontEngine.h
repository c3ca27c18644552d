#pragma once
// The text engine: FreeType faces matched through fontconfig, made once per request and kept.
// The screen object owns one engine; faces live as long as it does. Not thread-safe.

#include "vcl/graphics/FontFace.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct _FcConfig;

namespace vcl {

class TFontEngine {
public:
    // Uses the system's fontconfig setup (its directories and aliases).
    TFontEngine();
    // Uses only these font files or directories, without the system's aliases: for tests and
    // for programs that ship their fonts. An empty list means no font at all.
    explicit TFontEngine(const std::vector<std::string>& fontPaths);
    ~TFontEngine();
    TFontEngine(const TFontEngine&) = delete;
    TFontEngine& operator=(const TFontEngine&) = delete;

    // The face for a request, made on first use. Names compare case-insensitively; unknown
    // names get fontconfig's default match. Throws vcl::Exception when no font can be loaded.
    const TFontFace& Face(const TFontRequest& request);

private:
    // Orders requests that must share a face (case-insensitive name, Height 0 == -13, and
    // every height of "System" alike) without building a key string per lookup.
    struct TRequestLess {
        bool operator()(const TFontRequest& a, const TFontRequest& b) const;
    };

    std::unique_ptr<TFontFace> Make(const TFontRequest& request);
    FT_FaceRec_* Open(const char* family, bool strictFamily, bool bold, bool italic, bool& fileBold,
                      bool& fileItalic);

    FT_LibraryRec_* Library = nullptr;
    _FcConfig* Config = nullptr;
    std::map<TFontRequest, std::unique_ptr<TFontFace>, TRequestLess> Faces;
};

} // namespace vcl
