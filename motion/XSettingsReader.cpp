/*
 * Opens a short-lived X connection, looks up two atoms, finds the window that owns the settings
 * selection and hands that window's property bytes to FindXSettingsInteger. The replies are all
 * awaited against the same deadline, so time spent on one step is gone for the next. A step
 * without an answer ends the reading with nullopt, and the unique_ptr owners release the
 * connection and replies on every path.
 */
#include "motion/XSettingsReader.h"

#include "motion/XSettingsParser.h"

#include <cstdlib>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply

namespace ombrix::motion {

namespace {

struct TConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using TConnection = std::unique_ptr<xcb_connection_t, TConnectionCloser>;

struct TFree {
    void operator()(void* block) const { std::free(block); }
};

// Waits for the reply to request without blocking past the deadline: xcb's own waits have
// no time limit, so the connection's descriptor is polled until the reply has come.
template <typename TReply>
std::unique_ptr<TReply, TFree> AwaitReply(xcb_connection_t* connection, unsigned request,
                                          const TDeadline& deadline) {
    // Requests wait in xcb's output buffer; unflushed, the loop would poll for a reply to
    // something never sent.
    xcb_flush(connection);
    for (;;) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        // Asked before each poll, since the reply may already be in xcb's queue, where the
        // descriptor no longer shows it. An X error also finishes the request and comes back as a
        // null reply.
        if (xcb_poll_for_reply(connection, request, &reply, &error)) {
            std::free(error);
            return std::unique_ptr<TReply, TFree>(static_cast<TReply*>(reply));
        }
        if (xcb_connection_has_error(connection)) return nullptr;
        const int left = deadline.RemainingMilliseconds();
        if (left == 0) return nullptr;
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        // A signal only starts another round, with the time left worked out anew.
        if (poll(&descriptor, 1, left) < 0 && errno != EINTR) return nullptr;
    }
}

xcb_atom_t Atom(xcb_connection_t* connection, const std::string& name, const TDeadline& deadline) {
    // The 1 asks for existing atoms only, so a name nobody has interned gives XCB_ATOM_NONE
    // instead of being created.
    const auto cookie =
        xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str());
    const auto reply = AwaitReply<xcb_intern_atom_reply_t>(connection, cookie.sequence, deadline);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

std::optional<int> ReadEnableAnimations(const std::string& display, const TDeadline& deadline) {
    if (display.empty() || deadline.Passed()) return std::nullopt;
    int screen = 0;
    TConnection connection(xcb_connect(display.c_str(), &screen));
    // xcb_connect reports failure as an error state on a non-null connection, which still needs
    // disconnecting.
    if (!connection || xcb_connection_has_error(connection.get())) return std::nullopt;
    xcb_connection_t* c = connection.get();

    // The screen comes from the display name: ":0.1" leads to _XSETTINGS_S1.
    const xcb_atom_t selection = Atom(c, "_XSETTINGS_S" + std::to_string(screen), deadline);
    const xcb_atom_t settings = Atom(c, "_XSETTINGS_SETTINGS", deadline);
    if (selection == XCB_ATOM_NONE || settings == XCB_ATOM_NONE) return std::nullopt;

    const auto ownerCookie = xcb_get_selection_owner(c, selection);
    const auto owner =
        AwaitReply<xcb_get_selection_owner_reply_t>(c, ownerCookie.sequence, deadline);
    if (!owner || owner->owner == XCB_WINDOW_NONE) return std::nullopt;

    // Managers' properties are a few kilobytes; more than 256 KiB is read no further.
    constexpr uint32_t MaxWords = 64 * 1024;
    const auto propertyCookie =
        xcb_get_property(c, 0, owner->owner, settings, settings, 0, MaxWords);
    const auto property =
        AwaitReply<xcb_get_property_reply_t>(c, propertyCookie.sequence, deadline);
    if (!property || property->format != 8 || property->type != settings) return std::nullopt;
    const int length = xcb_get_property_value_length(property.get());
    if (length <= 0) return std::nullopt;
    // These bytes lie inside the reply, so property must outlive the parsing.
    const auto* bytes = static_cast<const std::byte*>(xcb_get_property_value(property.get()));
    const auto value =
        FindXSettingsInteger({bytes, static_cast<size_t>(length)}, "Gtk/EnableAnimations");
    if (!value) return std::nullopt;
    return *value;
}

} // namespace ombrix::motion
