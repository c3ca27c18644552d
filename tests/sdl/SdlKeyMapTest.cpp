// SDL keys as virtual key codes and shift states: the tables alone, no display needed.

#include "vcl/sdl/SdlKeyMap.h"
#include "vcl/screen/ScreenBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace vcl;

namespace {

SDL_Keysym Keysym(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = 0) {
    SDL_Keysym key{};
    key.sym = sym;
    key.scancode = scancode;
    key.mod = mod;
    return key;
}

TEST(SdlKeyMap, KeysBecomeVirtualKeyCodes) {
    struct Case {
        SDL_Keycode Sym;
        SDL_Scancode Scancode;
        uint16_t Mod;
        uint16_t Key;
    } cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 0, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 0, 'Z'},
        {SDLK_q, SDL_SCANCODE_A, 0, 'Q'}, // a French layout: the letter, not the place
        {SDLK_0, SDL_SCANCODE_0, 0, '0'},
        {SDLK_9, SDL_SCANCODE_9, 0, '9'},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 0, '1'}, // a digit key carrying another symbol
        {0xE0, SDL_SCANCODE_0, 0, '0'},           // à on a French layout
        {0x0444, SDL_SCANCODE_A, 0, 'A'},         // a Cyrillic letter keeps its key's place
        {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 0, 226},
        {SDLK_F1, SDL_SCANCODE_F1, 0, 112},
        {SDLK_F12, SDL_SCANCODE_F12, 0, 123},
        {SDLK_F13, SDL_SCANCODE_F13, 0, 124},
        {SDLK_F24, SDL_SCANCODE_F24, 0, 135},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, VK_LEFT},
        {SDLK_UP, SDL_SCANCODE_UP, 0, VK_UP},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, VK_RIGHT},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0, VK_DOWN},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0, VK_HOME},
        {SDLK_END, SDL_SCANCODE_END, 0, VK_END},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, VK_PRIOR},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, VK_NEXT},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0, 45},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, VK_DELETE},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0, VK_TAB},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, VK_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, VK_RETURN},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, VK_ESCAPE},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0, VK_SPACE},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, VK_BACK},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0, VK_SHIFT},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0, VK_SHIFT},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0, VK_CONTROL},
        {SDLK_RALT, SDL_SCANCODE_RALT, 0, VK_MENU},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, 0, 91},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0, 93},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0, 20},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 0, 144},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, 186},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0, 187},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 0, 191},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0, 222},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, 103}, // Num Lock on: a digit
        {SDLK_KP_7, SDL_SCANCODE_KP_7, 0, VK_HOME},    // off: navigation
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, 96},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0, 45},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0, 12},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0, VK_PRIOR},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 110},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, VK_DELETE},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, 107},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, KMOD_NUM, 111},
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0, 0}, // no code: not reported
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSdlKeyMap::VirtualKey(Keysym(c.Sym, c.Scancode, c.Mod)), c.Key)
            << "key " << c.Sym << ", scan code " << c.Scancode << ", mod " << c.Mod;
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
    for (const Case& c : mods)
        EXPECT_EQ(TSdlKeyMap::Shift(c.Mod), c.Shift) << "mod " << c.Mod;

    EXPECT_EQ(TSdlKeyMap::Buttons(0), 0);
    EXPECT_EQ(TSdlKeyMap::Buttons(SDL_BUTTON_LMASK), ssLeft);
    EXPECT_EQ(TSdlKeyMap::Buttons(SDL_BUTTON_RMASK | SDL_BUTTON_MMASK), ssRight | ssMiddle);
    EXPECT_EQ(TSdlKeyMap::Buttons(SDL_BUTTON_X1MASK), 0);
}

} // namespace
