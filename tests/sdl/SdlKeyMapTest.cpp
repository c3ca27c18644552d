// SDL keys as virtual key codes and shift states: the tables alone, no display needed.

#include "vcl/sdl/SdlKeyMap.h"
#include "KeyCases.h"
#include "vcl/screen/ScreenBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace vcl;
using vcl::testing::KeyCases;
using vcl::testing::TKeyCase;

namespace {

// Starts from zeros so that fields a case does not name have a fixed value instead of stack
// leftovers.
SDL_Keysym Keysym(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = 0) {
    SDL_Keysym key{};
    key.sym = sym;
    key.scancode = scancode;
    key.mod = mod;
    return key;
}

TEST(SdlKeyMap, KeysBecomeVirtualKeyCodes) {
    for (const TKeyCase& c : KeyCases()) {
        EXPECT_EQ(TSdlKeyMap::VirtualKey(Keysym(c.Sym, c.Scancode, c.Mod)), c.Key)
            << "key " << c.Sym << ", scan code " << c.Scancode << ", mod " << c.Mod;
        // The shift state comes from the modifiers alone, not from the key pressed: the left Shift
        // key with no modifier set expects 0, and with KMOD_LSHIFT it expects ssShift.
        EXPECT_EQ(TSdlKeyMap::Shift(c.Mod), c.Shift) << "mod " << c.Mod;
    }
}

TEST(SdlKeyMap, ModifiersAndButtonsBecomeShiftBits) {
    struct Case {
        uint16_t Mod;
        uint16_t Shift;
    } mods[] = {
        {0, 0},
        {KMOD_LSHIFT, ssShift},
        {KMOD_RSHIFT, ssShift},
        {KMOD_LCTRL | KMOD_RALT, ssCtrl | ssAlt},
        {KMOD_NUM | KMOD_CAPS | KMOD_GUI, 0}, // locks and the Windows key are not shift states
        {KMOD_SHIFT | KMOD_CTRL | KMOD_ALT, ssShift | ssCtrl | ssAlt},
    };
    // Left and right modifiers fold into one bit each, so left Ctrl with right Alt gives ssCtrl |
    // ssAlt.
    for (const Case& c : mods)
        EXPECT_EQ(TSdlKeyMap::Shift(c.Mod), c.Shift) << "mod " << c.Mod;

    EXPECT_EQ(TSdlKeyMap::Buttons(0), 0);
    EXPECT_EQ(TSdlKeyMap::Buttons(SDL_BUTTON_LMASK), ssLeft);
    EXPECT_EQ(TSdlKeyMap::Buttons(SDL_BUTTON_RMASK | SDL_BUTTON_MMASK), ssRight | ssMiddle);
    // A side button has no shift bit and is dropped, leaving 0.
    EXPECT_EQ(TSdlKeyMap::Buttons(SDL_BUTTON_X1MASK), 0);
}

} // namespace
