#pragma once
// The demonstration's forms on a headless screen with the recorder's observers: a log line per
// event, and the client area after every frame of the component (its OnFrame) as PNG files or
// GIF frames. The sequence and layout modes play it.

#include "demo/DemoProgram.h"
#include "demo/recorder/GifRecording.h"
#include "demo/recorder/RecordedFrames.h"
#include "vcl/graphics/Bitmap.h"

#include <fstream>
#include <string>

class TForm1;

// How the main window starts: its client size (0: the design size) and the scroll bars'
// positions (-1: as designed).
struct TDemoSettings {
    int Width = 0, Height = 0;
    int Delay = -1, Rate = -1;
};

struct TDemoRun : TRecordingSession {
    TDemoForms Forms;
    std::ofstream Log;
    bool Ended = false;
    int Ticks = 0;
    std::string FramesDir;
    TGifRecording Gif;
    std::string FirstError;       // the text of the first error box, if any
    std::string FirstErrorDetail; // its error in full (a picture's file and reason)

    // Writes TIME_MS, a tab and the text as a line of the log, when there is one.
    void Line(const std::string& text);
    // Creates the forms with their observers; an error box is closed with OK, as a user would.
    void Setup(const TDemoSettings& settings, const TDemoPictures& pictures = {});
    // Dispatches until the sequence that is playing (or about to start) has ended.
    void PlayOut();

private:
    void TakeFrame(TForm1& form);
    vcl::TBitmap FFrame;
    int FFrameIndex = 0;
};
