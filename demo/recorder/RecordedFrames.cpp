/*
 * Takes frames from a window's surface, either copied into a bitmap or as a view onto the surface
 * itself, and supplies the file names, window size and clock that go with them. Both ways update
 * the form first, so that pending painting is on the surface before it is read.
 */
#include "demo/recorder/RecordedFrames.h"

#include "vcl/app/Screen.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"
#include "vcl/screen/HeadlessScreen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace vcl;

std::string FrameName(const std::string& dir, int index) {
    char name[32];
    // Pads to at least three digits: 7 gives frame-007.png, 1000 gives frame-1000.png.
    std::snprintf(name, sizeof name, "frame-%03d.png", index);
    return (std::filesystem::path(dir) / name).string();
}

void CopyArea(TCustomForm& form, const TRect& area, TBitmap& out) {
    form.Update();
    TPixelView surface = form.SurfaceView();
    TRect r = Intersect(area, TRect(0, 0, surface.Width, surface.Height));
    out.SetSize(area.Width(), area.Height());
    TViewCanvas source(surface);
    out.Canvas().CopyRect(TRect(0, 0, r.Width(), r.Height()), source, r);
}

TPixelView AreaView(TCustomForm& form, const TRect& area) {
    form.Update();
    const TPixelView surface = form.SurfaceView();
    if (area.Left < 0 || area.Top < 0 || area.Right > surface.Width ||
        area.Bottom > surface.Height || area.IsEmpty())
        return {};
    // Keeps the surface's stride, since the area's rows lie that far apart in memory; the view is
    // of use only while that surface lasts.
    return TPixelView{surface.Row(area.Top) + area.Left, area.Width(), area.Height(),
                      surface.Stride};
}

TPictureArea LargestPicture(const std::vector<std::string>& files) {
    TPictureArea size;
    for (const std::string& file : files) {
        TPicture picture;
        picture.LoadFromFile(file);
        // Width and height grow separately: 800x200 and 300x600 give 800x600. An empty list gives
        // 0x0.
        size.Width = std::max(size.Width, picture.Width());
        size.Height = std::max(size.Height, picture.Height());
    }
    return size;
}

TRecordingSession::TRecordingSession() {
    App->OnNotice = vcl::TApplication::NoticeToStandardError;
}

long long TRecordingSession::Ms() const {
    return Screen->Now() / 1000;
}
