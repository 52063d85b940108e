// Window-manager hints and properties, the desktop's settings and the display's loss, read from X.
#include "platform/sdl/x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace platform::sdl::x11 {
namespace {

struct X11Window {
  Display* display = nullptr;
  ::Window window = 0;
};

X11Window find(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  return {info.info.x11.display, info.info.x11.window};
}

// One property, freed with the object.
struct Property {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned char* data = nullptr;

  Property(Display* display, ::Window window, Atom name, Atom wanted) {
    unsigned long remaining = 0;
    if (XGetWindowProperty(display, window, name, 0, 1 << 16, False, wanted, &type, &format, &count,
                           &remaining, &data) != Success) {
      data = nullptr;
    }
  }
  ~Property() {
    if (data != nullptr) XFree(data);
  }
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;

  // Xlib hands 32-bit items over as longs.
  const long* items() const {
    return data != nullptr && format == 32 ? reinterpret_cast<const long*>(data) : nullptr;
  }
};

bool hasAtom(Display* display, ::Window window, const char* property, const char* wanted) {
  const Property p(display, window, XInternAtom(display, property, False), XA_ATOM);
  const Atom atom = XInternAtom(display, wanted, False);
  for (unsigned long i = 0; p.items() != nullptr && i < p.count; ++i) {
    if (static_cast<Atom>(p.items()[i]) == atom) return true;
  }
  return false;
}

int displayLost(Display*) { std::exit(0); }

int ignoreError(Display*, XErrorEvent*) { return 0; }

// Reads one integer setting from the XSETTINGS wire format: a header of byte
// order, serial and count, then per setting its type, name and value, all
// padded to four bytes.
class SettingsReader {
 public:
  SettingsReader(const unsigned char* data, unsigned long size) : data_(data), size_(size) {
    if (size_ > 0) bigEndian_ = data_[0] != 0;
  }

  bool findInteger(std::string_view wanted, std::int64_t& value) {
    std::uint32_t count = 0;
    if (!skip(8) || !card32(count)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t type = 0, nameLength = 0;
      if (!card8(type) || !skip(1) || !card16(nameLength)) return false;
      const std::size_t nameAt = at_;
      if (!skip(padded(nameLength)) || !skip(4)) return false;
      const std::string_view name(reinterpret_cast<const char*>(data_ + nameAt), nameLength);
      std::uint32_t word = 0;
      switch (type) {
        case 0:  // integer
          if (!card32(word)) return false;
          if (name == wanted) {
            value = static_cast<std::int32_t>(word);
            return true;
          }
          break;
        case 1:  // string
          if (!card32(word) || !skip(padded(word))) return false;
          break;
        case 2:  // colour: four 16-bit channels
          if (!skip(8)) return false;
          break;
        default:
          return false;
      }
    }
    return false;
  }

 private:
  static std::size_t padded(std::uint32_t n) { return (static_cast<std::size_t>(n) + 3) & ~3u; }

  bool skip(std::size_t n) {
    if (n > size_ - at_) return false;
    at_ += n;
    return true;
  }

  bool number(std::size_t bytes, std::uint32_t& out) {
    if (bytes > size_ - at_) return false;
    out = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
      const std::size_t index = bigEndian_ ? i : bytes - 1 - i;
      out = (out << 8) | data_[at_ + index];
    }
    at_ += bytes;
    return true;
  }
  bool card8(std::uint32_t& out) { return number(1, out); }
  bool card16(std::uint32_t& out) { return number(2, out); }
  bool card32(std::uint32_t& out) { return number(4, out); }

  const unsigned char* data_;
  unsigned long size_;
  std::size_t at_ = 0;
  bool bigEndian_ = false;
};

}  // namespace

bool runsOn(SDL_Window* window) { return find(window).display != nullptr; }

// The window is created resizable so that window managers offer maximise; these
// hints then take the sizing border away. Window managers such as openbox offer
// maximise only to windows they may resize, so the resize function stays; a size
// a user forces anyway reaches the game as a resize event and is stretched to.
void setFrameHints(SDL_Window* window) {
  const X11Window x = find(window);
  if (x.display == nullptr) return;
  constexpr unsigned long hintFunctions = 1, hintDecorations = 2;
  constexpr unsigned long functionResize = 2, functionMove = 4, functionMinimise = 8,
                          functionMaximise = 16, functionClose = 32;
  constexpr unsigned long decorBorder = 2, decorTitle = 8, decorMenu = 16, decorMinimise = 32,
                          decorMaximise = 64;
  // The property is five 32-bit items, which Xlib passes as longs.
  const unsigned long hints[5] = {
      hintFunctions | hintDecorations,
      functionResize | functionMove | functionMinimise | functionMaximise | functionClose,
      decorBorder | decorTitle | decorMenu | decorMinimise | decorMaximise, 0, 0};
  const Atom motifHints = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(x.display, x.window, motifHints, motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  XFlush(x.display);
}

void setCaption(SDL_Window* window, const std::string& caption) {
  const X11Window x = find(window);
  if (x.display == nullptr) return;
  // WM_NAME too, for the tools that read only that: as UTF8_STRING, since neither
  // Latin-1 (STRING) nor compound text made in the "C" locale holds every character.
  const Atom utf8 = XInternAtom(x.display, "UTF8_STRING", False);
  for (const Atom name : {XInternAtom(x.display, "_NET_WM_NAME", False), XA_WM_NAME}) {
    XChangeProperty(x.display, x.window, name, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()),
                    static_cast<int>(caption.size()));
  }
  XFlush(x.display);
}

