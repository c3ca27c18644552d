#pragma once
// A frame as tiles: disjoint rectangles that cover the transition's area once, each with the
// fill its pixels come from. Composition writes each tile once; between two frames, only the
// parts where the two fills differ change (equal fills give equal pixels).

#include "transitions/Rect.h"

#include <cstdint>
#include <span>
#include <vector>

namespace ombrix::transitions {

enum class TPicture : std::uint8_t { From, To };

enum class TFillKind : std::uint8_t {
    Picture, // a copy of from or to, unscaled or scaled
    Custom,  // the effect's own pixels (TEffectModel::Paint), told apart by Tag and Value
};

struct TFill {
    TFillKind Kind = TFillKind::Picture;
    TPicture Source = TPicture::From;
    // The source composited by its alpha over the other picture's pixel at the same place.
    bool Blend = false;
    // Scaled: area [Dest] from Source [SourceRect] by nearest neighbour (the platform's
    // CopyRect). Unscaled: area (x, y) from Source (x + ShiftX, y + ShiftY).
    bool Scaled = false;
    TRect SourceRect;
    TRect Dest;
    int ShiftX = 0;
    int ShiftY = 0;
    // Custom: what the effect's pixels depend on besides the two pictures.
    int Tag = 0;
    double Value = 0;

    friend bool operator==(const TFill&, const TFill&) = default;

    // A picture as it is.
    static TFill Plain(TPicture source, bool blend = false);
    // The copy area [dest] from source [sourceRect]; rectangles of one size copy unscaled.
    static TFill Copy(TPicture source, const TRect& sourceRect, const TRect& dest, bool blend);
    static TFill Own(int tag, double value);
};

struct TTile {
    TRect Area;
    TFill Fill;
};

class TFramePlan {
public:
    TFramePlan() = default;
    // Room for tiles tiles, so that planning a frame allocates nothing.
    explicit TFramePlan(int tiles) { FTiles.reserve(tiles); }

    // Starts a frame of a width x height area.
    void Clear(int width, int height);
    // A tile of area clipped to the whole; an empty one is left out.
    void Add(const TRect& area, const TFill& fill);
    // The tiles of outer outside inner (inner is taken inside outer): up to four bands.
    void AddRing(const TRect& outer, const TRect& inner, const TFill& fill);
    // A tile of the part of area that a picture fill's copy writes: the pixels whose source
    // lies inside the picture (a source rectangle may reach outside it); returns that part.
    TRect AddCopy(const TRect& area, const TFill& fill);
    // Area with one fill and the rest of the whole with another.
    void AddInside(const TRect& area, const TFill& inside, const TFill& outside);

    TRect Whole() const { return FWhole; }
    std::span<const TTile> Tiles() const { return FTiles; }
    void Reserve(int tiles) { FTiles.reserve(tiles); }

private:
    TRect FWhole;
    std::vector<TTile> FTiles;
};

} // namespace ombrix::transitions
