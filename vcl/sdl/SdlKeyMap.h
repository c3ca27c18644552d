#pragma once
// SDL keys as the platform's virtual key codes and shift state; pure tables, no display needed.

#include <SDL_keyboard.h>

#include <cstdint>

namespace vcl {

class TSdlKeyMap {
public:
    // The virtual key code of a key, or 0 for a key the platform has no code for.
    static uint16_t VirtualKey(const SDL_Keysym& key);
    // The ss* bits of SDL's modifier state (Shift, Ctrl, Alt).
    static uint16_t Shift(uint16_t mod);
    // The ss* bits of SDL's mouse button state.
    static uint16_t Buttons(uint32_t sdlState);
};

} // namespace vcl
