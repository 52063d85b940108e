// What the desktop back end asks of the X server directly, used only when SDL runs on X11.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <string>

namespace platform::sdl::x11 {

// Whether the window lives on an X server; every other function here does
// nothing (or answers "unknown") when it does not.
bool runsOn(SDL_Window* window);

// Takes the sizing border away while the window manager keeps offering maximise.
void setFrameHints(SDL_Window* window);

// Writes a UTF-8 caption into the window's title properties. SDL converts a caption
// through the C library's locale, which the game leaves at "C": beyond ASCII it would
// leave _NET_WM_NAME as it was and write the bytes into WM_NAME as Latin-1.
void setCaption(SDL_Window* window, const std::string& caption);

// Whether the window manager shows the window maximised right now.
bool isMaximised(SDL_Window* window);

struct Frame {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// The frame the window manager put around the window, waiting a moment for it
// to say; false when it does not say.
bool frame(SDL_Window* window, Frame& frame);

// The desktop's double-click time from its XSETTINGS, or 0 where none is set.
std::uint64_t doubleClickTime(SDL_Window* window);

// A button press as the X server recorded it: when (server milliseconds) and
// where in the window it happened.
struct Press {
  int button = 0;
  int x = 0, y = 0;
  std::uint64_t time = 0;
};

// Has SDL hand over the X server's own events too, so that presses can be read
// as the server recorded them.
void deliverServerEvents(SDL_Window* window);

// The press in one of those events; false for any other event.
bool serverPress(const SDL_SysWMmsg& message, Press& press);

// Whether the event is the X server's press or release of a dead key (an accent
// that waits for its letter). SDL names such a key by its place on a US keyboard
// alone: the acute accent of a German keyboard comes as the US "=".
bool deadKey(const SDL_SysWMmsg& message);

// What the X server has sent the window's connection that SDL has yet to read.
enum class Traffic { notX11, none, some };

// A wait without an end, for awaitServer.
constexpr int forever = -1;

// Waits up to timeoutMs (0: only looks; forever: until it does) for the X server
// to send something. A signal or an error ends the wait as "some", so that SDL
// looks and finds out.
Traffic awaitServer(SDL_Window* window, int timeoutMs);

// A lost connection to the X server ends the program with exit code 0.
void endWithDisplay();

}  // namespace platform::sdl::x11
