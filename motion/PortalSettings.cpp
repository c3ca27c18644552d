/*
 * Asks the desktop's settings portal for numbers over a private D-Bus connection and passes on its
 * change signals. The constructor connects and says Hello; Read then sends a question through
 * Call, which repeats Pump until the reply is in or the deadline has passed, and Dispatch runs
 * that same Pump once without waiting. A signal that arrives during either goes through the filter
 * to FOnChange, so the callback can run in the middle of a Read. Once FConnection is null, Read,
 * Dispatch and Descriptor give their empty answers at once.
 */
#include "motion/PortalSettings.h"

#include <cerrno>
#include <dbus/dbus.h>
#include <memory>
#include <poll.h>
#include <string_view>

namespace ombrix::motion {

namespace {

constexpr const char* PortalName = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* SettingsInterface = "org.freedesktop.portal.Settings";
constexpr const char* ChangeRule =
    "type='signal',sender='org.freedesktop.portal.Desktop',"
    "path='/org/freedesktop/portal/desktop',interface='org.freedesktop.portal.Settings',"
    "member='SettingChanged'";
// A dispatch takes at most this many messages, so that a flood cannot hold the caller.
constexpr int MessagesPerDispatch = 64;

struct TMessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using TMessage = std::unique_ptr<DBusMessage, TMessageUnref>;

class TError {
public:
    TError() { dbus_error_init(&FError); }
    ~TError() { dbus_error_free(&FError); }
    // Lets &error go straight to libdbus, which wants an initialised error that is not already
    // set; a second failing call on one TError would break that.
    DBusError* operator&() { return &FError; }
    bool Is(const char* name) const { return dbus_error_has_name(&FError, name); }

private:
    DBusError FError;
};

// Only local sockets: a session bus is one, and a connect to a distant host could take any
// time. A list of addresses (separated by ;) must be all local.
bool LocalAddress(std::string_view address) {
    if (address.empty()) return false;
    while (!address.empty()) {
        const size_t end = address.find(';');
        const std::string_view entry = address.substr(0, end);
        // "unix:path=/a;tcp:host=b" is refused at its second entry, since libdbus tries the
        // entries in turn and could reach the distant one. "unix:path=/a;" passes: nothing is left
        // after the separator.
        if (!entry.starts_with("unix:")) return false;
        if (end == std::string_view::npos) break;
        address.remove_prefix(end + 1);
    }
    return true;
}

// A number in the variant at iter: a boolean, byte or integer of any width. Read answers
// with the value inside one variant more, which is looked through.
TPortalSettings::TValue NumberIn(DBusMessageIter* iter) {
    // Each level of nesting needs an iterator that outlives the loop. A number inside two variants
    // uses two of them and a bare number none; a fourth variant is still a variant at the switch
    // and gives no number.
    DBusMessageIter inner[3];
    for (DBusMessageIter& level : inner) {
        if (dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_VARIANT) break;
        dbus_message_iter_recurse(iter, &level);
        iter = &level;
    }
    DBusBasicValue value{};
    switch (dbus_message_iter_get_arg_type(iter)) {
    case DBUS_TYPE_BOOLEAN:
        dbus_message_iter_get_basic(iter, &value);
        return value.bool_val ? 1 : 0;
    case DBUS_TYPE_BYTE:
        dbus_message_iter_get_basic(iter, &value);
        return value.byt;
    case DBUS_TYPE_INT16:
        dbus_message_iter_get_basic(iter, &value);
        return value.i16;
    case DBUS_TYPE_UINT16:
        dbus_message_iter_get_basic(iter, &value);
        return value.u16;
    case DBUS_TYPE_INT32:
        dbus_message_iter_get_basic(iter, &value);
        return value.i32;
    case DBUS_TYPE_UINT32:
        dbus_message_iter_get_basic(iter, &value);
        return value.u32;
    case DBUS_TYPE_INT64:
        dbus_message_iter_get_basic(iter, &value);
        return value.i64;
    case DBUS_TYPE_UINT64:
        dbus_message_iter_get_basic(iter, &value);
        // 2^63 and above would turn negative, so they are held at INT64_MAX.
        return value.u64 > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(value.u64);
    default:
        return std::nullopt;
    }
}

// A string argument at iter, moving past it.
bool NextString(DBusMessageIter* iter, std::string_view& text) {
    if (dbus_message_iter_get_arg_type(iter) != DBUS_TYPE_STRING) return false;
    const char* value = nullptr;
    dbus_message_iter_get_basic(iter, &value);
    // The text points into the message and lasts no longer than it does.
    text = value;
    dbus_message_iter_next(iter);
    return true;
}

DBusHandlerResult SettingChangedFilter(DBusConnection*, DBusMessage* message, void* data) {
    if (!dbus_message_is_signal(message, SettingsInterface, "SettingChanged"))
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    // data is the address of FOnChange, not a copy, so a callback that FollowChanges sets after
    // the filter was added is the one found here.
    const auto& onChange = *static_cast<const TPortalSettings::TChange*>(data);
    DBusMessageIter iter;
    std::string_view nameSpace, key;
    if (onChange && dbus_message_iter_init(message, &iter) && NextString(&iter, nameSpace) &&
        NextString(&iter, key))
        onChange(nameSpace, key, NumberIn(&iter));
    return DBUS_HANDLER_RESULT_HANDLED;
}

} // namespace

TPortalSettings::TPortalSettings(const std::string& address, const TDeadline& deadline) {
    if (!LocalAddress(address) || deadline.Passed()) return;
    // The program's signal dispositions are its own: libdbus would otherwise ignore SIGPIPE
    // for the whole process (its socket writes do not raise it on Linux anyway).
    dbus_connection_set_change_sigpipe(FALSE);
    TError error;
    FConnection = dbus_connection_open_private(address.c_str(), &error);
    if (!FConnection) return;
    dbus_connection_set_exit_on_disconnect(FConnection, FALSE);
    dbus_connection_add_filter(FConnection, SettingChangedFilter, &FOnChange, nullptr);
    // The bus's Hello by hand, since dbus_bus_register would wait without a limit.
    TMessage hello(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                DBUS_INTERFACE_DBUS, "Hello"));
    TMessage reply(hello ? Call(hello.get(), deadline, &error) : nullptr);
    const char* name = nullptr;
    // The arguments are read only when a reply came, so error is not filled twice. name points
    // into reply, which lives until the constructor ends.
    if (!reply ||
        !dbus_message_get_args(reply.get(), &error, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID) ||
        !dbus_bus_set_unique_name(FConnection, name)) {
        Close();
    }
}