bool isMaximised(SDL_Window* window) {
  const X11Window x = find(window);
  if (x.display == nullptr) return false;
  return hasAtom(x.display, x.window, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT") &&
         hasAtom(x.display, x.window, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool frame(SDL_Window* window, Frame& frame) {
  const X11Window x = find(window);
  if (x.display == nullptr ||
      !hasAtom(x.display, DefaultRootWindow(x.display), "_NET_SUPPORTED", "_NET_FRAME_EXTENTS")) {
    return false;
  }
  // Window managers set the property when they take the window on, around the
  // time it is mapped.
  const Atom extents = XInternAtom(x.display, "_NET_FRAME_EXTENTS", False);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  do {
    const Property p(x.display, x.window, extents, XA_CARDINAL);
    if (p.items() != nullptr && p.count == 4) {
      frame = {static_cast<int>(p.items()[0]), static_cast<int>(p.items()[1]),
               static_cast<int>(p.items()[2]), static_cast<int>(p.items()[3])};
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < giveUp);
  return false;
}

std::uint64_t doubleClickTime(SDL_Window* window) {
  const X11Window x = find(window);
  if (x.display == nullptr) return 0;
  const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(x.display));
  const ::Window manager =
      XGetSelectionOwner(x.display, XInternAtom(x.display, selection.c_str(), False));
  if (manager == 0) return 0;
  // The settings manager is another client: its window may go at any moment.
  XSync(x.display, False);
  const XErrorHandler previous = XSetErrorHandler(ignoreError);
  std::int64_t value = 0;
  {
    const Atom settings = XInternAtom(x.display, "_XSETTINGS_SETTINGS", False);
    const Property p(x.display, manager, settings, settings);
    if (p.data != nullptr && p.format == 8) {
      SettingsReader reader(p.data, p.count);
      if (!reader.findInteger("Net/DoubleClickTime", value)) value = 0;
    }
  }
  XSync(x.display, False);
  XSetErrorHandler(previous);
  return value > 0 ? static_cast<std::uint64_t>(value) : 0;
}

void deliverServerEvents(SDL_Window* window) {
  if (runsOn(window)) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool serverPress(const SDL_SysWMmsg& message, Press& press) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  const XEvent& event = message.msg.x11.event;
  if (event.type != ButtonPress) return false;
  press = {static_cast<int>(event.xbutton.button), event.xbutton.x, event.xbutton.y,
           static_cast<std::uint64_t>(event.xbutton.time)};
  return true;
}

bool deadKey(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return false;
  XEvent event = message.msg.x11.event;  // XLookupKeysym takes a pointer to change
  if (event.type != KeyPress && event.type != KeyRelease) return false;
  // The dead keys' block of keysyms, dead_grave to dead_longsolidusoverlay.
  const KeySym symbol = XLookupKeysym(&event.xkey, 0);
  return symbol >= 0xfe50 && symbol <= 0xfe93;
}

// SDL's own wait reads the connection a dozen times per pause (its pumps before
// and after, its checks of the queue); at a prompt that pauses 200 times a
// second that was most of the game's idle time. Here a quiet pause reads it once
// and then sleeps in one poll.
Traffic awaitServer(SDL_Window* window, int timeoutMs) {
  const X11Window x = find(window);
  if (x.display == nullptr) return Traffic::notX11;
  // Sends what is buffered, so that nothing the server is to answer waits with
  // us, and counts also the events that came in along with a reply.
  if (XEventsQueued(x.display, QueuedAfterFlush) > 0) return Traffic::some;
  if (timeoutMs == 0) return Traffic::none;
  pollfd connection{ConnectionNumber(x.display), POLLIN, 0};
  return poll(&connection, 1, timeoutMs) == 0 ? Traffic::none : Traffic::some;
}

void endWithDisplay() { XSetIOErrorHandler(displayLost); }

}  // namespace platform::sdl::x11
