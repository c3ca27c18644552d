/*
 * Runs a test's servers as child processes and learns from each when it is ready. The bus and the
 * display report through a line on descriptor 3, and the portal through "ready" on its standard
 * output. xsettingsd is instead checked by asking the X server who owns the settings selection.
 * The constructors start the bus and the display, and what comes later reaches them through
 * FAddress or FDisplay, passed on in the child's environment, so those strings must be filled
 * first. A server that does not report in time leaves its string empty or makes the call return
 * false; nothing here throws for it.
 */
#include "PrivateServers.h"

#include <chrono>
#include <cstdlib>
#include <dbus/dbus.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <xcb/xcb.h>

namespace ombrix::testing {

using namespace std::chrono_literals;

TScratchFolder::TScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ombrix-motion-XXXXXX";
    // mkdtemp replaces the six X's in place, so after success the pattern holds the real name.
    // After a failure FPath stays empty, which the destructor takes to mean there is nothing to
    // remove.
    if (mkdtemp(pattern.data())) FPath = pattern;
}

TScratchFolder::~TScratchFolder() {
    std::error_code ignored;
    if (!FPath.empty()) std::filesystem::remove_all(FPath, ignored);
}

std::string TScratchFolder::Write(const std::string& name, const std::string& text) const {
    const std::string path = FPath + "/" + name;
    std::ofstream(path) << text;
    return path;
}

TPrivateBus::TPrivateBus() {
    // No service directory is listed, so calling a name without an owner gives an error instead of
    // starting an installed service. The socket lies in the scratch folder, which is declared
    // before the processes and so outlives them.
    const std::string config = FFolder.Write("bus.conf", R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=)" + FFolder.Path() + R"(/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
    // With --nofork the daemon stays the very process FDaemon holds. The address goes to
    // descriptor 3, the number also given as the last argument.
    FDaemon = std::make_unique<TChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--nofork", "--nosyslog", "--config-file=" + config,
                                 "--print-address=3"},
        std::vector<std::string>{}, 3);
    if (auto line = FDaemon->ReadLine(5s)) FAddress = *line;
}

bool TPrivateBus::StartPortal(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{OMBRIX_PORTAL_STAND_IN};
    command.insert(command.end(), arguments.begin(), arguments.end());
    FPortal.reset(); // the earlier one gives up the name first
    FPortal = std::make_unique<TChildProcess>(
        command, std::vector<std::string>{"DBUS_SESSION_BUS_ADDRESS=" + FAddress}, 1);
    // An empty optional never equals "ready", so a timeout gives false too.
    return FPortal->ReadLine(5s) == "ready";
}

void TPrivateBus::StopPortal() {
    FPortal.reset();
}

void TPrivateBus::Stop() {
    // The portal is a client of the bus and so ends before it. FAddress keeps its text, so a
    // filled address does not prove that the bus still runs.
    FPortal.reset();
    FDaemon.reset();
}

bool TPrivateBus::ChangeSetting(const std::string& nameSpace, const std::string& key,
                                const std::string& type, const std::string& value) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection may be closed here; a shared one could be in use elsewhere in the
    // process and must not be.
    DBusConnection* connection = dbus_connection_open_private(FAddress.c_str(), &error);
    if (!connection) return false;
    bool answered = false;
    // Opening by address only connects. The bus routes no calls until the connection has
    // registered with it.
    if (dbus_bus_register(connection, &error)) {
        DBusMessage* call = dbus_message_new_method_call("org.freedesktop.portal.Desktop",
                                                         "/org/freedesktop/portal/desktop",
                                                         "org.ombrix.test.PortalStandIn", "Change");
        const char* args[] = {nameSpace.c_str(), key.c_str(), type.c_str(), value.c_str()};
        dbus_message_append_args(call, DBUS_TYPE_STRING, &args[0], DBUS_TYPE_STRING, &args[1],
                                 DBUS_TYPE_STRING, &args[2], DBUS_TYPE_STRING, &args[3],
                                 DBUS_TYPE_INVALID);
        // An error reply comes back as null just as a timeout does, so both count as not answered.
        DBusMessage* reply =
            dbus_connection_send_with_reply_and_block(connection, call, 5000, &error);
        answered = reply != nullptr;
        if (reply) dbus_message_unref(reply);
        dbus_message_unref(call);
    }
    dbus_error_free(&error);
    // libdbus requires a private connection to be closed before its last reference is dropped.
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return answered;
}

TPrivateDisplay::TPrivateDisplay() {
    // Xvfb picks a free display number itself and writes it to descriptor 3, so "7" becomes ":7".
    // With -noreset it does not reset when its last client leaves, as happens when Managed
    // disconnects after a check.
    FServer = std::make_unique<TChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0", "64x64x24", "-nolisten",
                                 "tcp", "-noreset"},
        std::vector<std::string>{}, 3);
    if (auto line = FServer->ReadLine(10s); line && !line->empty()) FDisplay = ":" + *line;
}

namespace {

// True once the display's _XSETTINGS_S0 selection has an owner.
bool Managed(const std::string& display) {
    // xcb_connect returns an object even when it fails, so the error is asked for separately and
    // the disconnect below runs in both cases.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        const char name[] = "_XSETTINGS_S0";
        // The 0 has the atom made if nobody has used the name yet. The length leaves out the
        // closing zero: 14 bytes in the array, 13 sent.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return owned;
}

} // namespace

bool TPrivateDisplay::StartXSettings(const std::string& configuration) {
    const std::string file = FFolder.Write("xsettingsd.conf", configuration + "\n");
    FManager = std::make_unique<TChildProcess>(std::vector<std::string>{"xsettingsd", "-c", file},
                                               std::vector<std::string>{"DISPLAY=" + FDisplay});
    // 500 tries with 10 ms between them wait about five seconds, plus the time the checks take.
    for (int i = 0; i < 500; ++i) {
        if (Managed(FDisplay)) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

} // namespace ombrix::testing
