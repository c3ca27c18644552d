#pragma once
// TForm1: the demonstration's main window. Every resize and "Redraw" plays the script of 22
// transitions; two scroll bars set the frame delay and step; "More info..." opens the About
// box. Closing the window during a sequence abandons the rest of it and ends the program.

#include "effects/Effect.h"
#include "vcl/forms/Form.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {
class TBitBtn;
class TPicture;
class TLabel;
class TPanel;
class TScrollBar;
} // namespace vcl
namespace ombrix {
class TOmbrix;
class TGradientFill;
class TKalvane;
} // namespace ombrix

class TForm1 : public vcl::TForm {
public:
    // Reads the form description "TFORM1".
    explicit TForm1(vcl::TComponent* AOwner);
    const char* ClassName() const override { return "TForm1"; }

    vcl::TPanel* Panel1 = nullptr;
    vcl::TPanel* Panel3 = nullptr;
    vcl::TBitBtn* BitBtn2 = nullptr;
    ombrix::TKalvane* Panel2 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TScrollBar* DelayScroller = nullptr;
    vcl::TScrollBar* RateScroller = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    ombrix::TGradientFill* GradientFill1 = nullptr;
    ombrix::TOmbrix* Ombrix1 = nullptr;

    // Published handlers.
    void FormResize(vcl::TObject* Sender);
    void BitBtn1Click(vcl::TObject* Sender);
    void DelayScrollerChange(vcl::TObject* Sender);
    void RateScrollerChange(vcl::TObject* Sender);

    // True while a sequence plays (from the first run to the last).
    bool Playing() const { return FPlaying; }

    // Observers for the recorder and tests: a run has started (after Execute) or ended.
    std::function<void(int run, ombrix::TEffect effect)> OnRunStarted;
    std::function<void(int run)> OnRunEnded;
    // The sequence has ended, after its last run or at a failure.
    std::function<void()> OnSequenceEnded;

    static constexpr const char* StatusPrefix = " Effect: ";
    // The smallest client size a user can size the window to, at 96 pixels per inch: the
    // design size, since the elastic panel scales the captions' boxes with it and not their
    // text, so that a pixel narrower "Effect Delay:" and "Effect Rate:" no longer fit theirs,
    // and a pixel lower no caption does.
    static constexpr int MinClientWidthForUse = 338;
    static constexpr int MinClientHeightForUse = 372;

    // The script's two pictures; the program may put other files in their place before the
    // window is first shown. A picture of the user's own (a file of another name) that is
    // larger than the room the layout gives it is scaled down smoothly to fit when loaded,
    // keeping its aspect.
    static constexpr const char* FirstPicture = "earth.bmp";
    static constexpr const char* SecondPicture = "skyline.bmp";
    void SetPictureFiles(std::string first, std::string second);
    // Files dropped on the window: one takes the first picture's place, two (or more: the
    // first two) both; the script then plays with them, unless it is playing already.
    void DropFiles(const std::vector<std::string>& files);

    struct TRun {
        const char* Picture; // loaded first when not null
        ombrix::TEffect Effect;
    };
    static const TRun Script[22];

private:
    // Loads the script's picture, fitted to the room when it is the user's own.
    void LoadScriptPicture(const char* scriptPicture);
    void FitToRoom(vcl::TPicture& picture);
    void WaitForEffect();
    // Ends the running transition at once.
    void EndEffect();
    void CopyScrollerPositions();
    void WriteValueLabels();

    const std::string& PictureFile(const char* scriptPicture) const;

    bool FPlaying = false;
    std::string FFirstPicture = FirstPicture;
    std::string FSecondPicture = SecondPicture;
};
