// The reduced-motion preference from the XSettings manager of a private Xvfb: xsettingsd,
// a hostile manager of the test's own, none, and the portal's precedence over it.

#include "XSettingsBytes.h"
#include "motion/MotionWatcher.h"
#include "motion/ReducedMotion.h"
#include "support/PrivateServers.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

using namespace ombrix::motion;
using namespace std::chrono_literals;
using ombrix::testing::TPrivateBus;
using ombrix::testing::TPrivateDisplay;
using ombrix::testing::TXSettingsBytes;

const TMotionPreference Off{false, TMotionSource::None};

class XSettings : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test's body, so the tests can
    // take a running display for granted.
    void SetUp() override { ASSERT_FALSE(Display.Display().empty()) << "Xvfb did not start"; }

    // No bus is named here, so the portal stays out of the decision; the test of precedence adds
    // one itself.
    TMotionSources OnDisplay() const {
        TMotionSources sources;
        sources.Display = Display.Display();
        return sources;
    }

    // GoogleTest builds a new fixture for each test, so every test gets its own display and no
    // settings manager carries over from another.
    TPrivateDisplay Display;
};

TEST_F(XSettings, GtkEnableAnimationsFromXsettingsd) {
    EXPECT_EQ(ReadReducedMotion(OnDisplay()), Off) << "no manager yet";
    ASSERT_TRUE(Display.StartXSettings("Gtk/EnableAnimations 0"));
    EXPECT_EQ(ReadReducedMotion(OnDisplay()), (TMotionPreference{true, TMotionSource::XSettings}));
    EXPECT_EQ(TMotionWatcher(OnDisplay()).Preference(),
              (TMotionPreference{true, TMotionSource::XSettings}));
}

TEST_F(XSettings, AnimationsOnOrNotSaid) {
    ASSERT_TRUE(Display.StartXSettings("Gtk/EnableAnimations 1"));
    EXPECT_EQ(ReadReducedMotion(OnDisplay()), (TMotionPreference{false, TMotionSource::XSettings}));
    // This manager takes over from the first and does not mention the key. The answer must drop to
    // Off, not stay at what the earlier manager said.
    ASSERT_TRUE(Display.StartXSettings("Net/ThemeName \"Adwaita\""));
    EXPECT_EQ(ReadReducedMotion(OnDisplay()), Off);
}

TEST_F(XSettings, ThePortalComesFirst) {
    // The two sources disagree on purpose: enable-animations 0 asks for less motion, while the
    // portal's reduced-motion 0 below does not.
    ASSERT_TRUE(Display.StartXSettings("Gtk/EnableAnimations 0"));
    TPrivateBus bus;
    ASSERT_TRUE(
        bus.StartPortal({"--set", "org.freedesktop.appearance", "reduced-motion", "u", "0"}));
    TMotionSources sources = OnDisplay();
    sources.BusAddress = bus.Address();
    EXPECT_EQ(ReadReducedMotion(sources), (TMotionPreference{false, TMotionSource::Portal}));
    // Only the portal goes; the bus address stays in the sources. That XSettings now decides shows
    // it was there to be read all along and was merely outranked.
    bus.StopPortal();
    EXPECT_EQ(ReadReducedMotion(sources), (TMotionPreference{true, TMotionSource::XSettings}));
}

// A manager of the test's own that owns the selection with whatever property it likes.
class THostileManager {
public:
    // The property is written before the selection is claimed, so a reader that finds the owner
    // also finds the bytes on its window.
    THostileManager(const std::string& display, const std::vector<std::byte>& property,
                    uint8_t format = 8)
        : FConnection(xcb_connect(display.c_str(), nullptr)) {
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data;
        const xcb_window_t window = xcb_generate_id(FConnection);
        xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t settings = Atom("_XSETTINGS_SETTINGS");
        // xcb counts the property in units of format bits, not in bytes. The sound property with
        // the 20-character key is 44 bytes long: 44 units at format 8, but 11 at format 32.
        const auto units = static_cast<uint32_t>(property.size() / (format / 8));
        xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, settings, settings, format,
                            units, property.data());
        xcb_set_selection_owner(FConnection, window, Atom("_XSETTINGS_S0"), XCB_CURRENT_TIME);
        // A round trip. The server handles a connection's requests in order, so once this reply is
        // here the selection has an owner; without it a read on another connection could come too
        // early. The reply is allocated by xcb and is the caller's to free.
        std::free(
            xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
    }
    // Closing the connection makes the server destroy the window, and the selection loses its
    // owner with it. The next case thus starts without a manager.
    ~THostileManager() { xcb_disconnect(FConnection); }

private:
    xcb_atom_t Atom(const std::string& name) {
        // The 0 for only_if_exists has the server create a missing atom, which is needed on a new
        // display where no client may have used these names yet.
        auto* reply = xcb_intern_atom_reply(
            FConnection,
            xcb_intern_atom(FConnection, 0, static_cast<uint16_t>(name.size()), name.c_str()),
            nullptr);
        // There is no reply when the request fails, and the atom is then XCB_ATOM_NONE.
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    xcb_connection_t* FConnection;
};

TEST_F(XSettings, AHostileManagersPropertyIsNoAnswer) {
    const std::string key = "Gtk/EnableAnimations";
    struct TCase {
        const char* What;
        std::vector<std::byte> Property;
        uint8_t Format;
    };
    const TCase cases[] = {
        {"a name running past the end",
         TXSettingsBytes(false, 1).Byte(0).Byte(0).Card16(0x7FFF).Text("Gtk/").Bytes(), 8},
        {"a huge count and a string past the end",
         TXSettingsBytes(false, 0xFFFFFFFF).Head(1, "S").Card32(0xFFFFFFF0).Bytes(), 8},
        {"the right setting in 32-bit units", TXSettingsBytes(false, 1).Integer(key, 0).Bytes(),
         32},
        {"nothing at all", {}, 8},
    };
    // The manager lives for one round only, so each case is read with its own property in place.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const THostileManager manager(Display.Display(), c.Property, c.Format);
        EXPECT_EQ(ReadReducedMotion(OnDisplay()), Off);
    }
    // The same manager with a sound property is read: the cases above failed for their bytes.
    const THostileManager manager(Display.Display(),
                                  TXSettingsBytes(false, 1).Integer(key, 0).Bytes());
    EXPECT_EQ(ReadReducedMotion(OnDisplay()), (TMotionPreference{true, TMotionSource::XSettings}));
}

} // namespace
