#pragma once
// ombrix-record effect: plays one transition of TOmbrix and writes the component's area after
// every tick, as PNG files, an animated GIF or both.

#include "demo/recorder/RecordMode.h"

#include <string>

class TEffectMode : public TRecordMode {
public:
    TEffectMode();
    int Run(std::ostream& out, std::ostream& err) override;

protected:
    bool Check(std::string& error) const override;

private:
    std::string FPicture, FEffect, FBefore;
    int FRate = 5;
    int FDelay = 1;
    unsigned FBackground = 0xC0C0C0; // RRGGBB
    std::string FFramesDir, FGifFile;
};
