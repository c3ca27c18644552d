// play-transition: plays one transition of TOmbrix over a picture.
//
//   play-transition PICTURE [EFFECT]                 in a window; close it to end
//   play-transition --headless DIR PICTURE [EFFECT]  without a display: each frame to DIR
//
// EFFECT names one of the transitions (ViewExplode, WipeRightRoll, ...; ViewExplode when none
// is given). The headless run writes DIR/frame-000.bmp, frame-001.bmp, ... and ends when the
// transition has.

#include "effects/Ombrix.h"
#include "vcl/app/Application.h"
#include "vcl/forms/Form.h"
#include "vcl/graphics/BmpWriter.h"
#include "vcl/graphics/Picture.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/sdl/SdlScreen.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: play-transition [--headless DIR] PICTURE [EFFECT]\n");
    return 2;
}

void SaveFrame(vcl::TCustomForm& form, const std::string& path) {
    const std::vector<uint8_t> bytes = vcl::EncodeBmp(form.SurfaceView());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    std::string framesDir;
    int arg = 1;
    if (argc > 2 && std::string(argv[1]) == "--headless") {
        framesDir = argv[2];
        arg = 3;
    }
    if (argc - arg < 1 || argc - arg > 2) return Usage();
    const std::string picture = argv[arg];
    const std::string effectName = argc - arg == 2 ? argv[arg + 1] : "ViewExplode";
    const std::optional<ombrix::TEffect> effect = ombrix::EffectFromName(effectName);
    if (!effect) {
        std::fprintf(stderr, "play-transition: no effect is named %s\n", effectName.c_str());
        return 2;
    }
    const bool headless = !framesDir.empty();

    try {
        // The application runs on a screen: a real window through SDL2, or the headless screen,
        // whose virtual clock makes the whole transition take next to no time.
        std::unique_ptr<vcl::TScreenBackend> screen;
        if (headless)
            screen = std::make_unique<vcl::THeadlessScreen>();
        else
            screen = std::make_unique<vcl::TSdlScreen>();
        vcl::TApplication app(std::move(screen));
        app.SetTitle("play-transition");

        // The first form created is the main form: Run shows it and ends when it is closed.
        vcl::TForm* form = nullptr;
        app.CreateForm(form);
        form->SetCaption("play-transition: " + picture);
        vcl::TPicture size;
        size.LoadFromFile(picture);
        form->SetClientSize(size.Width(), size.Height());

        auto* transition = new ombrix::TOmbrix(form);
        transition->SetParent(form);
        transition->LoadPicture(picture);
        transition->SetEffect(*effect);
        transition->SetEffectRate(5);  // percentage points per frame
        transition->SetEffectDelay(2); // 20 ms per frame

        // Once the window is up and painted, the transition starts; it runs from its own timer.
        app.PostMessage([form, transition] {
            form->Update();
            transition->Execute();
        });

        int frames = 0;
        bool failed = false;
        if (headless) {
            // No one is there to close an error box: say it and end.
            app.OnException = [&](const std::exception& error) {
                std::fprintf(stderr, "play-transition: %s\n", error.what());
                failed = true;
                app.Terminate();
            };
            // After every frame of the transition: the frame, and the end once idle.
            transition->OnFrame = [&](vcl::TObject*) {
                char name[32];
                std::snprintf(name, sizeof name, "/frame-%03d.bmp", frames++);
                SaveFrame(*form, framesDir + name);
                if (!transition->Busy()) app.Terminate();
            };
        }
        app.Run();
        if (failed) return 1;
        if (headless) std::printf("%d frames in %s\n", frames, framesDir.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "play-transition: %s\n", error.what());
        return 1;
    }
}
