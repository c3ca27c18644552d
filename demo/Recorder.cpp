#include "demo/Recorder.h"

#include "demo/DemoProgram.h"
#include "effects/Ombrix.h"
#include "vcl/app/Application.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/Exceptions.h"
#include "vcl/forms/ErrorBox.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/controls/Panel.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/GifWriter.h"
#include "vcl/graphics/PngWriter.h"
#include "vcl/screen/HeadlessScreen.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

using namespace vcl;
namespace fs = std::filesystem;

const char* RecordUsage() {
    return "Usage:\n"
           "  ombrix-record effect --picture FILE --effect NAME [--rate N] [--before FILE]\n"
           "                       [--background RRGGBB] --frames DIR\n"
           "      Plays one transition of TOmbrix (frame delay 1, step N percent, default 5)\n"
           "      and writes the component's area after every tick as DIR/frame-000.png, ...\n"
           "      --before FILE shows that picture first (with the effect None).\n"
           "      --background is the colour under the component (default C0C0C0).\n"
           "  ombrix-record sequence [--in DIR] [--size WxH] [--delay N] [--rate N]\n"
           "                         [--log FILE] [--frames DIR] [--gif FILE]\n"
           "      Plays the demonstration's first sequence with the pictures from DIR (default\n"
           "      the current folder), the main window's client area WxH (default its design\n"
           "      size) and the scroll bars set to the given delay and rate first.\n"
           "      --log writes a tab-separated line per event (TIME_MS start RUN EFFECT\n"
           "      STATUS, TIME_MS end RUN TICKS, TIME_MS error TEXT, TIME_MS done);\n"
           "      --frames writes the client area after every tick as PNG files;\n"
           "      --gif writes the same frames as an animated GIF with their real delays.\n"
           "  ombrix-record layout --size WxH [--size WxH ...]\n"
           "      Shows the main window at the first size, then applies each further size;\n"
           "      after each size and the sequence it started, prints '--- WxH' and the\n"
           "      main form's description.\n"
           "  ombrix-record --help\n"
           "Exit codes: 0 success, 1 failure (a picture that cannot be loaded, an unwritable\n"
           "file), 2 bad arguments.\n";
}

