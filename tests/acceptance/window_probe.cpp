// An X client that watches how the game window serves the window system: pings, repaints, idle
// time.
//
//   window_probe ping WINDOW           sends _NET_WM_PING every 50 ms until SIGTERM or until the
//                                      window is gone; reports the longest a ping waited for its
//                                      reply, and the longest time between two replies
//   window_probe uncover WINDOW CYCLES covers a part of the side panel and takes the cover away
//                                      once each of the next CYCLES messages has been followed
//                                      by 250 ms without a change on screen (the game sleeps in
//                                      a hold); reports how long the game took to show its
//                                      picture there again
//   window_probe hold-start WINDOW MS  returns once a new message appears on the message line,
//                                      the moment a computer move's or an accounting's hold begins
//   window_probe round WINDOW MS       waits until YOU's player box leaves the look of the player
//                                      whose turn it is and then takes it again, as from Done to
//                                      YOU's next turn; reports how long that took from its start
//   window_probe idle SECONDS          samples the X idle time for SECONDS; reports how often it
//                                      went back and its last value
//
// WINDOW is the game's client window id as xdotool gives it. Positions are client pixels of the
// window at its normal size; pixels are read from the root window, as the screen shows them.
// Where the window's program draws its frame itself (Wine can), WINDOW_PROBE_CLIENT_OFFSET="X Y"
// says where the client area starts in the window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "state/tables.h"
#include "support/x_connection.h"
#include "view/layout.h"
#include "view/palette.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void pauseMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

volatile sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

// A request about a window that has just gone away is no fault of the probe.
bool windowGone = false;
int noteError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow) windowGone = true;
  return 0;
}

constexpr std::uint32_t messageRed = 0xB90F00;  // the message line while a message shows
constexpr int messageX = 300, messageY = 700;
constexpr std::uint32_t coverColour = 0xFF00FF;
// The part of the side panel between the player boxes and the buttons, where the backdrop shows
// through and nothing is ever drawn during play. The rest of the window stays in view, so that
// the probe sees when the game draws.
constexpr int coverX = 1100, coverY = 203, coverWidth = 180, coverHeight = 167;
constexpr std::array<std::array<int, 2>, 6> staticPoints{
    {{1110, 210}, {1150, 250}, {1200, 300}, {1250, 350}, {1270, 220}, {1120, 360}}};
// Longer than the pauses between the flashes of an attacked cell (about 100 ms).
constexpr double quietMs = 250;

