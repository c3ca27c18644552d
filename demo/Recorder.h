#pragma once
// ombrix-record: runs the demonstration's forms and components on the headless screen in
// virtual time and writes what the screen showed: the frames of one effect (PNG files, an
// animated GIF), the whole sequence (log, PNG frames, animated GIF), the main form's layout at
// several sizes, or a contact sheet of every effect.

#include <iosfwd>
#include <string>
#include <vector>

struct TRecordOptions {
    std::string Mode; // effect, sequence, layout or gallery
    // effect
    std::string Picture, Effect, Before;
    int Rate = 5; // effect and gallery
    int EffectDelay = 1;
    unsigned Background = 0xC0C0C0; // RRGGBB
    // effect and sequence
    std::string FramesDir, GifFile;
    // sequence and gallery
    std::string InDir = ".", First, Second;
    // sequence
    std::string LogFile;
    int Width = 0, Height = 0; // 0: the design size
    int Delay = -1, RateScroller = -1;
    // layout
    std::vector<std::pair<int, int>> Sizes;
    // gallery
    std::string OutFile;
};

// The gallery's layout: a column of effect names, then one column per point of the effect.
inline constexpr int GalleryLabelWidth = 140;
inline constexpr int GalleryColumns = 5;
inline constexpr int GalleryCellWidth = 120; // at most; smaller pictures keep their size

// Parses the command line; on a bad argument returns false with a message in error.
bool ParseRecordOptions(const std::vector<std::string>& args, TRecordOptions& options,
                        std::string& error);
// Built from the same table of options per mode as the parsing.
const char* RecordUsage();

// Runs a mode; returns the exit code (0, or 1 on a failure, with the cause on err).
int RunRecorder(const TRecordOptions& options, std::ostream& out, std::ostream& err);
