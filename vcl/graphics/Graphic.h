#pragma once
// TGraphic: a picture that can draw itself on a canvas and be loaded from a file's bytes.

#include "vcl/core/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TCanvas;

class TGraphic : public TObject {
public:
    virtual const char* ClassName() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // Draws the picture into rect of the canvas, scaled when the sizes differ.
    virtual void DrawOn(TCanvas& canvas, const TRect& rect) = 0;

    // Replaces the picture with a file's contents; raises EInvalidGraphic for bad data and
    // leaves the picture unchanged then.
    virtual void LoadFromBytes(const uint8_t* data, size_t size) = 0;
    // The picture in its file format, as form descriptions store it.
    virtual std::vector<uint8_t> SaveToBytes() const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

    void LoadFromFile(const std::string& fileName);

    TNotifyEvent OnChange;

protected:
    void Changed();
};

// Reads a whole file; raises "Cannot open file %s" when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& fileName);

} // namespace vcl
