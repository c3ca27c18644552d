#include "vcl/sdl/wayland/SdlWaylandSurfaceOnly.h"

#include <SDL.h>
#include <SDL_vulkan.h>

#include <cstddef>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

// The stand-in loader's bytes (loader/SurfaceOnlyVulkan.cpp, built as a module).
asm(".pushsection .rodata\n"
    ".balign 16\n"
    ".globl ombrix_surface_only_vulkan\n"
    ".hidden ombrix_surface_only_vulkan\n"
    "ombrix_surface_only_vulkan:\n"
    ".incbin \"" OMBRIX_SURFACE_ONLY_VULKAN "\"\n"
    ".globl ombrix_surface_only_vulkan_end\n"
    ".hidden ombrix_surface_only_vulkan_end\n"
    "ombrix_surface_only_vulkan_end:\n"
    ".popsection\n");
extern "C" const unsigned char ombrix_surface_only_vulkan[];
extern "C" const unsigned char ombrix_surface_only_vulkan_end[];

namespace vcl::SdlWaylandSurfaceOnly {

bool Load() {
    // The module is loaded from a memory file, so that no file of ours needs to be installed.
    const int fd = memfd_create("ombrix-surface-only-vulkan", MFD_CLOEXEC);
    if (fd < 0) return false;
    const unsigned char* bytes = ombrix_surface_only_vulkan;
    size_t left = static_cast<size_t>(ombrix_surface_only_vulkan_end - ombrix_surface_only_vulkan);
    while (left > 0) {
        const ssize_t n = write(fd, bytes, left);
        if (n <= 0) {
            close(fd);
            return false;
        }
        bytes += n, left -= static_cast<size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const bool loaded = SDL_Vulkan_LoadLibrary(path.c_str()) == 0;
    close(fd); // the mapping stays
    return loaded;
}

void Unload() {
    SDL_Vulkan_UnloadLibrary();
}

} // namespace vcl::SdlWaylandSurfaceOnly
