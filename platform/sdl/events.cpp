// Window events: served as they come, translated into the game's event kinds, handed out in order.
#include "platform/sdl/events.h"

#include <SDL.h>

#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/common/event_queue.h"
#include "platform/common/tempo.h"
#include "platform/platform.h"
#include "platform/sdl/clicks.h"
#include "platform/sdl/keys.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/window.h"
#include "platform/sdl/x11.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

backend::EventQueue queue;
sdl::DoubleClicks doubleClicks;
// The key event SDL reports next is a dead key's, which is never a tempo key.
bool deadKeyWaiting = false;
bool repaintDue = false;
Clock::time_point lastVisit{};  // when the window system was last asked for events
Clock::time_point lastRead{};   // when SDL last read what the window system sent
constexpr auto readInterval = std::chrono::milliseconds(50);

// The client size the game learned last: the size at a maximise or a forced
// resize, the opening size at a restore. A size change that the game has not
// yet learned about is reported as `resized`, whatever order the window
// manager's notifications come in.
int knownWidth = static_cast<int>(screenWidth);
int knownHeight = static_cast<int>(screenHeight);
bool knownWhileMaximised = false;  // the known size is that of the maximised window

void currentSize(int& width, int& height) { SDL_GetWindowSize(sdl::window(), &width, &height); }

void hand(EventKind kind) { queue.hand(kind); }

void learn(EventKind kind, int width, int height, bool whileMaximised) {
  knownWidth = width;
  knownHeight = height;
  knownWhileMaximised = whileMaximised;
  hand(kind);
}

void windowEvent(const SDL_WindowEvent& event) {
  int width = 0, height = 0;
  currentSize(width, height);
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      hand(EventKind::minimised);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      repaintDue = true;
      learn(EventKind::maximised, width, height, true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      repaintDue = true;
      // SDL also says restored when a minimised, maximised window comes back.
      if (sdl::windowIsMaximised()) {
        learn(EventKind::maximised, width, height, true);
      } else if ((width == screenWidth && height == screenHeight) ||
                 (knownWhileMaximised && width == knownWidth && height == knownHeight)) {
        // Back at the opening size, or still at the maximised size with the
        // restore's size change on its way: a change that ends elsewhere than
        // at the opening size follows as `resized`.
        learn(EventKind::restored, static_cast<int>(screenWidth), static_cast<int>(screenHeight),
              false);
      } else {
        // The window manager kept a size it forced before.
        learn(EventKind::resized, width, height, false);
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      repaintDue = true;
      if ((SDL_GetWindowFlags(sdl::window()) & SDL_WINDOW_MINIMIZED) == 0 &&
          (event.data1 != knownWidth || event.data2 != knownHeight)) {
        learn(EventKind::resized, event.data1, event.data2,
              (SDL_GetWindowFlags(sdl::window()) & SDL_WINDOW_MAXIMIZED) != 0);
      }
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
      repaintDue = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      hand(EventKind::closeRequested);
      break;
    default:
      break;
  }
}

// The X server's record of the press SDL reports next, where SDL runs on X11.
// SDL times a press when it reads it and places it at the last cursor move it
// read; a window manager that holds presses back while it looks at them can
// hand over two clicks at once, and the cursor may have moved on meanwhile.
sdl::x11::Press serverPress;
bool serverPressWaiting = false;

void buttonPress(const SDL_MouseButtonEvent& event) {
  sdl::x11::Press press{event.button, event.x, event.y, event.timestamp};
  if (serverPressWaiting && serverPress.button == event.button) press = serverPress;
  serverPressWaiting = false;
  if (doubleClicks.isDoubleClick(press.button, press.x, press.y, press.time)) return;
  EventKind kind = EventKind::other;
  if (event.button == SDL_BUTTON_LEFT) kind = EventKind::leftPressed;
  if (event.button == SDL_BUTTON_RIGHT) kind = EventKind::rightPressed;
  if (kind != EventKind::other) queue.handPress(kind, press.x, press.y);
}

// The keys the back end keeps for itself never reach the game. F11 and Alt+Enter switch
// fullscreen as they go down. + and - step the tempo (platform/common/tempo.h) as they are
// released, like the game's keys, also during a hold, whose next pause takes the new tempo.

// The Enter key of an Alt+Enter: its release is no key for the game, even when
// Alt is let go first.
SDL_Scancode fullscreenEnter = SDL_SCANCODE_UNKNOWN;

bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

void keyPress(const SDL_KeyboardEvent& event) {
  if (event.repeat != 0) return;
  // X tells of a dead key's press only through the input method, so a dead key that SDL names
  // as + may claim a Shift here; its release, never a tempo key, ends that claim.
  backend::tempoKeyDown(sdl::releasedKey(event.keysym), (event.keysym.mod & KMOD_SHIFT) != 0);
  const bool altEnter = isEnter(event.keysym.sym) && (event.keysym.mod & KMOD_ALT) != 0;
  if (event.keysym.sym != SDLK_F11 && !altEnter) return;
  if (altEnter) fullscreenEnter = event.keysym.scancode;
  sdl::toggleFullscreen();
}

void keyRelease(const SDL_KeyboardEvent& event) {
  if (event.keysym.scancode == fullscreenEnter) {
    fullscreenEnter = SDL_SCANCODE_UNKNOWN;
    return;
  }
  const std::int64_t key = sdl::releasedKey(event.keysym);
  // A dead key, which SDL names by its place on a US keyboard, is no tempo key.
  if (backend::keepRelease(std::exchange(deadKeyWaiting, false) ? 0 : key)) {
    sdl::showTempo();
  } else if (key != 0) {
    queue.hand(EventKind::keyReleased, key);
  }
}

void take(const SDL_Event& raw) {
  switch (raw.type) {
    case SDL_KEYDOWN:
      keyPress(raw.key);
      break;
    case SDL_KEYUP:
      keyRelease(raw.key);
      break;
    case SDL_SYSWMEVENT:
      // Comes just before SDL's own event for the same X event.
      if (sdl::x11::serverPress(*raw.syswm.msg, serverPress)) serverPressWaiting = true;
      deadKeyWaiting = sdl::x11::deadKey(*raw.syswm.msg);
      break;
    case SDL_MOUSEBUTTONDOWN:
      buttonPress(raw.button);
      break;
    case SDL_WINDOWEVENT:
      windowEvent(raw.window);
      break;
    case SDL_QUIT:
      // The close box comes as a window event; SDL says quit on its own only when
      // the display has gone (a Wayland compositor that ended), and the game
      // ends as it ends everywhere, with exit code 0.
      std::exit(0);
    default:
      break;
  }
}

void readWindowSystem() {
  SDL_PumpEvents();
  lastRead = Clock::now();
}

// Brings what the window system has delivered into SDL's queue, waiting up to
// timeoutMs (0: only looking; forever: until something comes) for something to
// come. On X11 SDL reads only when the server has sent something, and while the
// game is busy also at least every readInterval: it applies some of what it
// read (a focus change during a change of video mode, which the game never
// makes) only at a later reading. A wait for the game's next event reads only
// what the server sends, so that a quiet window does not wake the process.
void visit(SDL_Window* window, int timeoutMs) {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) timeoutMs = 0;
  switch (sdl::x11::awaitServer(window, timeoutMs)) {
    case sdl::x11::Traffic::some:
      readWindowSystem();
      break;
    case sdl::x11::Traffic::none:
      if (Clock::now() - lastRead >= readInterval) readWindowSystem();
      break;
    case sdl::x11::Traffic::notX11:
      if (timeoutMs != 0) {
        SDL_WaitEventTimeout(nullptr, timeoutMs);
      } else {
        SDL_PumpEvents();
      }
      break;
  }
  lastVisit = Clock::now();
}

