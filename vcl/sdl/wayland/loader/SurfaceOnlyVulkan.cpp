// A stand-in for the Vulkan loader, built as a module of its own and carried inside the SDL
// screen (SdlWaylandSurfaceOnly). SDL's Wayland driver gives every window an EGL surface unless
// the window is one for Vulkan; for that it loads a Vulkan loader and asks only whether the
// surface extensions are there. This one says they are and offers nothing else, so that a
// window shown through shared memory gets a plain surface and no GPU driver is loaded.

#include <cstdint>
#include <cstring>

namespace {

// VkExtensionProperties and the VkResult values used.
struct TExtension {
    char Name[256];
    uint32_t SpecVersion;
};
constexpr int32_t Success = 0, Incomplete = 5, LayerNotPresent = -6;

int32_t EnumerateInstanceExtensions(const char* layer, uint32_t* count, TExtension* out) {
    static const TExtension offered[] = {{"VK_KHR_surface", 25}, {"VK_KHR_wayland_surface", 6}};
    constexpr uint32_t total = sizeof offered / sizeof offered[0];
    if (layer) return LayerNotPresent;
    if (!count) return Success;
    if (!out) {
        *count = total;
        return Success;
    }
    const uint32_t n = *count < total ? *count : total;
    std::memcpy(out, offered, n * sizeof(TExtension));
    *count = n;
    return n < total ? Incomplete : Success;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void* vkGetInstanceProcAddr(void* instance,
                                                                              const char* name) {
    if (!instance && name && !std::strcmp(name, "vkEnumerateInstanceExtensionProperties"))
        return reinterpret_cast<void*>(&EnumerateInstanceExtensions);
    return nullptr;
}
