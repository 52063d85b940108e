// A connection to the X server for the X clients of the tests and benchmarks: the display, atoms,
// pixels read back, the game's window found by its title.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

namespace testing_support {

class XConnection {
 public:
  // Connects to $DISPLAY; connected() tells whether that worked. Errors of requests go to the
  // handler: a window that goes away while it is read is no fault of a watching client.
  explicit XConnection(XErrorHandler handler);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  bool connected() const { return display_ != nullptr; }
  Display* display() const { return display_; }
  Window root() const { return DefaultRootWindow(display_); }
  Atom atom(const char* name) const;

  // The colours of a rectangle of the drawable as 0xRRGGBB, row by row; empty when unreadable.
  std::vector<std::uint32_t> pixels(Drawable drawable, int x, int y, int width, int height) const;
  bool pixel(Drawable drawable, int x, int y, std::uint32_t& colour) const;

  // The viewable window with this WM_NAME, searched through the whole tree (a window manager puts
  // a client into a frame of its own); 0 while there is none.
  Window findViewable(const char* title) const;

 private:
  Window find(Window parent, const char* title) const;
  bool viewableWithTitle(Window window, const char* title) const;

  Display* display_;
};

}  // namespace testing_support