bool near(std::uint32_t shown, std::uint32_t colour, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((shown >> shift) & 0xFF);
    const int b = static_cast<int>((colour >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

class Probe {
 public:
  explicit Probe(Window window) : x_(noteError), window_(window) {
    if (const char* offset = std::getenv("WINDOW_PROBE_CLIENT_OFFSET"); offset != nullptr) {
      std::sscanf(offset, "%d %d", &clientX_, &clientY_);
    }
  }

  bool connected() const { return x_.connected(); }
  Display* display() const { return x_.display(); }
  Window root() const { return x_.root(); }
  Window window() const { return window_; }
  Atom atom(const char* name) const { return x_.atom(name); }

  // The client area's top-left corner on the root window; false once the window is gone.
  bool origin(int& x, int& y) {
    Window child = 0;
    return XTranslateCoordinates(display(), window_, root(), clientX_, clientY_, &x, &y, &child) !=
               0 &&
           !windowGone;
  }

  // The colour of client pixel (x, y) as the screen shows it, as 0xRRGGBB.
  bool pixel(int x, int y, std::uint32_t& colour) {
    int ox = 0, oy = 0;
    return origin(ox, oy) && x_.pixel(root(), ox + x, oy + y, colour);
  }

  // A rectangle of the client area as the screen shows it; empty when unreadable.
  std::vector<char> area(const view::Rect& rect) {
    int ox = 0, oy = 0;
    std::vector<char> bytes;
    if (!origin(ox, oy)) return bytes;
    XImage* image = XGetImage(display(), root(), ox + static_cast<int>(rect.x),
                              oy + static_cast<int>(rect.y), static_cast<unsigned>(rect.width),
                              static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (image == nullptr) return bytes;
    bytes.assign(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
  }

  std::vector<char> client() { return area({0, 0, 1280, 720}); }

  // How many pixels of the client rectangle are within the tolerance of the colour in each of
  // red, green and blue; -1 when unreadable.
  int count(int x, int y, int width, int height, std::uint32_t colour, int tolerance) {
    int ox = 0, oy = 0;
    if (!origin(ox, oy)) return -1;
    XImage* image = XGetImage(display(), root(), ox + x, oy + y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    int found = 0;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        if (near(static_cast<std::uint32_t>(XGetPixel(image, column, row)), colour, tolerance)) {
          ++found;
        }
      }
    }
    XDestroyImage(image);
    return found;
  }

  bool staticColours(std::array<std::uint32_t, staticPoints.size()>& colours) {
    for (std::size_t i = 0; i < staticPoints.size(); ++i) {
      if (!pixel(staticPoints[i][0], staticPoints[i][1], colours[i])) return false;
    }
    return true;
  }

 private:
  testing_support::XConnection x_;
  Window window_;
  int clientX_ = 0, clientY_ = 0;  // the client area's corner in the window
};

// --- ping

int ping(Probe& probe) {
  Display* display = probe.display();
  const Atom protocols = probe.atom("WM_PROTOCOLS");
  const Atom netWmPing = probe.atom("_NET_WM_PING");
  XSelectInput(display, probe.root(), SubstructureNotifyMask);
  XSelectInput(display, probe.window(), StructureNotifyMask);
  signal(SIGTERM, requestStop);
  signal(SIGINT, requestStop);

  // Our own timestamps, far from the server times that the window manager's pings carry.
  constexpr long firstStamp = 0x3E000000;
  long nextStamp = firstStamp;
  std::map<long, Clock::time_point> sent;
  const Clock::time_point start = Clock::now();
  Clock::time_point lastReply = start, nextPing = start;
  double longestSilence = 0, silenceEndedAt = 0, slowestReply = 0;
  long replies = 0;

  auto noteSilence = [&](Clock::time_point now) {
    const double silence = std::chrono::duration<double, std::milli>(now - lastReply).count();
    if (silence > longestSilence) {
      longestSilence = silence;
      silenceEndedAt = msSince(start);
    }
    if (silence > 100) {
      std::fprintf(stderr, "window_probe: %.0f ms without a reply, until %.1f s\n", silence,
                   msSince(start) / 1000);
    }
  };

  while (stopRequested == 0 && !windowGone) {
    const Clock::time_point now = Clock::now();
    if (now >= nextPing) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = probe.window();
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(netWmPing);
      event.xclient.data.l[1] = nextStamp;
      event.xclient.data.l[2] = static_cast<long>(probe.window());
      XSendEvent(display, probe.window(), False, NoEventMask, &event);
      XFlush(display);
      sent[nextStamp++] = now;
      nextPing = now + std::chrono::milliseconds(50);
    }
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == DestroyNotify && event.xdestroywindow.window == probe.window()) {
        windowGone = true;
      }
      if (event.type != ClientMessage || event.xclient.message_type != protocols ||
          static_cast<Atom>(event.xclient.data.l[0]) != netWmPing) {
        continue;
      }
      const auto found = sent.find(event.xclient.data.l[1]);
      if (found == sent.end()) continue;
      const Clock::time_point at = Clock::now();
      noteSilence(at);
      lastReply = at;
      slowestReply = std::max(
          slowestReply, std::chrono::duration<double, std::milli>(at - found->second).count());
      sent.erase(found);
      ++replies;
    }
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(nextPing - Clock::now());
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(std::max<long>(0, wait.count())));
  }
  // Pings still unanswered at the end count from when they were sent.
  const Clock::time_point end = Clock::now();
  noteSilence(end);
  for (const auto& pending : sent) {
    slowestReply = std::max(
        slowestReply, std::chrono::duration<double, std::milli>(end - pending.second).count());
  }
  std::printf("pings %ld\nreplies %ld\nlongest_silence_ms %.1f\nsilence_ended_at_s %.1f\n",
              nextStamp - firstStamp, replies, longestSilence, silenceEndedAt / 1000);
  std::printf("slowest_reply_ms %.1f\nduration_s %.1f\n", slowestReply, msSince(start) / 1000);
  return replies > 0 ? 0 : 1;
}

