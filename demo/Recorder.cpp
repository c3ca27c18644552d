/*
 * Records the demonstration and its transitions on a headless screen as PNG frames, GIFs, logs or
 * text. ParseRecordOptions fills the options from a table of modes that also yields the help text,
 * and RunRecorder passes them to one of four recording functions and turns their exceptions into
 * exit code 1. Effect and gallery play single transitions on a TEffectStage, while sequence and
 * layout run the whole main form in a TDemoRun. Both take a frame through a message posted at a
 * timer tick, so the copying happens after the tick's own handling rather than inside it.
 */
#include "demo/Recorder.h"

#include "demo/DemoProgram.h"
#include "effects/Ombrix.h"
#include "vcl/app/Application.h"
#include "vcl/app/HeadlessSession.h"
#include "vcl/app/Timer.h"
#include "vcl/controls/Panel.h"
#include "vcl/controls/ScrollBar.h"
#include "vcl/core/Exceptions.h"
#include "vcl/descriptions/ComponentWriter.h"
#include "vcl/forms/ErrorBox.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"
#include "vcl/screen/HeadlessScreen.h"
#include "vcl/writers/GifWriter.h"
#include "vcl/writers/PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string_view>
#include <utility>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// The number has at least three digits: 7 gives frame-007.png and 1000 gives frame-1000.png, so
// beyond 999 the names no longer sort in playing order.
std::string FrameName(const std::string& dir, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%03d.png", index);
    return (fs::path(dir) / name).string();
}

// A window's client area as a picture (a copy of the form's surface).
void CopyArea(TCustomForm& form, const TRect& area, TBitmap& out) {
    // Pending painting is done first, or the copy would show the window as it was before the last
    // change.
    form.Update();
    TPixelView surface = form.SurfaceView();
    // Only the part inside the surface is copied, but the output keeps the full size of the area,
    // so a partly hidden area still gives a picture of the expected size.
    TRect r = Intersect(area, TRect(0, 0, surface.Width, surface.Height));
    out.SetSize(area.Width(), area.Height());
    TViewCanvas source(surface);
    out.Canvas().CopyRect(TRect(0, 0, r.Width(), r.Height()), source, r);
}

struct THeadlessRun : THeadlessSession {
    THeadlessRun() { App->OnNotice = TApplication::NoticeToStandardError; }
    // The screen's clock counts microseconds: 1234567 gives 1234 ms.
    long long Ms() const { return Screen->Now() / 1000; }
};

// The largest size of the given pictures (files that cannot be read raise their error).
struct TArea {
    int Width = 0, Height = 0;
};

// Width and height are maximized separately, so the result may match no single picture: 100x50 and
// 40x80 give 100x80. An empty list gives 0x0.
TArea LargestPicture(const std::vector<std::string>& files) {
    TArea size;
    for (const std::string& file : files) {
        TPicture picture;
        picture.LoadFromFile(file);
        size.Width = std::max(size.Width, picture.Width());
        size.Height = std::max(size.Height, picture.Height());
    }
    return size;
}

// A window of one TOmbrix on the headless screen that plays single transitions.
struct TEffectStage : THeadlessRun {
    TForm* Form = nullptr;
    ombrix::TOmbrix* Ombrix = nullptr;
    std::string Failure;

    TEffectStage(unsigned background, int delay, int rate, TArea window) {
        // Only the first error is kept, as later ones are often its consequences. Play raises it
        // again once its loops have stopped.
        App->OnException = [this](const std::exception& e) {
            if (Failure.empty()) Failure = e.what();
        };
        // The application owns the form and the form owns the component, so the two raw pointers
        // are not deleted here.
        Form = new TForm(App.get());
        Form->SetName("Form1");
        // TColor holds red in its lowest byte, so the outer bytes of RRGGBB change places: FF8000
        // becomes 0x0080FF.
        Form->SetColor(static_cast<TColor>(((background & 0xFF) << 16) | (background & 0xFF00) |
                                           ((background >> 16) & 0xFF)));
        Ombrix = new ombrix::TOmbrix(Form);
        // The properties are set between BeginLoading and Loaded, as they would be when the
        // component is read from a form description.
        Ombrix->BeginLoading();
        Ombrix->SetName("Ombrix1");
        Ombrix->SetParent(Form);
        Ombrix->SetBounds(0, 0, 105, 105);
        Ombrix->SetEffectDelay(delay);
        Ombrix->SetEffectRate(rate);
        Ombrix->Loaded();
        Form->SetClientSize(window.Width, window.Height);
        Form->Show();
        // Handles the messages of the first showing before Play starts, so that they do not mix
        // with the first transition.
        App->ProcessMessages();
    }