TPortalSettings::~TPortalSettings() {
    Close();
}

void TPortalSettings::Close() {
    if (!FConnection) return;
    // The function and data must match those given when the filter was added, and a private
    // connection must be closed before its last reference is dropped. The null set at the end
    // makes a second call, such as the destructor's after a failed Dispatch, do nothing.
    dbus_connection_remove_filter(FConnection, SettingChangedFilter, &FOnChange);
    dbus_connection_close(FConnection);
    dbus_connection_unref(FConnection);
    FConnection = nullptr;
}

bool TPortalSettings::Pump() {
    if (!dbus_connection_read_write(FConnection, 0)) return false;
    for (int i = 0; i < MessagesPerDispatch; ++i)
        if (dbus_connection_dispatch(FConnection) != DBUS_DISPATCH_DATA_REMAINS) break;
    return dbus_connection_get_is_connected(FConnection);
}

// Sends call and waits for its reply, which the caller then owns; null means that error is filled
// in, also when the reply was itself an error message. FConnection must not be null.
DBusMessage* TPortalSettings::Call(DBusMessage* call, const TDeadline& deadline, DBusError* error) {
    DBusPendingCall* pending = nullptr;
    const int left = deadline.RemainingMilliseconds();
    // The send can report success and still leave pending null when the connection is gone.
    if (left == 0 || !dbus_connection_send_with_reply(FConnection, call, &pending, left) ||
        !pending) {
        dbus_set_error_const(error, DBUS_ERROR_DISCONNECTED, "Not connected");
        return nullptr;
    }
    while (!dbus_pending_call_get_completed(pending)) {
        const int wait = deadline.RemainingMilliseconds();
        if (wait == 0 || !Pump()) break;
        // The reply may have come in during Pump; without this test poll would wait for data that
        // need not arrive.
        if (dbus_pending_call_get_completed(pending)) break;
        pollfd descriptor{Descriptor(), POLLIN, 0};
        // Asked for only while messages are unsent: an idle socket is usually writable, and poll
        // would then return at once, over and over.
        if (dbus_connection_has_messages_to_send(FConnection)) descriptor.events |= POLLOUT;
        if (descriptor.fd < 0 || (poll(&descriptor, 1, wait) < 0 && errno != EINTR)) break;
    }
    DBusMessage* reply = nullptr;
    if (dbus_pending_call_get_completed(pending)) {
        reply = dbus_pending_call_steal_reply(pending);
        if (reply && dbus_set_error_from_message(error, reply)) {
            dbus_message_unref(reply);
            reply = nullptr;
        }
    } else {
        dbus_pending_call_cancel(pending);
        dbus_set_error_const(error, DBUS_ERROR_NO_REPLY, "No reply in time");
    }
    dbus_pending_call_unref(pending);
    return reply;
}

