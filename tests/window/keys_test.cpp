// Key releases as Windows reports them, from the keysym, place and modifiers SDL gives.
#include "platform/sdl/keys.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// One row of the table: the keysym, physical place and modifier bits that releasedKey receives,
// with the code expected back.
struct Case {
  const char* name;
  // The keycode for the layout's character on that key, so it can differ from the place: a German
  // z sits on the US y place.
  SDL_Keycode sym;
  SDL_Scancode place;
  // Modifier bits. In the rows below Alt, right Alt, Ctrl with Alt and NumLock change the code,
  // while Shift and Caps Lock do not.
  Uint16 mod;
  // The expected code, where 0 marks a system key or no key at all.
  std::int64_t code;
};

// Builds the keycode SDL gives a key it names only by its place, with the scancode marked by SDL's
// scancode-mask bit, as it reports dead keys and keys with no character.
SDL_Keycode placeCode(SDL_Scancode place) { return SDL_SCANCODE_TO_KEYCODE(place); }

// Runs every row and keeps going after a mismatch, so one run reports all wrong rows.
TEST(KeyRelease, GivesTheVirtualKeyCodeWindowsGives) {
  // Letters follow the keysym: "German z on the US y place" expects 90, like a US z. German OEM
  // keys follow the character: ü on the [ place gives 186, the US ; code. Alt held alone makes a
  // system key ("F4 with Alt" gives 0), but Ctrl with Alt keeps the code, so "j with Ctrl and Alt"
  // gives 74.
  const Case cases[] = {
      // Letters and digits, whatever the shift state and the layout's characters.
      {"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 65},
      {"z with Shift", SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT, 90},
      {"z with Caps Lock", SDLK_z, SDL_SCANCODE_Z, KMOD_CAPS, 90},
      {"German z on the US y place", SDLK_z, SDL_SCANCODE_Y, KMOD_NONE, 90},
      {"Cyrillic letter on the j place", 0x43E, SDL_SCANCODE_J, KMOD_NONE, 74},
      {"digit", SDLK_5, SDL_SCANCODE_5, KMOD_NONE, 53},
      {"French digit place", SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, 49},
      // Named keys.
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 27},
      {"Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_NONE, 16},
      {"right Ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_NONE, 17},
      {"Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE, 19},
      {"Print", SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, KMOD_NONE, 44},
      {"left Windows key", SDLK_LGUI, SDL_SCANCODE_LGUI, KMOD_NONE, 91},
      {"right Windows key", SDLK_RGUI, SDL_SCANCODE_RGUI, KMOD_NONE, 92},
      {"Menu", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, KMOD_NONE, 93},
      {"NumLock", SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, KMOD_NONE, 144},
      {"ScrollLock", SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, KMOD_NONE, 145},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, 112},
      {"F13", SDLK_F13, SDL_SCANCODE_F13, KMOD_NONE, 124},
      // The keypad: operators always, digits by NumLock.
      {"keypad *", SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM, 106},
      {"keypad +", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NONE, 107},
      {"keypad -", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NUM, 109},
      {"keypad /", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, 111},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13},
      {"keypad 5 with NumLock", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM, 101},
      {"keypad decimal with NumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 110},
      {"keypad 0 without NumLock", SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, 45},
      {"keypad 1 without NumLock", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE, 35},
      {"keypad 2 without NumLock", SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NONE, 40},
      {"keypad 3 without NumLock", SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, 34},
      {"keypad 4 without NumLock", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, 37},
      {"keypad 5 without NumLock", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, 12},
      {"keypad 6 without NumLock", SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NONE, 39},
      {"keypad 7 without NumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, 36},
      {"keypad 8 without NumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, 38},
      {"keypad 9 without NumLock", SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, 33},
      {"keypad decimal without NumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, 46},
      // The OEM keys of a US layout.
      {"US ;", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_NONE, 186},
      {"US =", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_NONE, 187},
      {"US ,", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_NONE, 188},
      {"US -", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, 189},
      {"US .", SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_NONE, 190},
      {"US /", SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_NONE, 191},
      {"US `", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_NONE, 192},
      {"US [", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 219},
      {"US \\", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, KMOD_NONE, 220},
      {"US ]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, 221},
      {"US '", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 222},
      // The OEM keys of a German layout, by the characters on them.
      {"German ü", 0xFC, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 186},
      {"German +", SDLK_PLUS, SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, 187},
      {"German #", SDLK_HASH, SDL_SCANCODE_BACKSLASH, KMOD_NONE, 191},
      {"German ö", 0xF6, SDL_SCANCODE_SEMICOLON, KMOD_NONE, 192},
      {"German ß", 0xDF, SDL_SCANCODE_MINUS, KMOD_NONE, 219},
      {"German ^ without dead keys", SDLK_CARET, SDL_SCANCODE_GRAVE, KMOD_NONE, 220},
      {"German ´ without dead keys", 0xB4, SDL_SCANCODE_EQUALS, KMOD_NONE, 221},
      {"German ä", 0xE4, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 222},
      {"German <", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE, 226},
      // Keys SDL names by their place only (dead keys): the US code of that place.
      {"dead key on the ` place", placeCode(SDL_SCANCODE_GRAVE), SDL_SCANCODE_GRAVE, KMOD_NONE,
       192},
      {"dead key on the = place", placeCode(SDL_SCANCODE_EQUALS), SDL_SCANCODE_EQUALS, KMOD_NONE,
       187},
      {"ISO key beside Shift", placeCode(SDL_SCANCODE_NONUSBACKSLASH), SDL_SCANCODE_NONUSBACKSLASH,
       KMOD_NONE, 226},
      {"a key Windows has no code for", placeCode(SDL_SCANCODE_INTERNATIONAL1),
       SDL_SCANCODE_INTERNATIONAL1, KMOD_NONE, 255},
      // System keys: Alt itself, AltGr, F10 and what is released while Alt is held; and F11,
      // which switches fullscreen.
      {"left Alt", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE, 0},
      {"right Alt", SDLK_RALT, SDL_SCANCODE_RALT, KMOD_NONE, 0},
      {"AltGr", SDLK_MODE, SDL_SCANCODE_MODE, KMOD_NONE, 0},
      {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, 0},
      {"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, 0},
      {"F12 keeps its code", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, 123},
      {"F4 with Alt", SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, 0},
      {"j with right Alt", SDLK_j, SDL_SCANCODE_J, KMOD_RALT, 0},
      {"Ctrl released while Alt is held", SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LALT, 0},
      {"j with Ctrl and Alt", SDLK_j, SDL_SCANCODE_J, KMOD_LALT | KMOD_LCTRL, 74},
      {"j with Ctrl", SDLK_j, SDL_SCANCODE_J, KMOD_RCTRL, 74},
      {"no key at all", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, 0},
  };
  for (const Case& c : cases) {
    // Value-initialised so that every field the loop does not set is zero.
    SDL_Keysym key{};
    key.sym = c.sym;
    key.scancode = c.place;
    key.mod = c.mod;
    // The row's name tells which case failed.
    EXPECT_EQ(platform::sdl::releasedKey(key), c.code) << c.name;
  }
}

// No place on the keyboard is left without a code, so every key release ends a prompt.
TEST(KeyRelease, EveryPlaceGivesACode) {
  // Every scancode from SDL_SCANCODE_A up to SDL_NUM_SCANCODES. The unknown place is checked
  // above, where it gives 0.
  for (int place = SDL_SCANCODE_A; place < SDL_NUM_SCANCODES; ++place) {
    const auto scancode = static_cast<SDL_Scancode>(place);
    SDL_Keysym key{};
    // Gives each key only its place-derived keycode. This is the hardest input, since only the
    // fallback by place can give a code.
    key.sym = placeCode(scancode);
    key.scancode = scancode;
    // NumLock on, so keypad digits take their digit codes, and no Alt bit, so no key counts as
    // held with Alt.
    key.mod = KMOD_NUM;
    // The Alt keys and AltGr carry place-derived keycodes, so these comparisons match them here
    // too.
    const bool alt = key.sym == SDLK_LALT || key.sym == SDLK_RALT || key.sym == SDLK_MODE;
    // These keys expect 0 in the table above, so they are left out here.
    if (alt || key.sym == SDLK_F10 || key.sym == SDLK_F11) continue;
    // The failure names the key by SDL's name for its scancode.
    EXPECT_NE(platform::sdl::releasedKey(key), 0) << SDL_GetScancodeName(scancode);
  }
}

}  // namespace