    // Shows `before` at once (when given), then plays the effect on `picture`; after every
    // tick, frame(ms) is called with the screen drawn.
    void Play(const std::string& before, const std::string& picture, ombrix::TEffect effect,
              const std::function<void(long long ms)>& frame) {
        // Stops at a failure too, since a component that failed halfway might stay busy and keep
        // the loop going forever.
        auto wait = [&] {
            while (Ombrix->Busy() && Failure.empty())
                App->ProcessMessages();
        };
        // The tick handler is not yet set here, so showing the earlier picture produces no frames.
        if (!before.empty()) {
            Ombrix->LoadPicture(before);
            Ombrix->SetEffect(ombrix::TEffect::None);
            Ombrix->Execute();
            wait();
        }
        Ombrix->LoadPicture(picture);
        Ombrix->SetEffect(effect);
        // The frame is posted instead of taken inside the tick, so that it is copied after the
        // tick has been handled. The posted function refers to the caller's callback and must run
        // before Play returns.
        App->OnTimerTicked = [&](TTimer&) { App->PostMessage([&] { frame(Ms()); }); };
        Ombrix->Execute();
        wait();
        // Cleared before the remaining messages are handled, so that no later tick can reach a
        // callback that has gone out of scope.
        App->OnTimerTicked = nullptr;
        App->ProcessMessages(); // the last frame's capture
        if (!Failure.empty()) throw Exception(Failure);
    }
};

// Writes frames as an animated GIF, each shown until the next one came; the last for 2 s.
struct TGifRecording {
    // A frame's duration is known only when the next one arrives, so writing lags one frame
    // behind: Previous holds the frame still waiting and PreviousMs its time, with -1 for none
    // yet.
    std::unique_ptr<TGifWriter> Gif;
    std::string Path;
    TBitmap Previous;
    long long PreviousMs = -1;

    void Open(const std::string& path, int width, int height) {
        Path = path;
        Gif = std::make_unique<TGifWriter>(path, width, height);
    }
    // Does nothing while no file is open, so callers need not check. Frames at 20 and 50 ms: the
    // second call writes the first frame with a duration of 30 ms and keeps the second.
    void Add(const TBitmap& frame, long long ms) {
        if (!Gif) return;
        if (PreviousMs >= 0) Gif->AddFrame(Previous.View(), static_cast<int>(ms - PreviousMs));
        // A copy is needed because callers draw every frame into the same bitmap.
        Previous.Assign(frame);
        PreviousMs = ms;
    }
    // Raises "No frames to write to FILE" (and removes the file) when nothing was added.
    void Finish() {
        if (!Gif) return;
        if (PreviousMs < 0) {
            // The writer is destroyed before the file it writes is removed. The error code form of
            // remove does not throw, so the message below is what the caller gets.
            Gif.reset();
            std::error_code ec;
            fs::remove(Path, ec);
            throw Exception("No frames to write to " + Path);
        }
        Gif->AddFrame(Previous.View(), 2000);
        Gif->Finish();
    }
};

