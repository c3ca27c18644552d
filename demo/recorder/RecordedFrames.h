#pragma once
// What the modes of ombrix-record share for taking frames: the names of frame files, a copy of
// a window's client area, the size of the pictures a window must hold, and the virtual time.

#include "vcl/app/HeadlessSession.h"
#include "vcl/core/Types.h"
#include "vcl/graphics/PixelView.h"

#include <string>
#include <vector>

namespace vcl {
class TBitmap;
class TCustomForm;
} // namespace vcl

// DIR/frame-000.png for index 0.
std::string FrameName(const std::string& dir, int index);

// A window's client area as a picture (a copy of the form's surface).
void CopyArea(vcl::TCustomForm& form, const vcl::TRect& area, vcl::TBitmap& out);
// The same area of the form's surface, drawn, without a copy; empty when the area reaches past
// the surface (CopyArea then gives the part outside white).
vcl::TPixelView AreaView(vcl::TCustomForm& form, const vcl::TRect& area);

struct TPictureArea {
    int Width = 0, Height = 0;
};

// The largest size of the given pictures (files that cannot be read raise their error).
TPictureArea LargestPicture(const std::vector<std::string>& files);

// A headless session whose virtual clock is read in milliseconds; the application's notices
// go to standard error, as the demo's do.
struct TRecordingSession : vcl::THeadlessSession {
    TRecordingSession();
    long long Ms() const;
};
