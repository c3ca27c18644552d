#pragma once
// How the demonstration and the recorder give a picture file to TOmbrix: an icon becomes a
// bitmap of its image (the largest the file holds) with its alpha, since the transitions draw
// on bitmaps; a file of any other kind is loaded by the component itself.

#include <string>

namespace ombrix {
class TOmbrix;
}

// Failures of the loader reach the caller, and the component keeps its previous picture.
void LoadDemoPicture(ombrix::TOmbrix& ombrix, const std::string& fileName);