// An unknown name counts as a bad argument, hence 2, and is found before any picture is read or
// file written.
int RecordEffect(const TRecordOptions& o, std::ostream& err) {
    auto effect = ombrix::EffectFromName(o.Effect);
    if (!effect) {
        err << "ombrix-record: unknown effect name '" << o.Effect << "'\n";
        return 2;
    }
    std::vector<std::string> pictures = {o.Picture};
    if (!o.Before.empty()) pictures.push_back(o.Before);
    // The window is as large as the larger picture.
    TEffectStage stage(o.Background, o.EffectDelay, o.Rate, LargestPicture(pictures));
    // Creates missing parent folders as well and accepts a folder that already exists.
    if (!o.FramesDir.empty()) fs::create_directories(o.FramesDir);
    TGifRecording gif;
    int index = 0;
    TBitmap shot;
    // Called once per tick of the recorded effect. The GIF is opened at the first frame, because
    // only then is the size of the component's area known.
    stage.Play(o.Before, o.Picture, *effect, [&](long long ms) {
        CopyArea(*stage.Form, stage.Ombrix->BoundsRect(), shot);
        if (!o.FramesDir.empty()) WritePng(FrameName(o.FramesDir, index), shot.View());
        if (!o.GifFile.empty()) {
            if (!gif.Gif) gif.Open(o.GifFile, shot.Width(), shot.Height());
            gif.Add(shot, ms);
        }
        ++index;
    });
    gif.Finish();
    return 0;
}

// Plays each effect on a fresh stage, keeps all its frames in memory and copies five of them,
// scaled down, into that effect's row of one sheet. The sheet is written only after the last row,
// so a failure on the way leaves no partial file.
int RecordGallery(const TRecordOptions& o, std::ostream&) {
    // A name given by the user is used as it stands; only the default names are looked up in
    // InDir.
    const auto in = [&](const std::string& file, const char* fallback) {
        return file.empty() ? (fs::path(o.InDir) / fallback).string() : file;
    };
    const std::string first = in(o.First, TForm1::FirstPicture);
    const std::string second = in(o.Second, TForm1::SecondPicture);
    // One window size serves both pictures, so that every cell of the sheet has the same
    // proportions.
    const TArea window = LargestPicture({first, second});
    // Each frame is shown at most GalleryCellWidth wide, in proportion.
    const double scale = std::min(1.0, double(GalleryCellWidth) / window.Width);
    // Adding 0.5 rounds to the nearest pixel. With a cell width of 100, a 640x480 window has the
    // scale 0.15625 and gives cells of 100x75. The scale is at most 1, so small pictures are not
    // enlarged, and a very flat one still gets a pixel of height.
    const int cellW = std::max(1, int(window.Width * scale + 0.5));
    const int cellH = std::max(1, int(window.Height * scale + 0.5));
    constexpr int Gap = 4, Header = 20;
    constexpr int Percents[GalleryColumns] = {0, 25, 50, 75, 100};
    const int sheetW = GalleryLabelWidth + GalleryColumns * (cellW + Gap);
    // With 21 effects and cells 75 high this is 20 + 21 * 79 = 1679. It is computed in 64 bits so
    // that the test below sees the true height.
    const long long sheetH = Header + static_cast<long long>(ombrix::EffectCount) * (cellH + Gap);
    // Has to come before the bitmap is made: the limit of 32767 also makes the narrowing of sheetH
    // to int lossless.
    if (static_cast<long long>(sheetW) * sheetH > TBitmap::MaxPixels || sheetH > 32767)
        throw Exception("The gallery of pictures this large would be too large");

    TBitmap sheet(sheetW, static_cast<int>(sheetH));
    TCanvas& canvas = sheet.Canvas();
    canvas.Brush().Color = clWhite; // behind the text; a new bitmap is white
    canvas.Font().SetColor(clBlack);
    // The picture a run loads stays for the runs after it.
    std::map<ombrix::TEffect, bool> showsFirst;
    const char* current = nullptr;
    for (const TForm1::TRun& run : TForm1::Script) {
        if (run.Picture) current = run.Picture;
        // Because emplace leaves an existing entry alone, the first run of an effect decides:
        // HideZoomOut is run 6 and run 21, and run 6 counts. The script's first run names a
        // picture, so current is not null here.
        showsFirst.emplace(run.Effect, std::string_view(current) == TForm1::FirstPicture);
    }
    std::vector<std::unique_ptr<TBitmap>> frames;
    TBitmap shot;
    for (int e = 0; e < ombrix::EffectCount; ++e) {
        const auto effect = static_cast<ombrix::TEffect>(e);
        // An effect that the script does not play would be entered as false here and shown on the
        // second picture.
        const bool firstShown = showsFirst[effect];
        frames.clear();
        // A stage of its own, so that every row starts on the bare background.
        TEffectStage stage(o.Background, 1, o.Rate, window);
        stage.Play("", firstShown ? first : second, effect, [&](long long) {
            // The whole client area is taken, not just the component, so that frames of either
            // picture have the window's size and scale alike.
            CopyArea(*stage.Form, stage.Form->ClientRect(), shot);
            frames.push_back(std::make_unique<TBitmap>());
            frames.back()->Assign(shot);
        });
        const int top = Header + e * (cellH + Gap);
        // Text is drawn while an application (this row's) runs.
        if (e == 0)
            for (int c = 0; c < GalleryColumns; ++c)
                canvas.TextOut(GalleryLabelWidth + c * (cellW + Gap), 2,
                               std::to_string(Percents[c]) + " %");
        canvas.TextOut(4, top + cellH / 2 - 8, std::string(ombrix::EffectName(effect)));
        // An effect without frames leaves its row blank. The test also guards the subtraction
        // below, which would wrap around for an empty list.
        for (int c = 0; c < GalleryColumns && !frames.empty(); ++c) {
            const size_t last = frames.size() - 1;
            // Rounds to the nearest frame. With 11 frames last is 10, and 25 % gives (250 + 50) /
            // 100 = 3, 75 % gives 8 and 100 % gives 10. A single frame fills all five columns.
            const size_t index = (last * Percents[c] + 50) / 100;
            const int left = GalleryLabelWidth + c * (cellW + Gap);
            canvas.CopyRect(TRect(left, top, left + cellW, top + cellH), frames[index]->Canvas(),
                            TRect(0, 0, window.Width, window.Height));
        }
    }
    WritePng(o.OutFile, sheet.View());
    return 0;
}
// Plays the demonstration on a headless screen with the recorder's observers.
struct TDemoRun : THeadlessRun {
    TDemoForms Forms;
    std::ofstream Log;
    // Set by the form's OnSequenceEnded and awaited by PlayOut.
    bool Ended = false;
    // Ticks of the current run: reset when a run starts and logged when it ends.
    int Ticks = 0;
    std::string FramesDir;
    TGifRecording Gif;
    TBitmap Frame;
    int FrameIndex = 0;
    std::ostream* Err = nullptr;
    std::string FirstError; // the text of the first error box, if any

