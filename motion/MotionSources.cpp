#include "motion/MotionSources.h"

#include <cstdlib>
#include <sys/stat.h>

namespace ombrix::motion {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

TMotionSources TMotionSources::FromEnvironment() {
    TMotionSources sources;
    if (const char* value = std::getenv("OMBRIX_REDUCED_MOTION")) sources.Override = value;
    sources.BusAddress = Variable("DBUS_SESSION_BUS_ADDRESS");
    // Without the variable, the bus that a systemd user session keeps at a known place, as
    // sd-bus and GDBus look for it. Never autolaunch: that starts a bus of its own.
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    struct stat info {};
    if (sources.BusAddress.empty() && !runtime.empty() &&
        stat((runtime + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
        sources.BusAddress = "unix:path=" + runtime + "/bus";
    sources.Display = Variable("DISPLAY");
    return sources;
}

} // namespace ombrix::motion
