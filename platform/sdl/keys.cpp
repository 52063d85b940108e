// Translation of SDL key releases to Windows virtual-key codes.
#include "platform/sdl/keys.h"

namespace platform::sdl {
namespace {

struct KeyCode {
  SDL_Keycode key;
  std::int64_t virtualKey;
};

// Keys named by what the layout puts on them. The characters of a German layout
// (and its variant without dead keys) give the codes Windows gives on that layout.
constexpr KeyCode namedKeys[] = {
    {SDLK_BACKSPACE, 8},      {SDLK_TAB, 9},           {SDLK_RETURN, 13},
    {SDLK_KP_ENTER, 13},      {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},         {SDLK_RCTRL, 17},        {SDLK_PAUSE, 19},
    {SDLK_CAPSLOCK, 20},      {SDLK_ESCAPE, 27},       {SDLK_SPACE, 32},
    {SDLK_PAGEUP, 33},        {SDLK_PAGEDOWN, 34},     {SDLK_END, 35},
    {SDLK_HOME, 36},          {SDLK_LEFT, 37},         {SDLK_UP, 38},
    {SDLK_RIGHT, 39},         {SDLK_DOWN, 40},         {SDLK_PRINTSCREEN, 44},
    {SDLK_INSERT, 45},        {SDLK_DELETE, 46},       {SDLK_LGUI, 91},
    {SDLK_RGUI, 92},          {SDLK_APPLICATION, 93},  {SDLK_SLEEP, 95},
    {SDLK_KP_MULTIPLY, 106},  {SDLK_KP_PLUS, 107},     {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},    {SDLK_KP_COMMA, 110},    {SDLK_KP_DIVIDE, 111},
    {SDLK_F1, 112},           {SDLK_F2, 113},          {SDLK_F3, 114},
    {SDLK_F4, 115},           {SDLK_F5, 116},          {SDLK_F6, 117},
    {SDLK_F7, 118},           {SDLK_F8, 119},          {SDLK_F9, 120},
    {SDLK_F10, 121},          {SDLK_F11, 122},         {SDLK_F12, 123},
    {SDLK_F13, 124},          {SDLK_F14, 125},         {SDLK_F15, 126},
    {SDLK_F16, 127},          {SDLK_F17, 128},         {SDLK_F18, 129},
    {SDLK_F19, 130},          {SDLK_F20, 131},         {SDLK_F21, 132},
    {SDLK_F22, 133},          {SDLK_F23, 134},         {SDLK_F24, 135},
    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},  {SDLK_AUDIOMUTE, 173},
    {SDLK_VOLUMEDOWN, 174},   {SDLK_VOLUMEUP, 175},    {SDLK_AUDIONEXT, 176},
    {SDLK_AUDIOPREV, 177},    {SDLK_AUDIOSTOP, 178},   {SDLK_AUDIOPLAY, 179},
    {SDLK_SEMICOLON, 186},    {SDLK_EQUALS, 187},      {SDLK_COMMA, 188},
    {SDLK_MINUS, 189},        {SDLK_PERIOD, 190},      {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},    {SDLK_LEFTBRACKET, 219}, {SDLK_BACKSLASH, 220},
    {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},       {0xFC, 186} /* ü */,
    {SDLK_PLUS, 187},         {SDLK_HASH, 191},        {0xF6, 192} /* ö */,
    {0xDF, 219} /* ß */,      {SDLK_CARET, 220},       {0xB4, 221} /* ´ */,
    {0xE4, 222} /* ä */,      {SDLK_LESS, 226},
};

// Keys named by their place on the keyboard, for layouts whose characters are
// not above: the codes Windows gives at that place on a US keyboard.
struct PlaceCode {
  SDL_Scancode place;
  std::int64_t virtualKey;
};

constexpr PlaceCode placedKeys[] = {
    {SDL_SCANCODE_SEMICOLON, 186},      {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},          {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},         {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},          {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},      {SDL_SCANCODE_NONUSHASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},   {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// With NumLock off the keypad is a second set of navigation keys.
struct KeypadKey {
  SDL_Scancode place;
  std::int64_t withNumLock, withoutNumLock;
};

constexpr KeypadKey keypad[] = {
    {SDL_SCANCODE_KP_0, 96, 45},  {SDL_SCANCODE_KP_1, 97, 35},       {SDL_SCANCODE_KP_2, 98, 40},
    {SDL_SCANCODE_KP_3, 99, 34},  {SDL_SCANCODE_KP_4, 100, 37},      {SDL_SCANCODE_KP_5, 101, 12},
    {SDL_SCANCODE_KP_6, 102, 39}, {SDL_SCANCODE_KP_7, 103, 36},      {SDL_SCANCODE_KP_8, 104, 38},
    {SDL_SCANCODE_KP_9, 105, 33}, {SDL_SCANCODE_KP_PERIOD, 110, 46},
};

// Windows has no code of its own for a few rare keys; they still count as a key.
constexpr std::int64_t unassignedKey = 255;

bool isAlt(SDL_Keycode key) { return key == SDLK_LALT || key == SDLK_RALT || key == SDLK_MODE; }

}  // namespace

std::int64_t releasedKey(const SDL_Keysym& key) {
  // F10 is the system's menu key; F11 switches fullscreen in the back end.
  if (isAlt(key.sym) || key.sym == SDLK_F10 || key.sym == SDLK_F11) return 0;
  if ((key.mod & KMOD_ALT) != 0 && (key.mod & KMOD_CTRL) == 0) return 0;
  for (const KeypadKey& k : keypad) {
    if (k.place == key.scancode)
      return (key.mod & KMOD_NUM) != 0 ? k.withNumLock : k.withoutNumLock;
  }
  // SDL names a letter by its lower-case character whether or not Shift is held.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return key.sym - SDLK_a + 'A';
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return key.sym;
  for (const KeyCode& named : namedKeys) {
    if (named.key == key.sym) return named.virtualKey;
  }
  // On a layout without Latin letters, a letter or digit key keeps the code of
  // its place on the keyboard, as on Windows.
  if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
    return key.scancode - SDL_SCANCODE_A + 'A';
  }
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
    return key.scancode - SDL_SCANCODE_1 + '1';
  }
  if (key.scancode == SDL_SCANCODE_0) return '0';
  for (const PlaceCode& placed : placedKeys) {
    if (placed.place == key.scancode) return placed.virtualKey;
  }
  return key.scancode != SDL_SCANCODE_UNKNOWN || key.sym != SDLK_UNKNOWN ? unassignedKey : 0;
}

}  // namespace platform::sdl
