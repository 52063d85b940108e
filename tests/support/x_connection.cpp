// The X connection of the tests' and benchmarks' X clients.
#include "support/x_connection.h"

#include <X11/Xutil.h>

#include <cstring>

namespace testing_support {

XConnection::XConnection(XErrorHandler handler) : display_(XOpenDisplay(nullptr)) {
  // The handler is set only once a display is open. In Xlib it is process-wide, so it covers every
  // connection.
  if (display_ != nullptr) XSetErrorHandler(handler);
}

XConnection::~XConnection() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

// With only_if_exists False, the atom is created when it does not exist yet.
Atom XConnection::atom(const char* name) const { return XInternAtom(display_, name, False); }

std::vector<std::uint32_t> XConnection::pixels(Drawable drawable, int x, int y, int width,
                                               int height) const {
  std::vector<std::uint32_t> found;
  XImage* image = XGetImage(display_, drawable, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  // XGetImage gives null when the rectangle cannot be read, for example when the window has gone;
  // the empty vector reports that.
  if (image == nullptr) return found;
  found.reserve(static_cast<std::size_t>(width * height));
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Masking keeps the low 24 bits, dropping any higher bits such as an alpha byte.
      found.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
    }
  }
  XDestroyImage(image);
  return found;
}

bool XConnection::pixel(Drawable drawable, int x, int y, std::uint32_t& colour) const {
  const std::vector<std::uint32_t> one = pixels(drawable, x, y, 1, 1);
  // On failure, colour is left unchanged.
  if (one.empty()) return false;
  colour = one[0];
  return true;
}

Window XConnection::findViewable(const char* title) const { return find(root(), title); }

Window XConnection::find(Window parent, const char* title) const {
  Window rootReturn = 0;
  Window parentReturn = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  // If the query fails, for example because the window has gone, this subtree yields 0.
  if (XQueryTree(display_, parent, &rootReturn, &parentReturn, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    // The search is depth-first: each child is tested before its subtree is searched, and the loop
    // stops at the first match.
    found = viewableWithTitle(children[i], title) ? children[i] : find(children[i], title);
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool XConnection::viewableWithTitle(Window window, const char* title) const {
  char* name = nullptr;
  // Windows without a WM_NAME never match.
  if (XFetchName(display_, window, &name) == 0 || name == nullptr) return false;
  const bool titled = std::strcmp(name, title) == 0;
  XFree(name);
  XWindowAttributes attributes;
  // IsViewable needs the window and all its ancestors to be mapped.
  return titled && XGetWindowAttributes(display_, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

}  // namespace testing_support
