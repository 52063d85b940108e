// The desktop window: opening it centred with its frame, its client size, closing it.
#include "platform/sdl/window.h"

#include <string>

#include "assets/embedded.h"
#include "platform/common/tempo.h"
#include "platform/platform.h"
#include "platform/sdl/events.h"
#include "platform/sdl/icon.h"
#include "platform/sdl/session.h"
#include "platform/sdl/x11.h"

namespace platform {
namespace {

SDL_Window* desktopWindow = nullptr;
std::string windowTitle;  // the caption at 1x
bool videoHeld = false;
bool maximisedBeforeFullscreen = false;

void setIcon() {
  SDL_Surface* icon = sdl::decodeIcon(assets::iconPng());
  if (icon == nullptr) return;
  SDL_SetWindowIcon(desktopWindow, icon);
  SDL_FreeSurface(icon);
}

// Where one side of the window starts so that it is centred on the screen's
// side, frame included, except that a window larger than the screen starts at
// the screen's edge. `before` and `after` are the frame's parts on that side.
int centred(int screenStart, int screenLength, int length, int before, int after) {
  const int outer = length + before + after;
  const int outerStart =
      outer > screenLength ? screenStart : screenStart + (screenLength - outer) / 2;
  return outerStart + before;
}

// SDL places the client area; the frame is known only once the window manager
// has framed the window.
void centre(int width, int height) {
  SDL_Rect bounds;
  const int display = SDL_GetWindowDisplayIndex(desktopWindow);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
  sdl::x11::Frame frame;
  if (!sdl::x11::frame(desktopWindow, frame)) frame = {};
  // SDL converts a client position into a frame position with the frame it has
  // been told of, which arrives with the window's events.
  SDL_PumpEvents();
  SDL_SetWindowPosition(desktopWindow, centred(bounds.x, bounds.w, width, frame.left, frame.right),
                        centred(bounds.y, bounds.h, height, frame.top, frame.bottom));
}

bool onX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::string(driver) == "x11";
}

}  // namespace

namespace sdl {

SDL_Window* window() { return desktopWindow; }

bool windowIsMaximised() {
  if (x11::runsOn(desktopWindow)) return x11::isMaximised(desktopWindow);
  return desktopWindow != nullptr && (SDL_GetWindowFlags(desktopWindow) & SDL_WINDOW_MAXIMIZED);
}

void toggleFullscreen() {
  if (desktopWindow == nullptr) return;
  if ((SDL_GetWindowFlags(desktopWindow) & SDL_WINDOW_FULLSCREEN) == 0) {
    maximisedBeforeFullscreen = windowIsMaximised();
    // The desktop's own mode, so the monitor keeps its resolution; the Screen
    // stretches over it as over a maximised window, and the size change
    // reaches the game as one.
    SDL_SetWindowFullscreen(desktopWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(desktopWindow, 0);
  // SDL takes the fullscreen window for one no longer maximised and puts it
  // back at its normal size.
  if (maximisedBeforeFullscreen) SDL_MaximizeWindow(desktopWindow);
}

void showTempo() {
  const std::string caption = backend::captionWithTempo(windowTitle);
  SDL_SetWindowTitle(desktopWindow, caption.c_str());
  x11::setCaption(desktopWindow, caption);
}

}  // namespace sdl

bool openWindow(std::string_view title, std::int64_t width, std::int64_t height) {
  if (desktopWindow != nullptr) return true;
  if (!videoHeld) videoHeld = sdl::holdVideo();
  if (!videoHeld) return false;
  // On X11 the window's pixels go to the X server directly, never through a GL
  // texture. Elsewhere (Wayland) SDL's software renderer needs that texture.
  // SDL reads the hint when it first makes the window's surface.
  if (onX11()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const int w = static_cast<int>(width);
  const int h = static_cast<int>(height);
  windowTitle = title;
  desktopWindow =
      SDL_CreateWindow(backend::captionWithTempo(title).c_str(), SDL_WINDOWPOS_CENTERED,
                       SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (desktopWindow == nullptr) return false;
  if (sdl::x11::runsOn(desktopWindow)) sdl::x11::endWithDisplay();
  sdl::x11::deliverServerEvents(desktopWindow);
  setIcon();
  SDL_ShowWindow(desktopWindow);
  // After showing: SDL writes its own frame hints when it maps the window, and
  // window managers follow a later change of them.
  sdl::x11::setFrameHints(desktopWindow);
  if (sdl::x11::runsOn(desktopWindow)) centre(w, h);
  if (const std::uint64_t time = sdl::x11::doubleClickTime(desktopWindow); time > 0) {
    sdl::setDoubleClickTime(time);
  }
  // Without this, SDL sends text events that nothing reads.
  SDL_StopTextInput();
  return true;
}

void closeWindow() {
  if (desktopWindow != nullptr) SDL_DestroyWindow(desktopWindow);
  desktopWindow = nullptr;
  sdl::dropEvents();
  // SDL_Quit drops every subsystem reference still held, the window's included.
  videoHeld = false;
  SDL_Quit();
}

std::int64_t windowWidth() {
  int w = 0;
  if (desktopWindow != nullptr) SDL_GetWindowSize(desktopWindow, &w, nullptr);
  return w;
}

std::int64_t windowHeight() {
  int h = 0;
  if (desktopWindow != nullptr) SDL_GetWindowSize(desktopWindow, nullptr, &h);
  return h;
}

}  // namespace platform
