// The window's messages: answered as they come, translated into the game's events, handed out in
// order.
#include "platform/win32/events.h"

#include <timeapi.h>
#include <windowsx.h>

#include "platform/common/event_queue.h"
#include "platform/common/tempo.h"
#include "platform/platform.h"
#include "platform/win32/clock.h"
#include "platform/win32/screen.h"
#include "platform/win32/window.h"

namespace platform {
namespace {

backend::EventQueue queue;

enum class Shown { normal, minimised, maximised };
Shown shown = Shown::normal;
// The client size the game learned last: at a maximise, a restore or a forced size change.
std::int64_t knownWidth = screenWidth;
std::int64_t knownHeight = screenHeight;

bool timerResolutionHeld = false;
// The keys of an Alt+Enter still down: their releases are no keys for the game, whichever goes
// first. Windows reports the release of Alt after another key as a plain key release.
bool fullscreenEnter = false;
bool fullscreenAlt = false;

// Bit 30 of a key message's lParam: the key was down already (a repeat).
bool repeated(LPARAM lParam) { return (lParam & (LPARAM{1} << 30)) != 0; }

void hand(EventKind kind, std::int64_t key = 0) { queue.hand(kind, key); }

// The tempo keys (platform/common/tempo.h) never reach the game; they step the tempo also
// during a hold, whose next pause takes the new tempo.
void keyRelease(WPARAM key) {
  const auto code = static_cast<std::int64_t>(key);
  if (backend::keepRelease(code)) {
    win32::showTempo();
  } else {
    hand(EventKind::keyReleased, code);
  }
}

void learn(EventKind kind, std::int64_t width, std::int64_t height) {
  knownWidth = width;
  knownHeight = height;
  hand(kind);
}

// WM_SIZE. Back from minimised or maximised at the opening size is a restore; anywhere else
// (a monitor scaled above 100 %, a change of scale) the game learns the size as a forced one.
void sized(WPARAM how, std::int64_t width, std::int64_t height) {
  const Shown before = shown;
  switch (how) {
    case SIZE_MINIMIZED:
      shown = Shown::minimised;
      if (before != Shown::minimised) hand(EventKind::minimised);
      break;
    case SIZE_MAXIMIZED:
      shown = Shown::maximised;
      learn(EventKind::maximised, width, height);
      break;
    case SIZE_RESTORED:
      shown = Shown::normal;
      if (before != Shown::normal && width == screenWidth && height == screenHeight) {
        learn(EventKind::restored, width, height);
      } else if (width != knownWidth || height != knownHeight) {
        learn(EventKind::resized, width, height);
      }
      break;
    default:
      break;
  }
}

void press(EventKind kind, LPARAM where) {
  queue.handPress(kind, GET_X_LPARAM(where), GET_Y_LPARAM(where));
}

// Runs every message waiting for the thread through the window procedure.
void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Makes the WM_SYSCHAR of Alt+Space, which opens the system menu.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The cursor's position in the client area, none where it is elsewhere.
backend::ClientPoint cursor() {
  const HWND window = win32::gameWindow();
  if (window == nullptr) return {};
  pump();
  if (const auto press = queue.nextPress()) return *press;
  POINT point;
  RECT client;
  if (!GetCursorPos(&point) || WindowFromPoint(point) != window) return {};
  if (!ScreenToClient(window, &point) || !GetClientRect(window, &client)) return {};
  if (!PtInRect(&client, point)) return {};
  return {point.x, point.y};
}

}  // namespace

namespace win32 {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      // F11 switches fullscreen as it goes down; neither it nor its release is a key of the game.
      if (!repeated(lParam)) {
        if (wParam == VK_F11) toggleFullscreen();
        backend::tempoKeyDown(static_cast<std::int64_t>(wParam), GetKeyState(VK_SHIFT) < 0);
      }
      break;
    case WM_SYSKEYDOWN:
      if (wParam == VK_RETURN) {
        if (!repeated(lParam)) toggleFullscreen();
        fullscreenEnter = true;
        fullscreenAlt = true;
        return 0;  // no beep for a key without a menu
      }
      break;
    case WM_SYSCHAR:
      if (wParam == '\r') return 0;  // the character of Alt+Enter: no beep either
      break;
    case WM_SYSKEYUP:
      if (wParam == VK_RETURN) fullscreenEnter = false;
      if (wParam == VK_MENU) fullscreenAlt = false;
      break;
    case WM_KEYUP:
      if (wParam == VK_F11) return 0;
      if (wParam == VK_RETURN && fullscreenEnter) {
        fullscreenEnter = false;
        return 0;
      }
      if (wParam == VK_MENU && fullscreenAlt) {
        fullscreenAlt = false;
        return 0;
      }
      keyRelease(wParam);
      return 0;
    case WM_LBUTTONDOWN:
      press(EventKind::leftPressed, lParam);
      return 0;
    case WM_RBUTTONDOWN:
      press(EventKind::rightPressed, lParam);
      return 0;
    case WM_SIZE:
      sized(wParam, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_CLOSE:
      // The window stays: the game decides, at its restart prompt, when it ends.
      hand(EventKind::closeRequested);
      return 0;
    case WM_SYSCOMMAND:
      // Alt (or F10) alone would put the window into menu mode, which swallows the next key;
      // Alt+Space still opens the system menu.
      if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0) return 0;
      break;
    case WM_DPICHANGED: {
      // Moved to a monitor of another scale: Windows proposes the window scaled to it.
      const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                   proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the Screen covers the whole client area
    case WM_PAINT:
      paint(window);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void serveUntil(std::int64_t deadline) {
  if (!timerResolutionHeld) {
    // Without it a wait of a few milliseconds lasts up to 16, and the pace of 50 frames a
    // second falls to about 32.
    timerResolutionHeld = timeBeginPeriod(1) == TIMERR_NOERROR;
  }
  // Also when the deadline has passed already: a run of presents that each take longer than a
  // frame (a slow or busy machine) must not starve the window.
  pump();
  for (;;) {
    const std::int64_t left = deadline - ticks();
    if (left <= 0) break;
    // Whole milliseconds, rounded up: the wait ends at or just after the deadline, never
    // spinning through the last fraction.
    const auto waitMs = static_cast<DWORD>((left * 1000 + ticksPerSecond() - 1) / ticksPerSecond());
    if (MsgWaitForMultipleObjectsEx(0, nullptr, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
        WAIT_OBJECT_0) {
      pump();
    }
  }
}

void resetEvents(std::int64_t clientWidth, std::int64_t clientHeight) {
  queue.clear();
  fullscreenEnter = false;
  fullscreenAlt = false;
  shown = Shown::normal;
  knownWidth = clientWidth;
  knownHeight = clientHeight;
}

void endTimerResolution() {
  if (timerResolutionHeld) timeEndPeriod(1);
  timerResolutionHeld = false;
}

}  // namespace win32

bool pollEvent(Event& event) {
  pump();
  return queue.take(event);
}

// Asleep until the thread's queue gets a message; the window procedure answers everything that is
// not for the game (paints, pings, cursor moves, focus changes) and the wait goes on.
void awaitEvent() {
  pump();
  while (queue.empty() && win32::gameWindow() != nullptr) {
    MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    pump();
  }
}

std::int64_t eventKey() { return queue.lastKey(); }

std::int64_t mouseX() { return cursor().x; }

std::int64_t mouseY() { return cursor().y; }

}  // namespace platform
