/*
 * Translates SDL's key events, modifier state and mouse button state into Windows virtual key
 * codes and shift-state bits. Constant tables hold the pairs, and small templates search them. A
 * key is looked up mostly by the symbol its layout gives it; the scan code, its place on the
 * keyboard, serves the function keys and is the last resort for the rest. Nothing here keeps
 * state, so the calls may come in any order.
 */
#include "vcl/sdl/SdlKeyMap.h"

#include "vcl/screen/ScreenBackend.h"

#include <SDL_mouse.h>

#include <algorithm>
#include <iterator>

namespace vcl {

namespace {

// Windows virtual key codes beyond the few the platform names.
constexpr uint16_t vkClear = 12;
constexpr uint16_t vkPause = 19;
constexpr uint16_t vkCapital = 20;
constexpr uint16_t vkSnapshot = 44;
constexpr uint16_t vkInsert = 45;
constexpr uint16_t vkLeftWin = 91;
constexpr uint16_t vkRightWin = 92;
constexpr uint16_t vkApps = 93;
// The keypad's digits count up from here: 9 is 96 + 9 = 105, just below vkMultiply.
constexpr uint16_t vkNumpad0 = 96;
constexpr uint16_t vkMultiply = 106;
constexpr uint16_t vkAdd = 107;
constexpr uint16_t vkSubtract = 109;
constexpr uint16_t vkDecimal = 110;
constexpr uint16_t vkDivide = 111;
constexpr uint16_t vkF1 = 112;
constexpr uint16_t vkF13 = 124;
constexpr uint16_t vkNumLock = 144;
constexpr uint16_t vkScroll = 145;
constexpr uint16_t vkOemSemicolon = 186;
constexpr uint16_t vkOemPlus = 187;
constexpr uint16_t vkOemComma = 188;
constexpr uint16_t vkOemMinus = 189;
constexpr uint16_t vkOemPeriod = 190;
constexpr uint16_t vkOemSlash = 191;
constexpr uint16_t vkOemTilde = 192;
constexpr uint16_t vkOemOpenBracket = 219;
constexpr uint16_t vkOemBackslash = 220;
constexpr uint16_t vkOemCloseBracket = 221;
constexpr uint16_t vkOemQuote = 222;
constexpr uint16_t vkOem102 = 226;

// Several symbols may share one key, as both Shift keys do, so the table cannot be read backwards.
// Each symbol must stand only once, since the search stops at the first match.
struct TKeyEntry {
    SDL_Keycode Sym;
    uint16_t Key;
};

// Keys with one code whatever the lock keys say.
constexpr TKeyEntry FixedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, vkInsert},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_CLEAR, vkClear},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, vkLeftWin},
    {SDLK_RGUI, vkRightWin},
    {SDLK_APPLICATION, vkApps},
    {SDLK_MENU, vkApps},
    {SDLK_PAUSE, vkPause},
    {SDLK_CAPSLOCK, vkCapital},
    {SDLK_PRINTSCREEN, vkSnapshot},
    {SDLK_NUMLOCKCLEAR, vkNumLock},
    {SDLK_SCROLLLOCK, vkScroll},
    {SDLK_SEMICOLON, vkOemSemicolon},
    {SDLK_EQUALS, vkOemPlus},
    {SDLK_COMMA, vkOemComma},
    {SDLK_MINUS, vkOemMinus},
    {SDLK_PERIOD, vkOemPeriod},
    {SDLK_SLASH, vkOemSlash},
    {SDLK_BACKQUOTE, vkOemTilde},
    {SDLK_LEFTBRACKET, vkOemOpenBracket},
    {SDLK_BACKSLASH, vkOemBackslash},
    {SDLK_RIGHTBRACKET, vkOemCloseBracket},
    {SDLK_QUOTE, vkOemQuote},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_KP_DIVIDE, vkDivide},
    {SDLK_KP_MULTIPLY, vkMultiply},
    {SDLK_KP_MINUS, vkSubtract},
    {SDLK_KP_PLUS, vkAdd},
};

struct TKeypadEntry {
    SDL_Keycode Sym;
    uint16_t NumLockOn, NumLockOff;
};

// The keypad with Num Lock off works as the navigation block, as on the original platform.
constexpr TKeypadEntry KeypadKeys[] = {
    {SDLK_KP_0, vkNumpad0, vkInsert},       {SDLK_KP_1, vkNumpad0 + 1, VK_END},
    {SDLK_KP_2, vkNumpad0 + 2, VK_DOWN},    {SDLK_KP_3, vkNumpad0 + 3, VK_NEXT},
    {SDLK_KP_4, vkNumpad0 + 4, VK_LEFT},    {SDLK_KP_5, vkNumpad0 + 5, vkClear},
    {SDLK_KP_6, vkNumpad0 + 6, VK_RIGHT},   {SDLK_KP_7, vkNumpad0 + 7, VK_HOME},
    {SDLK_KP_8, vkNumpad0 + 8, VK_UP},      {SDLK_KP_9, vkNumpad0 + 9, VK_PRIOR},
    {SDLK_KP_PERIOD, vkDecimal, VK_DELETE},
};

