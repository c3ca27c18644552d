#pragma once
// Windows on Wayland without a GPU driver. SDL 2.26's Wayland driver gives every window an EGL
// surface unless it is made for Vulkan, and EGL without a GPU brings Mesa's software renderer
// and LLVM (some 55 MB resident) into a program that draws its windows through shared memory.
// This hands SDL a stand-in Vulkan loader of our own (built beside the screen and carried in
// it), so that such windows are made for Vulkan and get plain surfaces.

namespace vcl::SdlWaylandSurfaceOnly {

// Loads the stand-in as SDL's Vulkan loader on a running Wayland video subsystem; true when SDL
// took it. Windows made with SDL_WINDOW_VULKAN then need no GPU. While it is loaded SDL's
// Vulkan calls offer nothing else.
bool Load();
// Gives SDL's loader back, once for each successful Load.
void Unload();

} // namespace vcl::SdlWaylandSurfaceOnly
