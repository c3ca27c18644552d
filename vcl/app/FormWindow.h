#pragma once
// TFormWindow: what the application needs of a form to run it: a top-level window that it
// shows, routes input to, paints when it has an invalid area and presents. The forms layer
// implements it (TCustomForm), so that the message loop needs nothing from above.

#include "vcl/screen/ScreenBackend.h"

namespace vcl {

class TFormWindow {
public:
    // The screen's window id (0 before the window exists).
    virtual int WindowId() const = 0;
    // Makes the window visible and brings it to the front.
    virtual void Show() = 0;
    virtual void BringToFront() = 0;
    virtual void HandleInput(const TInputEvent& event) = 0;
    // The window was given the client size width x height from outside while the form takes
    // no input (a modal form runs): the window gets the form's size back.
    virtual void RestoreWindowSize(int width, int height) = 0;
    // A mouse press held on one of its controls ends as if released outside it (no click).
    virtual void CancelMouse() = 0;
    virtual bool HasInvalidArea() const = 0;
    // Paints the invalid area now.
    virtual void Update() = 0;
    // Hands what was painted since the last present to the screen.
    virtual void Present() = 0;

protected:
    ~TFormWindow() = default;
};

} // namespace vcl
