#pragma once
// The one narrow interface between the platform and the outside world: top-level surfaces,
// presenting, input, waiting and the clock. The SDL2 screen and the headless screen implement it.

#include "vcl/core/Keys.h"
#include "vcl/core/Types.h"
#include "vcl/graphics/PixelView.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// Microseconds on a steady clock (virtual on the headless screen).
using TMicros = int64_t;
constexpr TMicros NoDeadline = INT64_MAX;

enum class TInputKind : uint8_t {
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    KeyDown,
    KeyUp,
    Char,         // a typed character (Text holds its UTF-8)
    Resized,      // the user changed the client size to Width x Height
    Moved,        // the window moved to X, Y
    CloseQuery,   // the user asked to close the window
    Activated,    // the window came to the front
    Quit,         // the display is gone
    Interrupt,    // a signal (Ctrl+C in the terminal, SIGTERM) asks the program to end
    FilesDropped, // files were dropped on the window (Files, in the order given)
    // A desktop setting that the screen follows (MotionSetting) changed.
    SettingChanged,
};

struct TInputEvent {
    TInputKind Kind = TInputKind::MouseMove;
    int Window = 0;            // the backend's window id
    int X = 0, Y = 0;          // client coordinates (mouse) or position (Moved)
    int Width = 0, Height = 0; // Resized
    int WheelDelta = 0;        // positive away from the user, 120 per notch
    TMouseButton Button = mbLeft;
    bool DoubleClick = false;
    uint16_t Key = 0;               // virtual key code (VK_*)
    uint16_t Shift = 0;             // ss* bits
    std::string Text;               // Char
    int Signal = 0;                 // Interrupt: the signal's number where known, else 0
    std::vector<std::string> Files; // FilesDropped: the files' paths
};

// What a top-level window asks of the screen when it is created or changed.
struct TWindowParams {
    std::string Title;
    int Left = 0, Top = 0;
    int ClientWidth = 0, ClientHeight = 0;
    bool Resizable = true;
    bool Dialog = false;
};

// The desktop's accessibility wish that programs keep motion down (GNOME's "Reduce
// Animation" and its peers), as the screen knows it. Description says, for people, whether
// it is in force and what decided.
struct TMotionSetting {
    bool Reduce = false;
    std::string Description = "Reduced motion: off (no desktop here)";
};

class TScreenBackend {
public:
    virtual ~TScreenBackend() = default;

    virtual int CreateWindow(const TWindowParams& params) = 0;
    virtual void DestroyWindow(int window) = 0;
    virtual void ShowWindow(int window, bool visible) = 0;
    virtual void RaiseWindow(int window) = 0;
    virtual void SetWindowTitle(int window, const std::string& title) = 0;
    virtual void SetWindowBounds(int window, int left, int top, int clientWidth,
                                 int clientHeight) = 0;
    virtual void SetWindowIcon(int window, const TPixelView& icon) = 0;
    // The window belongs to owner: a window manager keeps it above owner and in owner's
    // group, and treats it as modal when asked; called before the window is shown.
    virtual void SetWindowOwner(int window, int owner, bool modal) {
        (void)window, (void)owner, (void)modal;
    }
    // Gives the window the keyboard focus, with or without a window manager.
    virtual void FocusWindow(int window) { (void)window; }
    // The smallest client size the user may size the window to, which a window manager
    // enforces; 0 x 0 for none. Sizes the program sets are not bound by it.
    virtual void SetWindowMinimumSize(int window, int clientWidth, int clientHeight) = 0;

    // Shows the given rectangles of the window's surface (client coordinates).
    virtual void Present(int window, const TPixelView& surface, const TRect* rects, int count) = 0;

    // Takes the next waiting input event, if any, without waiting.
    virtual bool PollEvent(TInputEvent& event) = 0;
    // Waits until input is waiting or the deadline has come, whichever is first.
    virtual void WaitEvent(TMicros deadline) = 0;
    // The idle step of ProcessMessages: like WaitEvent, except that the headless screen lets
    // virtual time pass instead of refusing to wait with nothing scheduled.
    virtual void IdleWait(TMicros deadline) = 0;

    virtual TMicros Now() = 0;

    virtual int PixelsPerInch() const { return 96; }
    virtual TRect WorkArea() const { return TRect(0, 0, 1024, 768); }
    // The desktop's reduced-motion wish; a change comes as a SettingChanged input event.
    virtual TMotionSetting MotionSetting() const { return {}; }
};

} // namespace vcl
