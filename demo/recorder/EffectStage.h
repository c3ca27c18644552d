#pragma once
// A window of one TOmbrix on the headless screen that plays single transitions, for the
// recorder's effect and gallery modes.

#include "demo/recorder/RecordedFrames.h"
#include "effects/Effect.h"

#include <functional>
#include <string>

namespace vcl {
class TForm;
class TGraphic;
} // namespace vcl
namespace ombrix {
class TOmbrix;
}

struct TEffectStage : TRecordingSession {
    vcl::TForm* Form = nullptr;
    ombrix::TOmbrix* Ombrix = nullptr;
    std::string Failure; // the first error the application caught

    // A form of the background colour (RRGGBB) whose client area is `window`, showing.
    TEffectStage(unsigned background, int delay, int rate, TPictureArea window);

    // Shows `before` at once (when given), then plays the effect on `picture`; after every
    // frame, frame(ms) is called with the screen drawn. Raises the first error caught.
    void Play(const std::string& before, const std::string& picture, ombrix::TEffect effect,
              const std::function<void(long long ms)>& frame);
    // The same with a picture already loaded, and nothing shown before it.
    void Play(const vcl::TGraphic& picture, ombrix::TEffect effect,
              const std::function<void(long long ms)>& frame);

private:
    void Play(const std::function<void()>& showBefore, const std::function<void()>& load,
              ombrix::TEffect effect, const std::function<void(long long ms)>& frame);
};
