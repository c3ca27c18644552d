#pragma once
// Where the recorder finds the demonstration's pictures when no folder is named: the current
// folder when it holds them, else the data folder of the install the program belongs to
// (PREFIX/share/ombrix beside PREFIX/bin, as the packages lay them out).

#include <string>

// `given` when a folder was named (not empty); else "." or the installed data folder, the
// first that holds the first picture; "." when neither does, so that the failure names it.
std::string DemoPictureFolder(const std::string& given);

// The installed data folder next to the running program, whether or not it exists.
std::string InstalledPictureFolder();
