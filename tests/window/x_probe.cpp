// The window tests' own X connection: window lookup, read-back, XTEST input, window-manager
// requests.
#include "x_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace window_testing {
namespace {

// The destructor frees the buffer Xlib allocated, so each early return in the readers below
// releases it.
struct Property {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned char* data = nullptr;
  ~Property() {
    if (data != nullptr) XFree(data);
  }
};

// Asks for up to 1 << 20 32-bit units from offset 0, enough to get a whole title or list in one
// request. Any property type is accepted, so callers check the format themselves. It returns false
// when the request fails or the property is absent, which leaves data null.
bool readProperty(Display* display, XWindow window, const char* name, Property& out) {
  unsigned long remaining = 0;
  const Atom atom = XInternAtom(display, name, False);
  return XGetWindowProperty(display, window, atom, 0, 1 << 20, False, AnyPropertyType, &out.type,
                            &out.format, &out.count, &remaining, &out.data) == Success &&
         out.data != nullptr;
}

// Windows come and go while the tests walk the tree: a request about a window
// that has just gone fails, and the caller sees an empty answer instead.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

// The error handler is process-wide and is installed even when XOpenDisplay fails, so every later
// request on any connection has its X errors swallowed rather than ending the process.
XProbe::XProbe() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(ignoreError); }

// Closing the connection also lets the server destroy the windows this connection created, such as
// those from cover() and announceDoubleClickTime().
XProbe::~XProbe() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

// Prefers _NET_WM_NAME and falls back to WM_NAME. The bytes are copied as they are, with no
// encoding conversion, and count sets the length. The result is empty when neither property is an
// 8-bit property.
std::string XProbe::title(XWindow window) {
  Property utf8;
  if (readProperty(display_, window, "_NET_WM_NAME", utf8) && utf8.format == 8) {
    return std::string(reinterpret_cast<const char*>(utf8.data), utf8.count);
  }
  Property latin;
  if (readProperty(display_, window, "WM_NAME", latin) && latin.format == 8) {
    return std::string(reinterpret_cast<const char*>(latin.data), latin.count);
  }
  return {};
}

XWindow XProbe::findWindow(const std::string& wanted) {
  // Depth-first search with an explicit stack. XQueryTree lists children bottom to top, so popping
  // from the back tries the topmost sibling first.
  std::vector<XWindow> pending{DefaultRootWindow(display_)};
  while (!pending.empty()) {
    const XWindow window = pending.back();
    pending.pop_back();
    if (title(window) == wanted) return window;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // A window that has gone makes XQueryTree fail; its subtree is then skipped instead of ending
    // the search.
    if (XQueryTree(display_, window, &root, &parent, &children, &count) != 0) {
      pending.insert(pending.end(), children, children + count);
      if (children != nullptr) XFree(children);
    }
  }
  // Zero is never a real window id, so it marks "not found".
  return 0;
}

Geometry XProbe::geometry(XWindow window) {
  XWindowAttributes attributes;
  // On failure the default Geometry is returned, with a zero origin, zero size and viewable false.
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return {};
  ::Window child = 0;
  Geometry g;
  // Translating the window's own origin to the root gives its client-area corner in root
  // coordinates.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &g.x, &g.y, &child);
  g.width = attributes.width;
  g.height = attributes.height;
  g.viewable = attributes.map_state == IsViewable;
  return g;
}

std::uint32_t XProbe::pixel(XWindow window, int x, int y) {
  // Read from the root: what the server shows there, whoever drew it.
  const Geometry g = geometry(window);
  XImage* image =
      XGetImage(display_, DefaultRootWindow(display_), g.x + x, g.y + y, 1, 1, AllPlanes, ZPixmap);
  // A successful read is masked to 24 bits, so 0xFFFFFFFF can only mean the read failed.
  if (image == nullptr) return 0xFFFFFFFF;
  const unsigned long value = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // For example, a raw value 0xFF336699 becomes 0x336699.
  return static_cast<std::uint32_t>(value & 0xFFFFFF);
}

std::vector<unsigned long> XProbe::cardinals(XWindow window, const char* property) {
  Property p;
  if (!readProperty(display_, window, property, p) || p.format != 32) return {};
  // Xlib hands 32-bit items over as longs.
  const unsigned long* items = reinterpret_cast<const unsigned long*>(p.data);
  return std::vector<unsigned long>(items, items + p.count);
}

std::vector<std::string> XProbe::atomNames(XWindow window, const char* property) {
  std::vector<std::string> names;
  for (unsigned long atom : cardinals(window, property)) {
    char* name = XGetAtomName(display_, atom);
    // Unknown atoms are skipped, so the result can have fewer names than the property has items.
    if (name == nullptr) continue;
    names.emplace_back(name);
    XFree(name);
  }
  return names;
}

void XProbe::key(const char* keysym, bool press) {
  // XSynthesise nothing beyond the keycode: the event carries no modifier state of its own, so
  // shifted keysyms need a separate modifier press.
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
  XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
  XFlush(display_);
}

// Press then release, each flushed by key(), so the client sees a complete keystroke.
void XProbe::tap(const char* keysym) {
  key(keysym, true);
  key(keysym, false);
}

void XProbe::moveTo(XWindow window, int x, int y) {
  const Geometry g = geometry(window);
  XTestFakeMotionEvent(display_, DefaultScreen(display_), g.x + x, g.y + y, CurrentTime);
  XFlush(display_);
}