    // Without a log file this does nothing, so the handlers call it unconditionally.
    void Line(const std::string& text) {
        if (Log.is_open()) Log << Ms() << '\t' << text << '\n';
    }

    // Has to run before the form is shown, since showing it starts the first sequence and the
    // observers, size and scroll bar positions must be in place by then.
    void Setup(const TRecordOptions& o, const TDemoPictures& pictures = {}) {
        App->ErrorBoxHandler = [this](const std::string& text) {
            Line("error\t" + text);
            if (FirstError.empty()) FirstError = text;
            // The box is shown and then closed with OK, as a user would.
            Screen->At(Screen->Now(), [this] {
                if (TFormWindow* box = App->ModalForm()) Screen->Key(box->WindowId(), VK_RETURN);
            });
            // The key press is scheduled before this call because Execute holds the program in the
            // modal box until it is closed.
            TErrorBox::Execute(text);
        };
        Forms = CreateDemoForms(*App, pictures);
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
            // Other timers of the application tick as well; only the transition's own timer counts
            // as a step.
            if (&timer != form.Ombrix1->Timer()) return;
            ++Ticks;
            // Ticks are counted even when no frames are wanted, since the log needs them.
            if (FramesDir.empty() && !Gif.Gif) return;
            App->PostMessage([this, &form] { TakeFrame(form); });
        };
        if (o.Width > 0) {
            // The window takes the size before it first shows: the panels align and the
            // control panel re-lays out its children as for a user's resize from the design
            // size, but the form's own resize handler waits for the size notification of the
            // first showing. Run now, it would play a whole sequence in a window never shown
            // (never painted), and the showing a second one.
            const TNotifyEvent onResize = std::exchange(form.OnResize, nullptr);
            form.SetClientSize(o.Width, o.Height);
            // Put back before the form is shown, or the first showing would start no sequence and
            // PlayOut would wait in vain.
            form.OnResize = onResize;
        }
        // A negative value means the option was not given and keeps the position from the design;
        // 0 is a valid position.
        if (o.Delay >= 0) form.DelayScroller->SetPosition(o.Delay);
        if (o.RateScroller >= 0) form.RateScroller->SetPosition(o.RateScroller);
    }

    // FrameIndex is not reset between runs, so the files of a whole sequence are numbered in one
    // series. The frame is of the form's client area, with the panels and labels around the
    // picture.
    void TakeFrame(TForm1& form) {
        CopyArea(form, form.ClientRect(), Frame);
        if (!FramesDir.empty()) WritePng(FrameName(FramesDir, FrameIndex), Frame.View());
        Gif.Add(Frame, Ms());
        ++FrameIndex;
    }

    // Dispatches until the sequence that is playing (or about to start) has ended.
    void PlayOut() {
        // Reset before dispatching, so that the end of an earlier sequence does not count for this
        // one. The call needs a sequence that is still to end, which the first showing or a resize
        // brings about; termination also ends the wait.
        Ended = false;
        while (!Ended && !App->Terminated())
            App->HandleMessage();
        // Handles messages still queued when the sequence ended, among them the capture of a last
        // frame.
        App->ProcessMessages();
    }
};

