// Start-up checks of the display system, keyboard and mouse, their release, and the message box.
#include "platform/sdl/session.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/wayland.h"
#include "platform/sdl/window.h"

namespace platform {
namespace {

bool displayHeld = false;
bool keyboardHeld = false;
bool mouseHeld = false;

// Without a session bus, libdbus (which SDL loads) would start a bus daemon of
// its own that outlives the game and writes its address into the home
// directory. An address that cannot be reached makes it give up at once.
void keepFromStartingABus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && address[0] != '\0') return;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat status;
  if (runtime != nullptr && runtime[0] != '\0' &&
      stat((std::string(runtime) + "/bus").c_str(), &status) == 0) {
    return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null", 1);
}

// Hints only count when set before the first subsystem starts.
bool initSubsystem(Uint32 flags) {
  keepFromStartingABus();
  // Ctrl-C in the terminal must end the process, not arrive as a close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The screen saver and screen lock may start while the game waits for the player.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // In fullscreen too, the game stays where it is when the player turns to
  // another window (Alt+Tab); only the minimise box and the desktop minimise it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The game is a window among others: the compositor keeps compositing it.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Events are taken until none is left; SDL's marker for the end of a poll is not needed.
  SDL_SetHint(SDL_HINT_POLL_SENTINEL, "0");
  // The close box is reported once, as a window event; SDL's quit event would repeat it.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A click that activates the window is a click: SDL would drop it when it
  // follows the window manager's focus change within a few milliseconds.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  return SDL_InitSubSystem(flags) == 0;
}

void quitSubsystem(bool& held, Uint32 flags) {
  if (!held) return;
  SDL_QuitSubSystem(flags);
  held = false;
}

// SDL falls back to drivers that draw into memory when no desktop is there;
// a window on them would never be seen.
bool showsWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string name(driver);
  return name != "offscreen" && name != "dummy" && name != "evdev";
}

}  // namespace

namespace sdl {

bool holdVideo() {
  // Asked once: the compositor does not grow a seat while the game starts.
  static const bool unusable = wayland::compositorWithoutSeat();
  return !unusable && initSubsystem(SDL_INIT_VIDEO);
}

}  // namespace sdl

bool openDisplaySystem() {
  if (!displayHeld) displayHeld = sdl::holdVideo();
  return displayHeld && showsWindows() && SDL_GetNumRenderDrivers() > 0 &&
         SDL_GetNumVideoDisplays() > 0;
}

bool openKeyboard() {
  if (!keyboardHeld) keyboardHeld = initSubsystem(SDL_INIT_EVENTS);
  return keyboardHeld && SDL_GetKeyboardState(nullptr) != nullptr &&
         SDL_EventState(SDL_KEYUP, SDL_QUERY) == SDL_ENABLE;
}

bool openMouse() {
  if (!mouseHeld) mouseHeld = initSubsystem(SDL_INIT_EVENTS);
  return mouseHeld && SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_QUERY) == SDL_ENABLE;
}

void closeKeyboard() { quitSubsystem(keyboardHeld, SDL_INIT_EVENTS); }

void closeMouse() { quitSubsystem(mouseHeld, SDL_INIT_EVENTS); }

void closeDisplaySystem() { quitSubsystem(displayHeld, SDL_INIT_VIDEO); }

// Written to stderr in every case: SDL can report a box as shown that nobody
// saw (with no display, a helper program it starts may fail unnoticed), and a
// start-up without memory may not manage the box at all.
void showError(std::string_view title, std::string_view text) {
  std::fwrite(title.data(), 1, title.size(), stderr);
  std::fputs(": ", stderr);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputs("\n", stderr);
  std::fflush(stderr);
  keepFromStartingABus();
  const std::string caption(title);
  const std::string message(text);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), message.c_str(), sdl::window());
}

}  // namespace platform
