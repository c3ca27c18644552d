// A stand-in for the desktop's settings portal, for tests on a private session bus: it owns
// org.freedesktop.portal.Desktop and answers org.freedesktop.portal.Settings from the
// settings on its command line, and emits SettingChanged when a test calls its Change method.
//
//   portal-stand-in [--version 1|2] [--silent] [--set NAMESPACE KEY TYPE VALUE]...
//
// TYPE is u (uint32), i (int32), b (boolean: true or false) or s (string). Version 1 has no
// ReadOne, as portals before it was added; --silent owns the name but never answers. It
// writes "ready" on standard output once it owns the name.

#include <cstdio>
#include <cstring>
#include <dbus/dbus.h>
#include <map>
#include <string>
#include <utility>

namespace {

constexpr const char* SettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* TestInterface = "org.ombrix.test.PortalStandIn";

// Both parts stay as the text given. Type serves as the D-Bus signature too, since its letters are
// D-Bus type codes.
struct TSetting {
    std::string Type, Value;
};
using TSettings = std::map<std::pair<std::string, std::string>, TSetting>;

// Appends the setting as a variant (two variants deep when doubled, as Read answers).
void AppendValue(DBusMessageIter* iter, const TSetting& setting, bool doubled) {
    // Containers must be closed in the reverse order of opening, inner before outer. For type u
    // and value 1, the plain form is a variant holding uint32 1, and the doubled form is a variant
    // holding that variant.
    DBusMessageIter outer, inner;
    DBusMessageIter* target = iter;
    if (doubled) {
        dbus_message_iter_open_container(iter, DBUS_TYPE_VARIANT, "v", &outer);
        target = &outer;
    }
    dbus_message_iter_open_container(target, DBUS_TYPE_VARIANT, setting.Type.c_str(), &inner);
    if (setting.Type == "u") {
        // Numbers are parsed each time a value is sent, not when the setting is stored, so VALUE
        // has to be text that std::stoul, or std::stoi for type i, accepts.
        dbus_uint32_t value = static_cast<dbus_uint32_t>(std::stoul(setting.Value));
        dbus_message_iter_append_basic(&inner, DBUS_TYPE_UINT32, &value);
    } else if (setting.Type == "i") {
        dbus_int32_t value = std::stoi(setting.Value);
        dbus_message_iter_append_basic(&inner, DBUS_TYPE_INT32, &value);
    } else if (setting.Type == "b") {
        // Any text other than "true" counts as false.
        dbus_bool_t value = setting.Value == "true";
        dbus_message_iter_append_basic(&inner, DBUS_TYPE_BOOLEAN, &value);
    } else {
        // For a string, libdbus wants the address of the char pointer, hence the local variable.
        const char* value = setting.Value.c_str();
        dbus_message_iter_append_basic(&inner, DBUS_TYPE_STRING, &value);
    }
    dbus_message_iter_close_container(target, &inner);
    if (doubled) dbus_message_iter_close_container(iter, &outer);
}

// Builds the reply to Read or ReadOne, an error message included, and leaves it to the caller to
// send and unref. The version is checked before the arguments, so under version 1 a ReadOne gets
// "No such method" whatever it carries.
DBusMessage* Answer(DBusMessage* call, const TSettings& settings, int version) {
    const char *nameSpace = nullptr, *key = nullptr;
    const bool readOne = dbus_message_is_method_call(call, SettingsInterface, "ReadOne");
    if (readOne && version < 2)
        return dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "No such method");
    // The two strings belong to the call message: they are not freed here and last only as long as
    // it does.
    if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &nameSpace, DBUS_TYPE_STRING, &key,
                               DBUS_TYPE_INVALID))
        return dbus_message_new_error(call, DBUS_ERROR_INVALID_ARGS, "Two strings expected");
    const auto found = settings.find({nameSpace, key});
    if (found == settings.end())
        return dbus_message_new_error(call, "org.freedesktop.portal.Error.NotFound",
                                      "Requested setting not found");
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter iter;
    dbus_message_iter_init_append(reply, &iter);
    // Read answers with the doubled variant, ReadOne with a single one.
    AppendValue(&iter, found->second, !readOne);
    return reply;
}

} // namespace