// Plays one complete sequence and returns 1 if an error box came up in it, although the box itself
// was closed and the program went on.
int RecordSequence(const TRecordOptions& o, std::ostream& err) {
    // The output paths are made absolute before the current folder changes below, or relative ones
    // would end up inside InDir.
    const fs::path logPath = o.LogFile.empty() ? fs::path() : fs::absolute(o.LogFile);
    const fs::path framesPath = o.FramesDir.empty() ? fs::path() : fs::absolute(o.FramesDir);
    const fs::path gifPath = o.GifFile.empty() ? fs::path() : fs::absolute(o.GifFile);
    // Pictures named on the command line are found from where it was given.
    TDemoPictures pictures;
    if (!o.First.empty()) pictures.First = fs::absolute(o.First).string();
    if (!o.Second.empty()) pictures.Second = fs::absolute(o.Second).string();
    std::error_code ec;
    // The script opens earth.bmp and skyline.bmp by their bare names, so the folder that holds
    // them becomes the current one.
    fs::current_path(o.InDir, ec);
    if (ec) {
        err << "ombrix-record: cannot open folder " << o.InDir << "\n";
        return 1;
    }
    TDemoRun run;
    run.Err = &err;
    if (!logPath.empty()) {
        run.Log.open(logPath);
        // Checked before the forms are created, so that an unwritable log is reported without
        // playing the whole sequence first.
        if (!run.Log) {
            err << "ombrix-record: Cannot write file " << logPath.string() << "\n";
            return 1;
        }
    }
    if (!framesPath.empty()) {
        fs::create_directories(framesPath);
        run.FramesDir = framesPath.string();
    }
    run.Setup(o, pictures);
    TForm1& form = *run.Forms.Form1;
    // Opened after Setup, when the client size is final, and before Show, so that the first tick
    // already finds the file.
    if (!gifPath.empty()) run.Gif.Open(gifPath.string(), form.ClientWidth(), form.ClientHeight());
    form.Show();
    run.PlayOut();
    run.Line("done");
    // Skipped after an error, because with no frames Finish would raise its own message in place
    // of the one from the error box.
    if (run.FirstError.empty()) run.Gif.Finish();
    if (!run.FirstError.empty()) {
        // The sequence ended early through the error box: a failure for the recording.
        err << "ombrix-record: " << run.FirstError << "\n";
        return 1;
    }
    return 0;
}