// Takes everything the window system has delivered, then does at once what the
// window needs; with a timeout, waits that long for the first event.
void serve(int timeoutMs) {
  SDL_Window* window = sdl::window();
  if (window == nullptr) return;
  // A visit takes everything the window system delivered by the time it
  // returns. Asked again within a millisecond (a poll right after a pause, the
  // cursor's y after its x), the window system has nothing new worth a visit.
  if (timeoutMs != 0 || Clock::now() - lastVisit >= std::chrono::milliseconds(1)) {
    visit(window, timeoutMs);
  }
  SDL_Event raw;
  while (SDL_PeepEvents(&raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) take(raw);
  if (repaintDue) {
    repaintDue = false;
    sdl::repaint();
  }
}

// The cursor's position in the client area, none where it is elsewhere.
backend::ClientPoint cursor() {
  SDL_Window* window = sdl::window();
  if (window == nullptr) return {};
  serve(0);
  if (const auto press = queue.nextPress()) return *press;
  if (SDL_GetMouseFocus() != window) return {};
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetMouseState(&x, &y);
  SDL_GetWindowSize(window, &width, &height);
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  return {x, y};
}

}  // namespace

namespace sdl {

void serveUntil(Clock::time_point deadline) {
  using std::chrono::microseconds;
  // Also when the deadline has passed already: a run of presents that each take
  // longer than a frame (a slow or busy machine) must not starve the window.
  serve(0);
  for (;;) {
    const auto left = std::chrono::duration_cast<microseconds>(deadline - Clock::now());
    // SDL waits whole milliseconds. A wait that ends up to 0.2 ms late costs the
    // game nothing and spares a second wake-up for the last fraction.
    const auto waitMs = (left + microseconds(200)) / std::chrono::milliseconds(1);
    if (waitMs < 1 || sdl::window() == nullptr) break;
    serve(static_cast<int>(waitMs));
  }
  while (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

void setDoubleClickTime(std::uint64_t milliseconds) { doubleClicks.setTime(milliseconds); }

void dropEvents() {
  queue.clear();
  deadKeyWaiting = false;
  knownWidth = static_cast<int>(screenWidth);
  knownHeight = static_cast<int>(screenHeight);
  knownWhileMaximised = false;
  repaintDue = false;
  serverPressWaiting = false;
  fullscreenEnter = SDL_SCANCODE_UNKNOWN;
}

}  // namespace sdl

bool pollEvent(Event& event) {
  serve(0);
  return queue.take(event);
}

void awaitEvent() {
  serve(0);
  while (queue.empty() && sdl::window() != nullptr) serve(sdl::x11::forever);
}

std::int64_t eventKey() { return queue.lastKey(); }

std::int64_t mouseX() { return cursor().x; }

std::int64_t mouseY() { return cursor().y; }

}  // namespace platform