int main(int argc, char** argv) {
    TSettings settings;
    int version = 2;
    bool silent = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version") && i + 1 < argc) {
            // Only "below 2 or not" matters later, so text that is not a number, which atoi turns
            // into 0, acts as version 1.
            version = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--silent")) {
            silent = true;
        } else if (!std::strcmp(argv[i], "--set") && i + 4 < argc) {
            // A repeated namespace and key replaces the earlier setting. The test i + 4 < argc
            // makes sure all four values exist: with --set at 1 they are 2 to 5, so argc must be
            // at least 6. An option short of values ends up in the bad argument branch.
            settings[{argv[i + 1], argv[i + 2]}] = {argv[i + 3], argv[i + 4]};
            i += 4;
        } else {
            std::fprintf(stderr, "portal-stand-in: bad argument %s\n", argv[i]);
            return 2;
        }
    }
    DBusError error;
    dbus_error_init(&error);
    // libdbus finds the session bus through DBUS_SESSION_BUS_ADDRESS, which
    // TPrivateBus::StartPortal sets to the private bus.
    DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!connection) {
        std::fprintf(stderr, "portal-stand-in: %s\n", error.message);
        return 1;
    }
    dbus_connection_set_exit_on_disconnect(connection, TRUE);
    // Without queueing, the answer is final at once. Any result but primary owner, an error too,
    // ends the process before "ready" is written, and StartPortal returns false.
    if (dbus_bus_request_name(connection, "org.freedesktop.portal.Desktop",
                              DBUS_NAME_FLAG_DO_NOT_QUEUE,
                              &error) != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
        std::fprintf(stderr, "portal-stand-in: the name is taken\n");
        return 1;
    }
    std::printf("ready\n");
    // Standard output is buffered in full when it is a pipe, so without the flush the line would
    // stay here while StartPortal waits for it.
    std::fflush(stdout);

    // Blocks without a time limit until there is traffic, and returns false once the connection is
    // gone. One read can bring several messages, so the inner loop empties the queue before
    // blocking again; otherwise a message already here would wait for the next traffic.
    while (dbus_connection_read_write(connection, -1)) {
        while (DBusMessage* message = dbus_connection_pop_message(connection)) {
            DBusMessage* reply = nullptr;
            // Signals from the bus get no reply, and with --silent neither does any call, Change
            // included, so ChangeSetting then gives up after its 5000 ms.
            if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL || silent) {
            } else if (dbus_message_is_method_call(message, SettingsInterface, "ReadOne") ||
                       dbus_message_is_method_call(message, SettingsInterface, "Read")) {
                reply = Answer(message, settings, version);
            } else if (dbus_message_is_method_call(message, TestInterface, "Change")) {
                const char *nameSpace = "", *key = "", *type = "", *value = "";
                dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &nameSpace,
                                      DBUS_TYPE_STRING, &key, DBUS_TYPE_STRING, &type,
                                      DBUS_TYPE_STRING, &value, DBUS_TYPE_INVALID);
                // Copies the strings, because the pointers reach into the message, which is
                // released at the end of this pass.
                const TSetting setting{type, value};
                settings[{nameSpace, key}] = setting;
                // The new value is stored and the signal sent before the reply, so once
                // ChangeSetting returns true, a later Read finds the new value.
                DBusMessage* signal =
                    dbus_message_new_signal(PortalPath, SettingsInterface, "SettingChanged");
                DBusMessageIter iter;
                dbus_message_iter_init_append(signal, &iter);
                dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &nameSpace);
                dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &key);
                // The signal carries the value in a single variant, unlike the answer to Read.
                AppendValue(&iter, setting, false);
                dbus_connection_send(connection, signal, nullptr);
                // Sending takes a reference of its own, so this one can be dropped right away.
                dbus_message_unref(signal);
                reply = dbus_message_new_method_return(message);
            } else {
                // Any other method call gets an error, so that its caller does not wait for a
                // timeout.
                reply =
                    dbus_message_new_error(message, DBUS_ERROR_UNKNOWN_METHOD, "No such method");
            }
            if (reply) {
                dbus_connection_send(connection, reply, nullptr);
                dbus_message_unref(reply);
            }
            dbus_message_unref(message);
        }
    }
    return 0;
}