// Needs at least one size, which the mode's Check has ensured for parsed options. The first size
// is applied before the form is shown, the others as resizes of the visible window, and each
// description is written once the sequence it started has ended.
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

// ---- The command line: one table of options per mode gives both the parsing and --help ----

// An option of a mode: its name, the kind of value it takes (none for a flag), its help line,
// and what it does with the value; Apply returns false with a message for a bad value.
struct TOption {
    const char* Name;
    const char* Value;
    const char* Help;
    std::function<bool(TRecordOptions&, const std::string&, std::string&)> Apply;
};

struct TMode {
    const char* Name;
    const char* Synopsis; // the options as the usage line shows them
    const char* Summary;  // what the mode does, lines of help
    // Options are matched by exact name within their own mode, so the same name can set different
    // fields in different modes.
    std::vector<TOption> Options;
    // The options the mode cannot do without; returns false with a message.
    std::function<bool(const TRecordOptions&, std::string&)> Check;
};

// Takes digits only, with no sign or spaces. Nine digits are at most 999999999, which fits a
// 32-bit long, so stol cannot overflow. The value is untouched on failure.
bool ParseInt(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const long v = std::stol(text);
    if (v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

// Splits at the first x: 640x480 gives 640 and 480, while 640x480x2 fails because the rest is not
// a number. The width may already be set when the height fails, so callers use the pair only on
// success.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find_first_of("xX");
    return x != std::string::npos && ParseInt(text.substr(0, x), 1, 8192, w) &&
           ParseInt(text.substr(x + 1), 1, 8192, h);
}

using TText = std::string TRecordOptions::*;

// Accepts whatever text it is given; when an option is repeated, the last value stays.
TOption Text(const char* name, const char* value, TText field, const char* help) {
    return {name, value, help, [field](TRecordOptions& o, const std::string& v, std::string&) {
                o.*field = v;
                return true;
            }};
}

// The lambda copies the limits, the name pointer and the field pointer, because it is kept in the
// table long after this function has returned. The name must therefore be a string that lasts,
// such as a literal.
TOption Number(const char* name, int TRecordOptions::*field, int low, int high, const char* help) {
    return {name, "N", help, [=](TRecordOptions& o, const std::string& v, std::string& error) {
                if (ParseInt(v, low, high, o.*field)) return true;
                error = std::string(name) + " needs a whole number from " + std::to_string(low) +
                        " to " + std::to_string(high);
                return false;
            }};
}

TOption Background() {
    return {"--background", "RRGGBB", "the colour under the component (default C0C0C0)",
            [](TRecordOptions& o, const std::string& v, std::string& error) {
                // The check has to come before stoul, which by itself would accept a sign, a 0x
                // prefix or trailing characters. Six digits also keep the value within FFFFFF.
                const bool hex = v.size() == 6 &&
                                 v.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
                if (!hex) {
                    error = "--background needs a colour as RRGGBB";
                    return false;
                }
                o.Background = static_cast<unsigned>(std::stoul(v, nullptr, 16));
                return true;
            }};
}

// With many set, each --size adds to the list in the order given; otherwise a repeated --size
// replaces the one before.
TOption WindowSize(bool many) {
    return {"--size", "WxH",
            many ? "a size of the main window's client area (at least one; each in turn)"
                 : "the main window's client area (default its design size)",
            [many](TRecordOptions& o, const std::string& v, std::string& error) {
                int w = 0, h = 0;
                if (!ParseSize(v, w, h)) {
                    error = "--size needs WxH, each from 1 to 8192";
                    return false;
                }
                if (many)
                    o.Sizes.emplace_back(w, h);
                else
                    o.Width = w, o.Height = h;
                return true;
            }};
}

// The table is built on the first call and lives until the program ends, so references and
// iterators into it stay valid. Note that --rate and --delay set the transition's own values in
// effect mode but the scroll bars in sequence mode.
const std::vector<TMode>& Modes() {
    static const std::vector<TMode> modes = {
        {"effect",
         "--picture FILE --effect NAME [--rate N] [--delay N] [--before FILE]\n"
         "  [--background RRGGBB] (--frames DIR | --gif FILE | both)",
         "Plays one transition of TOmbrix and writes the component's area after every tick.",
         {Text("--picture", "FILE", &TRecordOptions::Picture,
               "the picture it brings in or takes off (BMP, ICO, PNG, JPEG or GIF)"),
          Text("--effect", "NAME", &TRecordOptions::Effect, "the transition, e.g. ViewExplode"),
          Number("--rate", &TRecordOptions::Rate, 0, 100, "step in percent (default 5)"),
          Number("--delay", &TRecordOptions::EffectDelay, 1, 100,
                 "frame period in 10 ms (default 1)"),
          Text("--before", "FILE", &TRecordOptions::Before,
               "shows that picture first (with the effect None)"),
          Background(),
          Text("--frames", "DIR", &TRecordOptions::FramesDir,
               "writes DIR/frame-000.png, frame-001.png, ..."),
          Text("--gif", "FILE", &TRecordOptions::GifFile,
               "writes the frames as an animated GIF with their real delays")},
         [](const TRecordOptions& o, std::string& error) {
             // Frames and GIF may be asked for together, but at least one is needed, or the run
             // would leave nothing behind.
             if (!o.Picture.empty() && !o.Effect.empty() &&
                 (!o.FramesDir.empty() || !o.GifFile.empty()))
                 return true;
             error = "effect needs --picture, --effect and --frames or --gif";
             return false;
         }},
        {"sequence",
         "[--in DIR] [--first FILE] [--second FILE] [--size WxH] [--delay N]\n"
         "  [--rate N] [--log FILE] [--frames DIR] [--gif FILE]",
         "Plays the demonstration's first sequence, the scroll bars set to the given delay\n"
         "and rate first.",
         {Text("--in", "DIR", &TRecordOptions::InDir,
               "the folder of earth.bmp and skyline.bmp (default the current one)"),
          Text("--first", "FILE", &TRecordOptions::First, "a picture in place of earth.bmp"),
          Text("--second", "FILE", &TRecordOptions::Second, "a picture in place of skyline.bmp"),
          WindowSize(false),
          Number("--delay", &TRecordOptions::Delay, 0, 100, "the delay scroll bar"),
          Number("--rate", &TRecordOptions::RateScroller, 0, 20, "the rate scroll bar"),
          Text("--log", "FILE", &TRecordOptions::LogFile,
               "a tab-separated line per event (TIME_MS start RUN EFFECT STATUS, TIME_MS end\n"
               "RUN TICKS, TIME_MS error TEXT, TIME_MS done)"),
          Text("--frames", "DIR", &TRecordOptions::FramesDir,
               "the client area after every tick as PNG files"),
          Text("--gif", "FILE", &TRecordOptions::GifFile,
               "the same frames as an animated GIF with their real delays")},
         nullptr},
        {"layout",
         "--size WxH [--size WxH ...]",
         "Shows the main window at the first size, then applies each further size; after\n"
         "each size and the sequence it started, prints '--- WxH' and the main form's\n"
         "description.",
         {WindowSize(true)},
         [](const TRecordOptions& o, std::string& error) {
             if (!o.Sizes.empty()) return true;
             error = "layout needs at least one --size";
             return false;
         }},
        {"gallery",
         "--out FILE [--in DIR] [--first FILE] [--second FILE] [--rate N]",
         "Draws one PNG contact sheet: a row for each of the 21 effects, named, with its\n"
         "frames at 0, 25, 50, 75 and 100 % of its ticks, on the picture that the\n"
         "demonstration's script first plays it with.",
         {Text("--out", "FILE", &TRecordOptions::OutFile, "the PNG file to write"),
          Text("--in", "DIR", &TRecordOptions::InDir,
               "the folder of earth.bmp and skyline.bmp (default the current one)"),
          Text("--first", "FILE", &TRecordOptions::First, "a picture in place of earth.bmp"),
          Text("--second", "FILE", &TRecordOptions::Second, "a picture in place of skyline.bmp"),
          Number("--rate", &TRecordOptions::Rate, 1, 100, "step in percent (default 5)")},
         [](const TRecordOptions& o, std::string& error) {
             if (!o.OutFile.empty()) return true;
             error = "gallery needs --out";
             return false;
         }},
    };
    return modes;
}

std::string BuildUsage() {
    std::string text = "Usage:\n";
    // Puts the indent before every line of a text that may hold several; a newline at the very end
    // adds no empty line.
    auto indented = [&](const std::string& lines, const char* indent) {
        size_t at = 0;
        while (at < lines.size()) {
            const size_t end = lines.find('\n', at);
            text += indent + lines.substr(at, end == std::string::npos ? end : end - at) + "\n";
            at = end == std::string::npos ? lines.size() : end + 1;
        }
    };
    for (const TMode& mode : Modes()) {
        indented(std::string("ombrix-record ") + mode.Name + " " + mode.Synopsis, "  ");
        indented(mode.Summary, "      ");
        for (const TOption& option : mode.Options) {
            std::string head =
                std::string(option.Name) + (option.Value ? std::string(" ") + option.Value : "");
            // Pads the head to 18 characters but always leaves two spaces: --in DIR (8) becomes
            // 18, and --background RRGGBB (19) becomes 21. The help text thus normally starts at
            // column 6 + 18 = 24, where its further lines are indented to.
            head.resize(std::max<size_t>(head.size() + 2, 18), ' ');
            const std::string help = option.Help;
            const size_t newline = help.find('\n');
            text += "      " + head + help.substr(0, newline) + "\n";
            if (newline != std::string::npos)
                indented(help.substr(newline + 1), "                        ");
        }
    }
    text += "  ombrix-record --help | --version\n"
            "Exit codes: 0 success, 1 failure (a picture that cannot be loaded, an unwritable\n"
            "file, nothing to write), 2 bad arguments.\n";
    return text;
}

} // namespace