// --- holds and uncovering

// Waits until the message line shows a new message: first a cleared line, then a message.
// A message follows the one shown at the start: the line shows the message colour again after
// it was cleared, or other text than at the start. The cleared line between two messages lasts
// about a frame, and a program whose drawing reaches the screen at a pace of its own (Wine's
// windows) may not show it at all.
bool waitNewMessage(Probe& probe, double timeoutMs) {
  const Clock::time_point start = Clock::now();
  const std::vector<char> first = probe.area(view::messageBox.inner);
  if (first.empty()) return false;
  bool cleared = false;
  Clock::time_point compared = start;
  while (msSince(start) < timeoutMs) {
    std::uint32_t colour = 0;
    if (!probe.pixel(messageX, messageY, colour)) return false;
    if (colour != messageRed) {
      cleared = true;
    } else if (cleared) {
      return true;
    } else if (msSince(compared) >= 20) {
      // The whole line, read less often than the one pixel: the X server stays free for the game.
      if (probe.area(view::messageBox.inner) != first) return true;
      compared = Clock::now();
    }
    pauseMs(1);
  }
  return false;
}

int holdStart(Probe& probe, double timeoutMs) {
  if (waitNewMessage(probe, timeoutMs)) return 0;
  std::fprintf(stderr, "window_probe: no new message within %.0f ms\n", timeoutMs);
  return 1;
}

template <class Condition>
bool waitUntil(double timeoutMs, Condition condition) {
  const Clock::time_point start = Clock::now();
  while (msSince(start) < timeoutMs) {
    if (condition()) return true;
    pauseMs(1);
  }
  return false;
}

// --- rounds