namespace {

bool ParseInt(const std::string& text, int low, int high, int& value) {
    try {
        size_t used = 0;
        long v = std::stol(text, &used, 10);
        if (used != text.size() || v < low || v > high) return false;
        value = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    return x != std::string::npos && ParseInt(text.substr(0, x), 1, 8192, w) &&
           ParseInt(text.substr(x + 1), 1, 8192, h);
}

std::string FrameName(const std::string& dir, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.png", index);
    return (fs::path(dir) / name).string();
}

// A window's client area as a picture (a copy of the form's surface).
void CopyArea(TCustomForm& form, const TRect& area, TBitmap& out) {
    form.Update();
    TPixelView surface = form.SurfaceView();
    TRect r = Intersect(area, TRect(0, 0, surface.Width, surface.Height));
    out.SetSize(area.Width(), area.Height());
    TViewCanvas source(surface);
    out.Canvas().CopyRect(TRect(0, 0, r.Width(), r.Height()), source, r);
}

struct THeadlessRun {
    THeadlessScreen* Screen;
    std::unique_ptr<TApplication> App;
    THeadlessRun() {
        auto screen = std::make_unique<THeadlessScreen>();
        Screen = screen.get();
        App = std::make_unique<TApplication>(std::move(screen));
    }
    long long Ms() const { return Screen->Now() / 1000; }
};

int RecordEffect(const TRecordOptions& o, std::ostream& err) {
    auto effect = ombrix::EffectFromName(o.Effect);
    if (!effect) {
        err << "ombrix-record: unknown effect name '" << o.Effect << "'\n";
        return 2;
    }
    fs::create_directories(o.FramesDir);
    THeadlessRun run;
    std::string failure;
    run.App->OnException = [&](const std::exception& e) { failure = e.what(); };
    auto* form = new TForm(run.App.get());
    form->SetName("Form1");
    form->SetColor(static_cast<TColor>(((o.Background & 0xFF) << 16) | (o.Background & 0xFF00) |
                                       ((o.Background >> 16) & 0xFF)));
    auto* ombrix = new ombrix::TOmbrix(form);
    ombrix->BeginLoading();
    ombrix->SetName("Ombrix1");
    ombrix->SetParent(form);
    ombrix->SetBounds(0, 0, 105, 105);
    ombrix->SetEffectDelay(1);
    ombrix->SetEffectRate(o.Rate);
    ombrix->Loaded();

    // The window is as large as the larger picture.
    TPicture probe;
    probe.LoadFromFile(o.Picture);
    int w = probe.Width(), h = probe.Height();
    if (!o.Before.empty()) {
        TPicture before;
        before.LoadFromFile(o.Before);
        w = std::max(w, before.Width());
        h = std::max(h, before.Height());
    }
    form->SetClientSize(w, h);
    form->Show();
    run.App->ProcessMessages();
    auto wait = [&] {
        while (ombrix->Busy() && failure.empty()) run.App->ProcessMessages();
    };
    if (!o.Before.empty()) {
        ombrix->LoadPicture(o.Before);
        ombrix->SetEffect(ombrix::TEffect::None);
        ombrix->Execute();
        wait();
    }
    ombrix->LoadPicture(o.Picture);
    ombrix->SetEffect(*effect);
    int frame = 0;
    TBitmap shot;
    run.App->OnTimerTicked = [&](TTimer&) {
        run.App->PostMessage([&, index = frame++] {
            CopyArea(*form, ombrix->BoundsRect(), shot);
            WritePng(FrameName(o.FramesDir, index), shot.View());
        });
    };
    ombrix->Execute();
    wait();
    run.App->OnTimerTicked = nullptr;
    run.App->ProcessMessages(); // the last frame's capture
    if (!failure.empty()) {
        err << "ombrix-record: " << failure << "\n";
        return 1;
    }
    return 0;
}

// Plays the demonstration on a headless screen with the recorder's observers.
struct TDemoRun : THeadlessRun {
    TDemoForms Forms;
    std::ofstream Log;
    bool Ended = false;
    int Ticks = 0;
    std::string FramesDir;
    std::unique_ptr<TGifWriter> Gif;
    TBitmap Frame;
    long long LastFrameMs = -1;
    int FrameIndex = 0;
    std::ostream* Err = nullptr;
    std::string FirstError; // the text of the first error box, if any

    void Line(const std::string& text) {
        if (Log.is_open()) Log << Ms() << '\t' << text << '\n';
    }

    void Setup(const TRecordOptions& o) {
        App->ErrorBoxHandler = [this](const std::string& text) {
            Line("error\t" + text);
            if (FirstError.empty()) FirstError = text;
            // The box is shown and then closed with OK, as a user would.
            Screen->At(Screen->Now(), [this] {
                if (TFormWindow* box = App->ModalForm())
                    Screen->Key(box->WindowId(), VK_RETURN);
            });
            TErrorBox::Execute(text);
        };
        Forms = CreateDemoForms(*App);
        TForm1& form = *Forms.Form1;
        form.OnRunStarted = [this, &form](int run, ombrix::TEffect effect) {
            Ticks = 0;
            Line("start\t" + std::to_string(run) + '\t' + std::string(ombrix::EffectName(effect)) +
                 '\t' + form.Panel3->Caption());
        };
        form.OnRunEnded = [this](int run) {
            Line("end\t" + std::to_string(run) + '\t' + std::to_string(Ticks));
        };
        form.OnSequenceEnded = [this] { Ended = true; };
        App->OnTimerTicked = [this, &form](TTimer& timer) {
            if (&timer != form.Ombrix1->Timer()) return;
            ++Ticks;
            if (FramesDir.empty() && !Gif) return;
            App->PostMessage([this, &form] { TakeFrame(form); });
        };
        if (o.Width > 0) form.SetClientSize(o.Width, o.Height);
        if (o.Delay >= 0) form.DelayScroller->SetPosition(o.Delay);
        if (o.RateScroller >= 0) form.RateScroller->SetPosition(o.RateScroller);
    }

    void TakeFrame(TForm1& form) {
        CopyArea(form, form.ClientRect(), Frame);
        if (!FramesDir.empty()) WritePng(FrameName(FramesDir, FrameIndex), Frame.View());
        if (Gif) {
            if (!Gif || Frame.Width() <= 0) return;
            // Each frame stays until the next one comes.
            if (LastFrameMs >= 0) Gif->AddFrame(PreviousFrame.View(), int(Ms() - LastFrameMs));
            PreviousFrame.Assign(Frame);
            LastFrameMs = Ms();
        }
        ++FrameIndex;
    }
    TBitmap PreviousFrame;

    // Dispatches until the sequence that is playing (or about to start) has ended.
    void PlayOut() {
        Ended = false;
        while (!Ended && !App->Terminated()) App->HandleMessage();
        App->ProcessMessages();
    }
};

int RecordSequence(const TRecordOptions& o, std::ostream& err) {
    const fs::path logPath = o.LogFile.empty() ? fs::path() : fs::absolute(o.LogFile);
    const fs::path framesPath = o.FramesDir.empty() ? fs::path() : fs::absolute(o.FramesDir);
    const fs::path gifPath = o.GifFile.empty() ? fs::path() : fs::absolute(o.GifFile);
    std::error_code ec;
    fs::current_path(o.InDir, ec);
    if (ec) {
        err << "ombrix-record: cannot open folder " << o.InDir << "\n";
        return 1;
    }
    TDemoRun run;
    run.Err = &err;
    if (!logPath.empty()) {
        run.Log.open(logPath);
        if (!run.Log) {
            err << "ombrix-record: Cannot write file " << logPath.string() << "\n";
            return 1;
        }
    }
    if (!framesPath.empty()) {
        fs::create_directories(framesPath);
        run.FramesDir = framesPath.string();
    }
    run.Setup(o);
    TForm1& form = *run.Forms.Form1;
    if (!gifPath.empty())
        run.Gif = std::make_unique<TGifWriter>(gifPath.string(), form.ClientWidth(),
                                               form.ClientHeight());
    form.Show();
    run.PlayOut();
    if (run.Gif) {
        if (run.LastFrameMs >= 0) run.Gif->AddFrame(run.PreviousFrame.View(), 2000);
        run.Gif->Finish();
    }
    run.Line("done");
    if (!run.FirstError.empty()) {
        // The sequence ended early through the error box: a failure for the recording.
        err << "ombrix-record: " << run.FirstError << "\n";
        return 1;
    }
    return 0;
}

int RecordLayout(const TRecordOptions& o, std::ostream& out) {
    TDemoRun run;
    TRecordOptions first = o;
    first.Width = o.Sizes[0].first;
    first.Height = o.Sizes[0].second;
    run.Setup(first);
    TForm1& form = *run.Forms.Form1;
    form.Show();
    for (size_t i = 0; i < o.Sizes.size(); ++i) {
        const auto [w, h] = o.Sizes[i];
        if (i > 0) run.Screen->Resize(form.WindowId(), w, h);
        run.PlayOut();
        out << "--- " << w << "x" << h << "\n" << WriteComponentText(form);
    }
    return 0;
}

} // namespace

bool ParseRecordOptions(const std::vector<std::string>& args, TRecordOptions& o,
                        std::string& error) {
    if (args.empty()) {
        error = "no mode given (effect, sequence or layout)";
        return false;
    }
    o.Mode = args[0];
    if (o.Mode != "effect" && o.Mode != "sequence" && o.Mode != "layout") {
        error = "unknown mode '" + o.Mode + "'";
        return false;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        if (o.Mode == "effect" && a == "--picture") ok = value(o.Picture);
        else if (o.Mode == "effect" && a == "--effect") ok = value(o.Effect);
        else if (o.Mode == "effect" && a == "--before") ok = value(o.Before);
        else if (o.Mode == "effect" && a == "--frames") ok = value(o.FramesDir);
        else if (o.Mode == "effect" && a == "--background") {
            ok = value(v);
            if (ok) {
                size_t used = 0;
                try {
                    o.Background = static_cast<unsigned>(std::stoul(v, &used, 16));
                } catch (...) {
                    used = 0;
                }
                if (v.size() != 6 || used != 6) {
                    error = "--background needs a colour as RRGGBB";
                    return false;
                }
            }
        } else if (a == "--rate") {
            ok = value(v);
            int& target = o.Mode == "effect" ? o.Rate : o.RateScroller;
            if (ok && !ParseInt(v, 0, o.Mode == "effect" ? 100 : 20, target)) {
                error = "--rate needs a whole number in range";
                return false;
            }
        } else if (o.Mode == "sequence" && a == "--in") ok = value(o.InDir);
        else if (o.Mode == "sequence" && a == "--delay") {
            ok = value(v);
            if (ok && !ParseInt(v, 0, 100, o.Delay)) {
                error = "--delay needs a whole number from 0 to 100";
                return false;
            }
        } else if (o.Mode == "sequence" && a == "--log") ok = value(o.LogFile);
        else if (o.Mode == "sequence" && a == "--frames") ok = value(o.FramesDir);
        else if (o.Mode == "sequence" && a == "--gif") ok = value(o.GifFile);
        else if (a == "--size" && o.Mode != "effect") {
            ok = value(v);
            int w = 0, h = 0;
            if (ok && !ParseSize(v, w, h)) {
                error = "--size needs WxH, each from 1 to 8192";
                return false;
            }
            if (o.Mode == "layout") o.Sizes.emplace_back(w, h);
            else o.Width = w, o.Height = h;
        } else {
            error = "unknown option '" + a + "' for " + o.Mode;
            return false;
        }
        if (!ok) return false;
    }
    if (o.Mode == "effect" && (o.Picture.empty() || o.Effect.empty() || o.FramesDir.empty())) {
        error = "effect needs --picture, --effect and --frames";
        return false;
    }
    if (o.Mode == "layout" && o.Sizes.empty()) {
        error = "layout needs at least one --size";
        return false;
    }
    return true;
}

int RunRecorder(const TRecordOptions& o, std::ostream& out, std::ostream& err) {
    try {
        if (o.Mode == "effect") return RecordEffect(o, err);
        if (o.Mode == "sequence") return RecordSequence(o, err);
        return RecordLayout(o, out);
    } catch (const std::exception& e) {
        err << "ombrix-record: " << e.what() << "\n";
        return 1;
    }
}