// The text is static, so the returned pointer stays valid until the program ends.
const char* RecordUsage() {
    static const std::string usage = BuildUsage();
    return usage.c_str();
}

// Reads a mode followed by pairs of option and value, applying each pair at once. On failure o may
// already hold some of the values, so it should be used only when the result is true.
bool ParseRecordOptions(const std::vector<std::string>& args, TRecordOptions& o,
                        std::string& error) {
    if (args.empty()) {
        error = "no mode given (effect, sequence, layout or gallery)";
        return false;
    }
    o.Mode = args[0];
    const auto& modes = Modes();
    auto mode =
        std::find_if(modes.begin(), modes.end(), [&](const TMode& m) { return o.Mode == m.Name; });
    if (mode == modes.end()) {
        error = "unknown mode '" + o.Mode + "'";
        return false;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto option = std::find_if(mode->Options.begin(), mode->Options.end(),
                                   [&](const TOption& opt) { return a == opt.Name; });
        if (option == mode->Options.end()) {
            error = "unknown option '" + a + "' for " + o.Mode;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like: in --log --gif the log
        // file would be named --gif.
        const std::string& value = args[++i];
        // An empty string in the options stands for not given, so it is refused as a value.
        if (value.empty()) {
            error = a + " needs a value";
            return false;
        }
        if (!option->Apply(o, value, error)) return false;
    }
    // A mode without a Check, such as sequence, has no required options.
    return !mode->Check || mode->Check(o, error);
}

// Expects options that ParseRecordOptions accepted: a mode not compared here is taken as layout,
// which reads the first size without a test. The functions return their own codes for errors they
// report themselves, and exceptions are reported here as failures.
int RunRecorder(const TRecordOptions& o, std::ostream& out, std::ostream& err) {
    try {
        if (o.Mode == "effect") return RecordEffect(o, err);
        if (o.Mode == "sequence") return RecordSequence(o, err);
        if (o.Mode == "gallery") return RecordGallery(o, err);
        return RecordLayout(o, out);
    } catch (const std::exception& e) {
        err << "ombrix-record: " << e.what() << "\n";
        return 1;
    }
}