TPortalSettings::TValue TPortalSettings::Read(const char* nameSpace, const char* key,
                                              const TDeadline& deadline) {
    for (;;) {
        // After a missing or late portal, FPortalSilent makes further reads return here, without
        // spending more of the time left on it.
        if (!FConnection || FPortalSilent || deadline.Passed()) return std::nullopt;
        TMessage call(dbus_message_new_method_call(PortalName, PortalPath, SettingsInterface,
                                                   FUseRead ? "Read" : "ReadOne"));
        if (!call) return std::nullopt;
        // The bus then answers with an error instead of launching a portal that is not running.
        dbus_message_set_auto_start(call.get(), FALSE);
        if (!dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &nameSpace, DBUS_TYPE_STRING,
                                      &key, DBUS_TYPE_INVALID))
            return std::nullopt;
        TError error;
        TMessage reply(Call(call.get(), deadline, &error));
        if (reply) {
            DBusMessageIter iter;
            if (!dbus_message_iter_init(reply.get(), &iter)) return std::nullopt;
            return NumberIn(&iter);
        }
        // A portal that does not know ReadOne is asked again with Read. FUseRead stays set, so the
        // loop turns back at most once and later reads skip ReadOne; the deadline is not renewed.
        if (error.Is(DBUS_ERROR_UNKNOWN_METHOD) && !FUseRead) {
            FUseRead = true;
            continue;
        }
        // An unknown setting (the portal's NotFound) leaves the portal to ask again; no portal
        // on the bus, or none in time, does not.
        if (error.Is(DBUS_ERROR_SERVICE_UNKNOWN) || error.Is(DBUS_ERROR_NAME_HAS_NO_OWNER) ||
            error.Is(DBUS_ERROR_NO_REPLY) || error.Is(DBUS_ERROR_TIMEOUT) ||
            error.Is(DBUS_ERROR_DISCONNECTED))
            FPortalSilent = true;
        return std::nullopt;
    }
}

void TPortalSettings::FollowChanges(TChange onChange) {
    FOnChange = std::move(onChange);
    // Without an error to fill, the rule is sent without waiting for the bus's reply.
    if (FConnection) dbus_bus_add_match(FConnection, ChangeRule, nullptr);
}

int TPortalSettings::Descriptor() const {
    int descriptor = -1;
    if (FConnection && !dbus_connection_get_unix_fd(FConnection, &descriptor)) return -1;
    return descriptor;
}

bool TPortalSettings::Dispatch() {
    if (!FConnection) return false;
    // Closing here makes later calls return false at once and Descriptor give -1, so a dead socket
    // is not watched any longer.
    if (!Pump()) {
        Close();
        return false;
    }
    return true;
}

} // namespace ombrix::motion
