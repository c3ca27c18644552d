#pragma once
// A private connection to the session bus that reads the settings portal
// (org.freedesktop.portal.Desktop, /org/freedesktop/portal/desktop,
// org.freedesktop.portal.Settings) and can follow its SettingChanged signal. Every question
// waits at most until a deadline; a missing bus or portal is no answer, never an error. The
// portal is not started for the question (starting one takes longer than any deadline here).

#include "motion/Deadline.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct DBusConnection;
struct DBusError;
struct DBusMessage;

namespace ombrix::motion {

class TPortalSettings {
public:
    // A setting as a number (a boolean as 0 or 1); nullopt for a value of another type.
    using TValue = std::optional<int64_t>;
    using TChange =
        std::function<void(std::string_view nameSpace, std::string_view key, TValue value)>;

    // Connects to the bus at address (local unix: addresses only) within deadline.
    TPortalSettings(const std::string& address, const TDeadline& deadline);
    ~TPortalSettings();
    TPortalSettings(const TPortalSettings&) = delete;
    TPortalSettings& operator=(const TPortalSettings&) = delete;

    bool Connected() const { return FConnection != nullptr; }

    // The portal's nameSpace.key, if the portal answers with a number by the deadline. Uses
    // ReadOne, and Read where the portal is of version 1 and has no ReadOne.
    TValue Read(const char* nameSpace, const char* key, const TDeadline& deadline);

    // Asks the bus to pass on the portal's SettingChanged signals (does not wait for the
    // bus's reply); from then on onChange hears each setting the portal says has changed,
    // while Read waits and in Dispatch.
    void FollowChanges(TChange onChange);
    // The connection's descriptor, readable when the bus has sent something; -1 without one.
    int Descriptor() const;
    // Takes what the bus has sent, without waiting. False once the connection is gone (it is
    // then closed).
    bool Dispatch();

private:
    // Sends call and waits for its reply until the deadline, reading and dispatching the
    // connection without ever blocking in libdbus (whose own blocking calls wait without a
    // limit while the connection authenticates). Null without a reply; error then says why.
    DBusMessage* Call(DBusMessage* call, const TDeadline& deadline, DBusError* error);
    // Reads and writes what the socket allows now and dispatches what has come.
    bool Pump();
    void Close();

    DBusConnection* FConnection = nullptr;
    bool FPortalSilent = false; // the portal is not on the bus, or did not answer in time
    bool FUseRead = false;      // a version-1 portal: Read instead of ReadOne
    TChange FOnChange;
};

} // namespace ombrix::motion
