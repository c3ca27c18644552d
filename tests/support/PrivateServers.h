#pragma once
// Servers of a test's own: a session bus (dbus-daemon with a configuration of its own, so
// that nothing of the machine's is started on it), a stand-in settings portal on it, and an
// X display (Xvfb) with or without an XSettings manager (xsettingsd).

#include "ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace ombrix::testing {

// A folder of the test's own under TMPDIR, removed with what is in it.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    const std::string& Path() const { return FPath; }
    std::string Write(const std::string& name, const std::string& text) const;

private:
    std::string FPath;
};

class TPrivateBus {
public:
    TPrivateBus();
    // The bus's address; empty when dbus-daemon could not start.
    const std::string& Address() const { return FAddress; }
    // Starts the stand-in portal (support/stand-in/PortalStandIn.cpp) with these arguments and
    // waits until it owns its name; false if it does not.
    bool StartPortal(const std::vector<std::string>& arguments);
    void StopPortal();
    // Ends the portal and the bus.
    void Stop();
    // Makes the stand-in change a setting and emit SettingChanged (TYPE as on its command
    // line); false if it did not answer.
    bool ChangeSetting(const std::string& nameSpace, const std::string& key,
                       const std::string& type, const std::string& value);

private:
    TScratchFolder FFolder;
    std::unique_ptr<TChildProcess> FDaemon;
    std::unique_ptr<TChildProcess> FPortal;
    std::string FAddress;
};

class TPrivateDisplay {
public:
    TPrivateDisplay();
    // ":N"; empty when Xvfb could not start.
    const std::string& Display() const { return FDisplay; }
    // Starts xsettingsd with these lines of configuration ("Gtk/EnableAnimations 0") and
    // waits until it manages the display's settings.
    bool StartXSettings(const std::string& configuration);

private:
    TScratchFolder FFolder;
    std::unique_ptr<TChildProcess> FServer;
    std::unique_ptr<TChildProcess> FManager;
    std::string FDisplay;
};

} // namespace ombrix::testing
