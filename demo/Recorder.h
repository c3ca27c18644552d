#pragma once
// ombrix-record: runs the demonstration's forms and components on the headless screen in
// virtual time and writes what the screen showed: the frames of one effect, the whole
// sequence (log, PNG frames, animated GIF), or the main form's layout at several sizes.

#include <iosfwd>
#include <string>
#include <vector>

struct TRecordOptions {
    std::string Mode; // effect, sequence or layout
    // effect
    std::string Picture, Effect, Before, FramesDir;
    int Rate = 5;
    unsigned Background = 0xC0C0C0; // RRGGBB
    // sequence
    std::string InDir = ".", LogFile, GifFile;
    int Width = 0, Height = 0; // 0: the design size
    int Delay = -1, RateScroller = -1;
    // layout
    std::vector<std::pair<int, int>> Sizes;
};

// Parses the command line; on a bad argument returns false with a message in error.
bool ParseRecordOptions(const std::vector<std::string>& args, TRecordOptions& options,
                        std::string& error);
const char* RecordUsage();

// Runs a mode; returns the exit code (0, or 1 on a failure, with the cause on err).
int RunRecorder(const TRecordOptions& options, std::ostream& out, std::ostream& err);
