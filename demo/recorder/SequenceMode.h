#pragma once
// ombrix-record sequence: plays the demonstration's first sequence and writes its log, its
// frames and an animated GIF of them.

#include "demo/recorder/DemoRun.h"
#include "demo/recorder/RecordMode.h"

#include <string>

class TSequenceMode : public TRecordMode {
public:
    TSequenceMode();
    int Run(std::ostream& out, std::ostream& err) override;

private:
    std::string FInDir, FFirst, FSecond;
    TDemoSettings FSettings;
    std::string FLogFile, FFramesDir, FGifFile;
};
