#pragma once
// ombrix-record sequence: plays the demonstration's first sequence and writes its log, its
// frames and an animated GIF of them. With --reduced-motion the demonstration follows the
// desktop's reduced-motion wish as on a desktop: where it asks for it, every run of the script
// that moves plays as a short crossfade (or a cut).

#include "demo/recorder/DemoRun.h"
#include "demo/recorder/RecordMode.h"
#include "demo/recorder/RecordedMotion.h"

#include <string>

class TSequenceMode : public TRecordMode {
public:
    TSequenceMode();
    int Run(std::ostream& out, std::ostream& err) override;

private:
    std::string FInDir, FFirst, FSecond;
    TDemoSettings FSettings;
    std::string FLogFile, FFramesDir, FGifFile;
    TRecordedMotion FMotion;
};