// A Palette colour as the screen shows it, 0xRRGGBB: the Palette keeps red in the low byte.
std::uint32_t shownColour(std::int64_t index) {
  const auto bgr = static_cast<std::uint32_t>(view::colour(index));
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// Whether YOU's box in the side panel has the look of the player whose turn it is: its text in
// yellow. The box's colour shows left of the text.
bool youActive(Probe& probe) {
  const std::uint32_t you = shownColour(state::playerColourIndex(state::human));
  const std::uint32_t active = shownColour(view::colourYellow);
  const int textX = static_cast<int>(view::panelX) + 6;
  const int textWidth = static_cast<int>(view::boxWidth) - 7;
  const int textHeight = static_cast<int>(view::boxHeight) - 19;
  for (std::int64_t slot = 1; slot <= state::playerCount; ++slot) {
    const int top = static_cast<int>(view::playerRowY(slot));
    std::uint32_t colour = 0;
    if (!probe.pixel(static_cast<int>(view::panelX) + 5, top + 10, colour)) return false;
    if (near(colour, you, 6)) {
      return probe.count(textX, top + static_cast<int>(view::textDy), textWidth, textHeight, active,
                         40) > 20;
    }
  }
  return false;
}

int timeRound(Probe& probe, double timeoutMs) {
  const Clock::time_point start = Clock::now();
  const bool over = waitUntil(timeoutMs, [&] { return !youActive(probe); });
  if (!over || !waitUntil(timeoutMs - msSince(start), [&] { return youActive(probe); })) {
    std::fprintf(stderr, "window_probe: no next turn of YOU within %.0f ms\n", timeoutMs);
    return 1;
  }
  std::printf("round_ms %.0f\n", msSince(start));
  return 0;
}

int uncover(Probe& probe, int cycles) {
  Display* display = probe.display();
  double slowest = 0;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    std::array<std::uint32_t, staticPoints.size()> shown{};
    int ox = 0, oy = 0;
    if (!probe.staticColours(shown) || !probe.origin(ox, oy)) {
      std::fprintf(stderr, "window_probe: the game window is gone\n");
      return 1;
    }
    // Override-redirect: the window manager neither frames nor moves the cover.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = coverColour;
    const Window cover = XCreateWindow(display, probe.root(), ox + coverX, oy + coverY, coverWidth,
                                       coverHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    const bool covered = waitUntil(5000, [&] {
      std::uint32_t colour = 0;
      return probe.pixel(staticPoints[0][0], staticPoints[0][1], colour) && colour == coverColour;
    });
    const char* missing = nullptr;
    if (!covered) {
      missing = "no cover on the screen within 5 s";
    } else if (!waitNewMessage(probe, 60000)) {
      missing = "no new message within 60 s";
    }
    if (missing != nullptr) {
      std::fprintf(stderr, "window_probe: cycle %d found no hold to uncover: %s\n", cycle, missing);
      XDestroyWindow(display, cover);
      XSync(display, False);
      return 1;
    }
    // A computer move's hold of 1250 ms follows its message, or the flashing of the attacked
    // cell and the result: the game sleeps once nothing has changed for a while.
    std::vector<char> last = probe.client();
    Clock::time_point changed = Clock::now();
    while (msSince(changed) < quietMs) {
      // Each look copies the whole client area: often enough to see the flashes, rarely
      // enough to leave the X server free for the game.
      pauseMs(20);
      std::vector<char> now = probe.client();
      if (now.empty()) return 1;
      if (now != last) {
        changed = Clock::now();
        last = std::move(now);
      }
    }
    XDestroyWindow(display, cover);
    XSync(display, False);
    const Clock::time_point uncovered = Clock::now();
    const bool back = waitUntil(10000, [&] {
      std::array<std::uint32_t, staticPoints.size()> now{};
      return probe.staticColours(now) && now == shown;
    });
    const double delay = back ? msSince(uncovered) : -1;
    std::printf("repaint_ms %.1f\n", delay);
    std::fflush(stdout);
    if (!back) return 1;
    slowest = std::max(slowest, delay);
  }
  std::printf("slowest_repaint_ms %.1f\n", slowest);
  return 0;
}

// --- idle time

int idle(Probe& probe, double seconds) {
  int eventBase = 0, errorBase = 0;
  if (XScreenSaverQueryExtension(probe.display(), &eventBase, &errorBase) == 0) {
    std::fprintf(stderr, "window_probe: the X server has no screen saver extension\n");
    return 1;
  }
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  const Clock::time_point start = Clock::now();
  unsigned long previous = 0, first = 0;
  int drops = 0;
  bool sampled = false;
  while (msSince(start) < seconds * 1000) {
    XScreenSaverQueryInfo(probe.display(), probe.root(), info);
    if (!sampled) first = info->idle;
    if (sampled && info->idle < previous) {
      ++drops;
      std::fprintf(stderr, "window_probe: idle time went back from %lu ms to %lu ms at %.1f s\n",
                   previous, info->idle, msSince(start) / 1000);
    }
    previous = info->idle;
    sampled = true;
    pauseMs(250);
  }
  XFree(info);
  std::printf("idle_first_ms %lu\nidle_last_ms %lu\nidle_drops %d\n", first, previous, drops);
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: window_probe ping WINDOW | uncover WINDOW CYCLES | hold-start WINDOW MS |"
               " round WINDOW MS | idle SECONDS\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string mode = argv[1];
  const Window window = mode == "idle" ? 0 : std::strtoul(argv[2], nullptr, 0);
  Probe probe(window);
  if (!probe.connected()) {
    std::fprintf(stderr, "window_probe: no X display\n");
    return 2;
  }
  if (mode == "ping" && argc == 3) return ping(probe);
  if (mode == "uncover" && argc == 4) return uncover(probe, std::atoi(argv[3]));
  if (mode == "hold-start" && argc == 4) return holdStart(probe, std::atof(argv[3]));
  if (mode == "round" && argc == 4) {
    view::initPalette();
    return timeRound(probe, std::atof(argv[3]));
  }
  if (mode == "idle" && argc == 3) return idle(probe, std::atof(argv[2]));
  return usage();
}
