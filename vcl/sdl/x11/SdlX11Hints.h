#pragma once
// What SDL leaves out of a window's hints to an X11 window manager: a group leader that is a
// real window (SDL names one that does not exist), the modal state of a dialog and the
// functions a dialog offers; and hiding
// a window without SDL's wait for the server's answer, which never ends when the server dies
// during it. Does nothing off X11 or when the libX11 that SDL loaded lacks a function.

struct SDL_Window;

namespace vcl::SdlX11Hints {

// Names leader (the window itself for a main window) as the window's group leader.
void SetGroupLeader(SDL_Window* window, SDL_Window* leader);
// Adds _NET_WM_STATE_MODAL to the state of a window not yet shown, or takes it away.
void SetModal(SDL_Window* window, bool modal);
// Asks a window manager to treat a window not yet shown as a dialog of a fixed size: it may
// be moved and closed, not minimised, maximised or resized (the Motif hints that window
// managers read for the buttons of a title bar).
void SetDialogFunctions(SDL_Window* window);
// Withdraws the window and waits for the server's answer, or for the connection to break;
// false off X11.
bool Withdraw(SDL_Window* window);

} // namespace vcl::SdlX11Hints
