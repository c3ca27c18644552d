#pragma once
// SDL keys with their modifiers, and the virtual key code and shift state each stands for:
// what the key map gives and what the SDL screen's key events carry. A key of code 0 is not
// reported.

#include "vcl/core/Keys.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace vcl::testing {

struct TKeyCase {
    SDL_Keycode Sym;
    SDL_Scancode Scancode;
    uint16_t Mod;
    uint16_t Key, Shift;
};

inline const std::vector<TKeyCase>& KeyCases() {
    static const std::vector<TKeyCase> cases = {
        {SDLK_a, SDL_SCANCODE_A, 0, 'A', 0},
        {SDLK_z, SDL_SCANCODE_Z, 0, 'Z', 0},
        {SDLK_q, SDL_SCANCODE_A, 0, 'Q', 0}, // a French layout: the letter, not the place
        {SDLK_0, SDL_SCANCODE_0, 0, '0', 0},
        {SDLK_9, SDL_SCANCODE_9, 0, '9', 0},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, 0, '1', 0}, // a digit key carrying another symbol
        {0xE0, SDL_SCANCODE_0, 0, '0', 0},           // à on a French layout
        {0x0444, SDL_SCANCODE_A, 0, 'A', 0},         // a Cyrillic letter keeps its key's place
        {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, 0, 226, 0},
        {SDLK_F1, SDL_SCANCODE_F1, 0, 112, 0},
        {SDLK_F12, SDL_SCANCODE_F12, 0, 123, 0},
        {SDLK_F13, SDL_SCANCODE_F13, 0, 124, 0},
        {SDLK_F24, SDL_SCANCODE_F24, 0, 135, 0},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, VK_LEFT, 0},
        {SDLK_UP, SDL_SCANCODE_UP, 0, VK_UP, 0},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, VK_RIGHT, 0},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0, VK_DOWN, 0},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0, VK_HOME, 0},
        {SDLK_END, SDL_SCANCODE_END, 0, VK_END, 0},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, VK_PRIOR, 0},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, VK_NEXT, 0},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0, 45, 0},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, VK_DELETE, 0},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0, VK_TAB, 0},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, VK_RETURN, 0},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, VK_RETURN, 0},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, VK_ESCAPE, 0},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0, VK_SPACE, 0},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, VK_BACK, 0},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0, VK_SHIFT, 0},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0, VK_SHIFT, 0},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0, VK_CONTROL, 0},
        {SDLK_RALT, SDL_SCANCODE_RALT, 0, VK_MENU, 0},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, 0, 91, 0},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0, 93, 0},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0, 20, 0},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 0, 144, 0},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, 186, 0},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0, 187, 0},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 0, 191, 0},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0, 222, 0},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, 103, 0}, // Num Lock on: a digit
        {SDLK_KP_7, SDL_SCANCODE_KP_7, 0, VK_HOME, 0},    // off: navigation
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, 96, 0},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0, 45, 0},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0, 12, 0},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0, VK_PRIOR, 0},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 110, 0},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, VK_DELETE, 0},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, 107, 0},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, KMOD_NUM, 111, 0},
        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, 0, 0, 0}, // no code: not reported
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, 0, 0},
        {SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT, 'Z', ssShift},
        {SDLK_9, SDL_SCANCODE_9, KMOD_RCTRL, '9', ssCtrl},
        {SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, VK_F4, ssAlt},
        {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, VK_TAB, ssShift},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, VK_SHIFT, ssShift},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, VK_CONTROL, ssCtrl},
        {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, VK_MENU, ssAlt},
    };
    return cases;
}

} // namespace vcl::testing
