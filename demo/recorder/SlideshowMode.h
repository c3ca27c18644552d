#pragma once
// ombrix-record slideshow: pictures in, a video with a transition between each two out
// (MP4, WebM, GIF, animated PNG, a folder of PNG frames or raw RGBA frames, by the output's
// name). A long job: it shows its progress on a terminal and stops cleanly on Ctrl+C or
// SIGTERM, leaving a video of the frames so far.

#include "demo/recorder/RecordMode.h"
#include "demo/recorder/RecordedMotion.h"
#include "vcl/video/PictureFit.h"

#include <string>
#include <vector>

class TSlideshowMode : public TRecordMode {
public:
    TSlideshowMode();
    int Run(std::ostream& out, std::ostream& err) override;

protected:
    bool Check(std::string& error) const override;
    bool TakeArgument(const std::string& argument) override;

private:
    std::vector<std::string> FPictures;
    std::string FOut;
    bool FRaw = false;
    int FWidth = 1920, FHeight = 1080;
    int FFps = 30;
    int FHoldMs = 3000, FDurationMs = 1000;
    std::string FEffect = "cycle";
    int FSeed = 0;
    std::string FEasing = "linear";
    vcl::TFitMode FFit = vcl::TFitMode::Contain;
    unsigned FBackground = 0x000000; // RRGGBB
    int FQuality = -1;
    bool FQuiet = false;
    TRecordedMotion FMotion;
};
