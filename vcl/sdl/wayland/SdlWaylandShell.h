#pragma once
// What SDL 2.26 leaves undone for a window's shell surface on Wayland. SDL keeps the window's
// libdecor frame (its decorations and xdg_toplevel) from its first showing on, hiding it with
// the window, and forgets it when the window is destroyed: the frame stays with the compositor
// and its callbacks go on to the destroyed window's data, so that the next configure event for
// it (a click that moves the activation) crashes inside SDL. Does nothing off Wayland, without
// libdecor or where SDL releases the frame itself.

struct SDL_Window;

namespace vcl::SdlWaylandShell {

// Releases the libdecor frame that a hidden window still holds, just before SDL destroys the
// window; true when there was one.
bool ReleaseFrame(SDL_Window* window);
// Leaves a shown dialog's title bar only its close button: a box of a fixed size is neither
// minimised, maximised nor made full screen.
void MakeDialog(SDL_Window* window);

} // namespace vcl::SdlWaylandShell
