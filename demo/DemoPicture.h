#pragma once
// How the demonstration and the recorder give a picture file to TOmbrix: an icon becomes a
// bitmap of its image (the largest the file holds) with its alpha, since the transitions draw
// on bitmaps; a file of any other kind is loaded by the component itself.

#include <string>

namespace ombrix {
class TOmbrix;
}
namespace vcl {
class TBitmap;
class TPicture;
} // namespace vcl

// Failures of the loader reach the caller, and the component keeps its previous picture.
void LoadDemoPicture(ombrix::TOmbrix& ombrix, const std::string& fileName);

// Loads a file into picture as a bitmap, as LoadDemoPicture gives it to the component.
vcl::TBitmap& LoadDemoBitmap(const std::string& fileName, vcl::TPicture& picture);