void XProbe::button(int number, bool press) {
  XTestFakeButtonEvent(display_, static_cast<unsigned int>(number), press ? True : False,
                       CurrentTime);
  XFlush(display_);
}

void XProbe::focus(XWindow window) {
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  // XSync waits until the server has handled the focus change, so input sent afterwards reaches
  // the newly focused window.
  XSync(display_, False);
}

void XProbe::rootMessage(XWindow window, const char* type, const std::vector<long>& data) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, type, False);
  event.xclient.format = 32;
  // At most five longs fit in a client message; extra items are dropped, and missing ones stay
  // zero because event was value-initialised.
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
  // Window-manager requests go to the root with the substructure masks, which is where a managing
  // client listens; the target window travels in event.xclient.window.
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
}

void XProbe::setMaximised(XWindow window, bool maximised) {
  // The items are action, the two state atoms, and a source indication of 1.
  rootMessage(window, "_NET_WM_STATE",
              {maximised ? 1 : 0,
               static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
               static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 1});
}

void XProbe::minimise(XWindow window) { rootMessage(window, "WM_CHANGE_STATE", {IconicState}); }

// Source indication 2 and a zero timestamp, as a pager would send.
void XProbe::activate(XWindow window) { rootMessage(window, "_NET_ACTIVE_WINDOW", {2, 0, 0}); }

// A zero timestamp followed by source indication 2.
void XProbe::requestClose(XWindow window) { rootMessage(window, "_NET_CLOSE_WINDOW", {0, 2}); }

void XProbe::forceSize(XWindow window, int width, int height) {
  // Only the width and height flags are set, so the zero x and y in the message are ignored and
  // the position stays.
  constexpr long widthGiven = 1 << 10, heightGiven = 1 << 11, fromPager = 2 << 12;
  rootMessage(window, "_NET_MOVERESIZE_WINDOW",
              {widthGiven | heightGiven | fromPager, 0, 0, width, height});
}

double XProbe::ping(XWindow window, int timeoutMs) {
  // The mask is selected once per connection and kept; XSelectInput replaces this client's earlier
  // mask on the root.
  if (!watchingRoot_) {
    // The answer goes to whoever listens to the root's substructure, as window managers do.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    watchingRoot_ = true;
  }
  const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display_, "_NET_WM_PING", False);
  // A fresh stamp per ping keeps a late answer to an earlier ping from matching this one.
  const long stamp = ++pingStamp_;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(ping);
  event.xclient.data.l[1] = stamp;
  event.xclient.data.l[2] = static_cast<long>(window);
  const auto start = std::chrono::steady_clock::now();
  // With NoEventMask the event goes to the client that owns the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
  const auto giveUp = start + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < giveUp) {
    // Every queued event is consumed; those that are not this ping's answer are discarded.
    while (XPending(display_) > 0) {
      XEvent reply;
      XNextEvent(display_, &reply);
      if (reply.type == ClientMessage && reply.xclient.message_type == protocols &&
          reply.xclient.data.l[0] == static_cast<long>(ping) && reply.xclient.data.l[1] == stamp) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
      }
    }
    // With a timeoutMs of zero or less the loop never runs and -1 comes back at once.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return -1;
}

void XProbe::announceDoubleClickTime(int milliseconds) {
  // The 1x1 window only owns the settings selection and holds the property; it lives until
  // destroyed or the connection closes.
  const XWindow manager =
      XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  // Little-endian XSETTINGS: byte order, padding, serial, count, then the one
  // integer setting: type, padding, name length, name padded to four, serial, value.
  const std::string name = "Net/DoubleClickTime";
  std::vector<unsigned char> data = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  data.insert(data.end(), {0, 0, static_cast<unsigned char>(name.size()), 0});
  data.insert(data.end(), name.begin(), name.end());
  // Rounds up to a multiple of four. For example, the 19-byte name brings the size from 16 to 35,
  // which becomes 36.
  data.resize((data.size() + 3) & ~std::size_t{3}, 0);
  data.insert(data.end(), {0, 0, 0, 0});
  // Little-endian value. For example, 400 gives the bytes 0x90, 0x01, 0, 0.
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<unsigned char>(milliseconds >> (8 * i)));
  const Atom settings = XInternAtom(display_, "_XSETTINGS_SETTINGS", False);
  XChangeProperty(display_, manager, settings, settings, 8, PropModeReplace, data.data(),
                  static_cast<int>(data.size()));
  // Property first, then selection ownership, so a client that reacts to the new owner already
  // finds the settings in place.
  XSetSelectionOwner(display_, XInternAtom(display_, "_XSETTINGS_S0", False), manager, CurrentTime);
  XSync(display_, False);
}

XWindow XProbe::cover(int x, int y, int width, int height) {
  XSetWindowAttributes attributes{};
  // Override-redirect keeps the window manager from reparenting or moving it, so it sits exactly
  // on the given root rectangle.
  attributes.override_redirect = True;
  attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
  const XWindow window =
      XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned int>(width),
                    static_cast<unsigned int>(height), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display_, window);
  // XSync makes sure the server has mapped and raised the window before the test reads pixels or
  // sends input.
  XSync(display_, False);
  return window;
}

void XProbe::destroy(XWindow window) {
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

void XProbe::flush() { XSync(display_, False); }

}  // namespace window_testing