// A run of consecutive scan codes with consecutive virtual keys.
struct TScanRange {
    // Both ends belong to the run.
    SDL_Scancode First, Last;
    uint16_t FirstKey;
};

// The virtual keys run on from F12 (123) to F13 (124), but SDL's scan codes have other keys
// between them, hence two runs.
constexpr TScanRange FunctionKeys[] = {
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, vkF1},
    {SDL_SCANCODE_F13, SDL_SCANCODE_F24, vkF13},
};

// Layouts whose letter and digit keys carry other symbols keep the key's place.
constexpr TScanRange PlaceKeys[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A'},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, '1'},
    {SDL_SCANCODE_0, SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_NONUSBACKSLASH, vkOem102},
};

// The distance from the run's start is added to its first key: F5 lies 4 after F1, giving 112 + 4
// = 116.
template <size_t N> uint16_t InRanges(const TScanRange (&ranges)[N], SDL_Scancode sc) {
    for (const TScanRange& r : ranges)
        if (sc >= r.First && sc <= r.Last)
            return static_cast<uint16_t>(r.FirstKey + (sc - r.First));
    // Zero stands for "not found", so no run may map a scan code to key 0.
    return 0;
}

// A bit of SDL's state and the shift-state bit it stands for.
struct TStateBit {
    // May hold more than one bit: KMOD_SHIFT covers the left and the right key, and either of them
    // is enough.
    uint32_t Sdl;
    uint16_t Shift;
};

constexpr TStateBit ModifierBits[] = {
    {KMOD_SHIFT, ssShift}, {KMOD_CTRL, ssCtrl}, {KMOD_ALT, ssAlt}};
// Buttons not listed here, such as the extra side buttons, add nothing to the shift state.
constexpr TStateBit ButtonBits[] = {
    {SDL_BUTTON_LMASK, ssLeft}, {SDL_BUTTON_RMASK, ssRight}, {SDL_BUTTON_MMASK, ssMiddle}};

template <size_t N> uint16_t ShiftBits(const TStateBit (&bits)[N], uint32_t state) {
    uint16_t shift = 0;
    for (const TStateBit& bit : bits)
        if (state & bit.Sdl) shift |= bit.Shift;
    return shift;
}

// Serves both symbol tables, as it needs only a Sym field. The pointer leads into the constant
// table itself, so it stays valid; null means no entry.
template <class T, size_t N> const T* Lookup(const T (&table)[N], SDL_Keycode sym) {
    const T* found = std::find_if(std::begin(table), std::end(table),
                                  [sym](const T& entry) { return entry.Sym == sym; });
    return found == std::end(table) ? nullptr : found;
}

} // namespace

// The order of the steps decides: the first one that knows the key wins, and 0 comes back when
// none does.
uint16_t TSdlKeyMap::VirtualKey(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    // SDL names letter keys by their lower-case symbol, while the virtual key is the capital's
    // code: SDLK_c gives 'A' + 2, which is 'C'. Shift and Caps Lock play no part.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<uint16_t>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<uint16_t>('0' + (sym - SDLK_0));
    // Taken by scan code, so whatever symbol a layout puts on F1 to F24 does not matter.
    if (uint16_t k = InRanges(FunctionKeys, key.scancode)) return k;
    if (const TKeypadEntry* pad = Lookup(KeypadKeys, sym))
        return (key.mod & KMOD_NUM) ? pad->NumLockOn : pad->NumLockOff;
    // Must come before the search by place, so that a symbol with a key of its own keeps that key
    // wherever the layout puts it.
    if (const TKeyEntry* fixed = Lookup(FixedKeys, sym)) return fixed->Key;
    // Reached when the symbol is in no table. On a Cyrillic layout the key in the place of A has a
    // Cyrillic symbol and still gives 'A', so shortcuts on letters keep working.
    return InRanges(PlaceKeys, key.scancode);
}

// Lock keys are left out of the result; VirtualKey reads Num Lock from the key event itself.
uint16_t TSdlKeyMap::Shift(uint16_t mod) {
    return ShiftBits(ModifierBits, mod);
}

uint16_t TSdlKeyMap::Buttons(uint32_t sdlState) {
    return ShiftBits(ButtonBits, sdlState);
}

} // namespace vcl
