// The desktop back end under a real X server with a window manager: window, picture, input, states.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "assets/embedded.h"
#include "flow/game_loop.h"
#include "platform/common/backend.h"
#include "platform/platform.h"
#include "support/colour.h"
#include "x_probe.h"

namespace platform {

// Names in failure messages instead of bytes.
void PrintTo(EventKind kind, std::ostream* out) {
  static constexpr const char* names[] = {"keyReleased",    "leftPressed", "rightPressed",
                                          "minimised",      "maximised",   "restored",
                                          "closeRequested", "resized",     "other"};
  *out << names[static_cast<int>(kind)];
}

}  // namespace platform

namespace {

using platform::Event;
using platform::EventKind;
using window_testing::Geometry;
using window_testing::XProbe;
using window_testing::XWindow;

using Clock = std::chrono::steady_clock;
constexpr auto patience = std::chrono::seconds(5);

void fill(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::uint32_t rgb) {
  platform::beginDraw(platform::screen);
  platform::fillBox(x, y, w, h, testing_support::colourOf(rgb));
  platform::endDraw();
}

// A picture whose edges and centre show where a stretch puts them.
void drawMarkers() {
  fill(0, 0, 10, 720, 0xFF0000);
  fill(1270, 0, 10, 720, 0x00FF00);
  fill(10, 710, 1260, 10, 0x0000FF);
  fill(600, 320, 80, 80, 0xFFFF00);
  platform::present();
}

// A German keyboard layout until the end of the scope, and an X connection made after the
// switch, which reads the new keyboard map.
struct GermanKeyboard {
  GermanKeyboard() : switched(std::system("setxkbmap de") == 0) {}
  ~GermanKeyboard() { std::system("setxkbmap us"); }
  GermanKeyboard(const GermanKeyboard&) = delete;
  GermanKeyboard& operator=(const GermanKeyboard&) = delete;
  bool switched;
  XProbe keys;
};

class DesktopWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    opened = platform::openDisplaySystem() && platform::openKeyboard() && platform::openMouse() &&
             platform::openWindow("TERRANOX", 1280, 720) && platform::openScreen();
    platform::setFrameRate(50);
    probe = new XProbe;
  }

  static void TearDownTestSuite() {
    flow::closePlatform();
    delete probe;
    probe = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(opened);
    ASSERT_TRUE(probe->connected());
    ASSERT_TRUE(pollUntil([this] {
      client = probe->findWindow("TERRANOX");
      return client != 0 && probe->geometry(client).viewable;
    })) << "the window never became viewable";
    // What earlier tests left waiting is theirs.
    pollFor(std::chrono::milliseconds(200));
    taken.clear();
    platform::clearScreen(0);
    platform::present();
  }

  // Takes events until `condition` holds, for at most a few seconds.
  bool pollUntil(const std::function<bool()>& condition) {
    const Clock::time_point giveUp = Clock::now() + patience;
    while (Clock::now() < giveUp) {
      if (condition()) return true;
      Event event;
      if (platform::pollEvent(event)) {
        taken.push_back(event);
        learn(event);
      } else {
        platform::sleepMs(2);
      }
    }
    return condition();
  }

  // Takes events for a while, as the game's loops do between holds.
  void pollFor(std::chrono::milliseconds duration) {
    const Clock::time_point end = Clock::now() + duration;
    pollUntil([&] { return Clock::now() >= end; });
  }

  // Takes events until one of the kind arrives; every event taken is kept in `taken`.
  std::optional<Event> waitFor(EventKind kind) {
    const std::size_t start = taken.size();
    std::optional<Event> found;
    pollUntil([&] {
      for (std::size_t i = start; i < taken.size() && !found; ++i) {
        if (taken[i].kind == kind) found = taken[i];
      }
      return found.has_value();
    });
    return found;
  }

  // The key releases taken up to and including the release of K, which each
  // case below sends last so that it knows when everything before has arrived.
  std::vector<std::int64_t> releasesUntilK() {
    std::vector<std::int64_t> keys;
    const std::size_t start = taken.size();
    pollUntil([&] {
      keys.clear();
      for (std::size_t i = start; i < taken.size(); ++i) {
        if (taken[i].kind == EventKind::keyReleased) keys.push_back(taken[i].key);
      }
      return !keys.empty() && keys.back() == 'K';
    });
    return keys;
  }

  std::int64_t count(EventKind kind, std::size_t from) const {
    return std::count_if(taken.begin() + static_cast<std::ptrdiff_t>(from), taken.end(),
                         [kind](const Event& e) { return e.kind == kind; });
  }

  // The client size as the game records it from the events it takes.
  void learn(const Event& event) {
    if (event.kind == EventKind::maximised || event.kind == EventKind::resized) {
      learnedWidth = platform::windowWidth();
      learnedHeight = platform::windowHeight();
    } else if (event.kind == EventKind::restored) {
      learnedWidth = 1280;
      learnedHeight = 720;
    }
  }

  // The probes of drawMarkers' picture that the window does not show as stretched
  // over a client area of the given size.
  std::vector<std::string> markerMismatches(int w, int h) {
    struct Probe {
      int x, y;
      std::uint32_t rgb;
    };
    const Probe probes[] = {
        {1, h / 2, 0xFF0000},     {w - 2, h / 2, 0x00FF00}, {w / 2, h - 2, 0x0000FF},
        {w / 2, h / 2, 0xFFFF00}, {w / 4, h / 4, 0x000000},
    };
    std::vector<std::string> mismatches;
    for (const Probe& p : probes) {
      const std::uint32_t shown = probe->pixel(client, p.x, p.y);
      if (shown != p.rgb) {
        mismatches.push_back(std::to_string(p.x) + "," + std::to_string(p.y) + ": " +
                             std::to_string(shown) + " instead of " + std::to_string(p.rgb));
      }
    }
    return mismatches;
  }

  // Holds as the game does (a message's pause) while `action` runs on a thread of
  // its own with its own X connection, playing the user and the window manager.
  static void holdWhile(std::int64_t milliseconds, const std::function<void(XProbe&)>& action) {
    std::thread user([&] {
      XProbe own;
      action(own);
    });
    platform::sleepMs(milliseconds);
    user.join();
  }

  // The presses taken from now until a closing right click at the side, which
  // follows `clicks`; the closing click is not among them. The window manager
  // holds presses back while it handles them, so only a click, not a key, tells
  // when the case's own presses have all arrived.
  std::vector<EventKind> pressesOf(const std::function<void()>& clicks) {
    const std::size_t start = taken.size();
    clicks();
    probe->moveTo(client, 1250, 700);
    probe->button(3, true);
    probe->button(3, false);
    const auto presses = [&] {
      std::vector<EventKind> kinds;
      for (std::size_t i = start; i < taken.size(); ++i) {
        if (taken[i].kind == EventKind::leftPressed || taken[i].kind == EventKind::rightPressed) {
          kinds.push_back(taken[i].kind);
        }
      }
      return kinds;
    };
    pollUntil([&] { return presses().size() > 0 && presses().back() == EventKind::rightPressed; });
    // A right press of the case itself may come first.
    pollFor(std::chrono::milliseconds(300));
    std::vector<EventKind> kinds = presses();
    if (!kinds.empty()) kinds.pop_back();
    return kinds;
  }

  bool showsClientSize(int width, int height) {
    const Geometry g = probe->geometry(client);
    return g.width == width && g.height == height;
  }

  static inline bool opened = false;
  static inline XProbe* probe = nullptr;
  XWindow client = 0;
  std::vector<Event> taken;
  std::int64_t learnedWidth = 1280;
  std::int64_t learnedHeight = 720;
};

TEST_F(DesktopWindow, OpensCentredWithItsFrameWithTitleAndClientSize) {
  EXPECT_EQ(probe->title(client), "TERRANOX");
  const Geometry g = probe->geometry(client);
  EXPECT_EQ(g.width, 1280);
  EXPECT_EQ(g.height, 720);
  EXPECT_EQ(platform::windowWidth(), 1280);
  EXPECT_EQ(platform::windowHeight(), 720);
  // The frame (left, right, top, bottom) as the window manager reports it.
  const std::vector<unsigned long> frame = probe->cardinals(client, "_NET_FRAME_EXTENTS");
  ASSERT_EQ(frame.size(), 4u);
  const int left = g.x - static_cast<int>(frame[0]);
  const int top = g.y - static_cast<int>(frame[2]);
  const int outerWidth = g.width + static_cast<int>(frame[0] + frame[1]);
  const int outerHeight = g.height + static_cast<int>(frame[2] + frame[3]);
  EXPECT_NEAR(left, (1920 - outerWidth) / 2, 1);
  EXPECT_NEAR(top, (1080 - outerHeight) / 2, 1);
}

TEST_F(DesktopWindow, LeavesTheCompositorAndTheScreenSaverAlone) {
  const std::vector<unsigned long> bypass = probe->cardinals(client, "_NET_WM_BYPASS_COMPOSITOR");
  EXPECT_TRUE(bypass.empty() || bypass[0] != 1);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(DesktopWindow, WindowManagerOffersMinimiseMaximiseAndClose) {
  const std::vector<std::string> actions = probe->atomNames(client, "_NET_WM_ALLOWED_ACTIONS");
  for (const char* action :
       {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
        "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_CLOSE"}) {
    EXPECT_NE(std::find(actions.begin(), actions.end(), action), actions.end()) << action;
  }
}

TEST_F(DesktopWindow, IconIsTheBuiltInPicture) {
  constexpr std::int64_t slot = 7;
  const auto png = assets::iconPng();
  ASSERT_TRUE(platform::decodeImage(slot, png.data(), png.size()));
  const std::int64_t w = platform::backend::imageWidth(slot);
  const std::int64_t h = platform::backend::imageHeight(slot);
  const std::vector<unsigned long> icon = probe->cardinals(client, "_NET_WM_ICON");
  ASSERT_GE(icon.size(), 2u);
  ASSERT_EQ(static_cast<std::int64_t>(icon[0]), w);
  ASSERT_EQ(static_cast<std::int64_t>(icon[1]), h);
  ASSERT_EQ(static_cast<std::int64_t>(icon.size()), 2 + w * h);
  std::int64_t differing = 0;
  for (std::int64_t y = 0; y < h; ++y) {
    for (std::int64_t x = 0; x < w; ++x) {
      const unsigned long shown = icon[static_cast<std::size_t>(2 + y * w + x)] & 0xFFFFFFFF;
      if (shown != platform::backend::imagePixel(slot, x, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  platform::releaseImages();
}

TEST_F(DesktopWindow, PresentShowsEveryChangeSinceTheLastOne) {
  fill(100, 100, 200, 150, 0x3040C0);
  platform::present();
  // The second present uploads only the new box; the first must stay on view.
  fill(700, 400, 31, 17, 0xE0A010);
  platform::present();
  struct Probe {
    int x, y;
    std::uint32_t rgb;
  };
  const Probe probes[] = {
      {100, 100, 0x3040C0}, {299, 249, 0x3040C0}, {200, 170, 0x3040C0}, {300, 170, 0x000000},
      {700, 400, 0xE0A010}, {730, 416, 0xE0A010}, {731, 416, 0x000000}, {730, 417, 0x000000},
      {699, 400, 0x000000}, {700, 399, 0x000000}, {5, 5, 0x000000},     {1279, 719, 0x000000},
  };
  probe->flush();
  for (const Probe& p : probes) {
    EXPECT_EQ(probe->pixel(client, p.x, p.y), p.rgb) << "at " << p.x << ", " << p.y;
  }
}

TEST_F(DesktopWindow, PresentsFollowEachOtherNoFasterThanTheFrameRate) {
  const Clock::time_point start = Clock::now();
  for (int i = 1; i <= 10; ++i) {
    fill(i, 0, 1, 1, 0xFFFFFF);
    platform::present();
  }
  // The first present may follow the fixture's at once only if a frame has passed.
  EXPECT_GE(Clock::now() - start, std::chrono::microseconds(10 * 1'000'000 / 51));
}

TEST_F(DesktopWindow, UncoveredWindowIsRepaintedWhileEventsArePolled) {
  fill(0, 0, 1280, 720, 0x205080);
  platform::present();
  const Geometry g = probe->geometry(client);
  const XWindow cover = probe->cover(g.x + 200, g.y + 200, 300, 200);
  ASSERT_TRUE(pollUntil([&] { return probe->pixel(client, 300, 300) == 0xFFFFFF; }));
  probe->destroy(cover);
  EXPECT_NE(probe->pixel(client, 300, 300), 0x205080u) << "the X server repainted by itself";
  EXPECT_TRUE(pollUntil([&] { return probe->pixel(client, 300, 300) == 0x205080; }));
  EXPECT_EQ(probe->pixel(client, 499, 399), 0x205080u);
}

TEST_F(DesktopWindow, KeyReleasesGiveVirtualKeyCodes) {
  struct Step {
    const char* keysym;
    bool press;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::int64_t> releases;
  };
  const auto tap = [](const char* keysym) {
    return std::vector<Step>{{keysym, true}, {keysym, false}};
  };
  const std::vector<Case> cases = {
      {"letter", tap("j"), {74}},
      {"letter with Shift",
       {{"Shift_L", true}, {"j", true}, {"j", false}, {"Shift_L", false}},
       {74, 16}},
      {"Esc", tap("Escape"), {27}},
      {"arrows",
       {{"Left", true},
        {"Left", false},
        {"Up", true},
        {"Up", false},
        {"Right", true},
        {"Right", false},
        {"Down", true},
        {"Down", false}},
       {37, 38, 39, 40}},
      {"digit", tap("5"), {53}},
      {"keypad with NumLock off gives the navigation keys",
       {{"KP_4", true},
        {"KP_4", false},
        {"KP_8", true},
        {"KP_8", false},
        {"KP_5", true},
        {"KP_5", false},
        {"KP_Decimal", true},
        {"KP_Decimal", false}},
       {37, 38, 12, 46}},
      {"keypad with NumLock on gives digits",
       {{"Num_Lock", true},
        {"Num_Lock", false},
        {"KP_5", true},
        {"KP_5", false},
        {"KP_Decimal", true},
        {"KP_Decimal", false},
        {"Num_Lock", true},
        {"Num_Lock", false}},
       {144, 101, 110, 144}},
      // + and - are the back end's own (TempoKeysStayWithTheBackEnd...).
      {"keypad operators",
       {{"KP_Multiply", true}, {"KP_Multiply", false}, {"KP_Divide", true}, {"KP_Divide", false}},
       {106, 111}},
      // Print is left out: openbox takes it for its screenshot.
      {"keys without characters",
       {{"Pause", true},
        {"Pause", false},
        {"Scroll_Lock", true},
        {"Scroll_Lock", false},
        {"Super_L", true},
        {"Super_L", false},
        {"Menu", true},
        {"Menu", false}},
       {19, 145, 91, 93}},
      {"Space", tap("space"), {32}},
      {"Enter", tap("Return"), {13}},
      {"F1", tap("F1"), {112}},
      {"OEM keys",
       {{"semicolon", true},
        {"semicolon", false},
        {"bracketleft", true},
        {"bracketleft", false},
        {"apostrophe", true},
        {"apostrophe", false}},
       {186, 219, 222}},
      {"held key gives one code", {{"a", true}, {"a", true}, {"a", true}, {"a", false}}, {65}},
      {"F10 is a system key", tap("F10"), {}},
      {"Alt alone is a system key", tap("Alt_L"), {}},
      {"keys held with Alt are system keys",
       {{"Alt_L", true}, {"j", true}, {"j", false}, {"Alt_L", false}},
       {}},
      {"keys held with Ctrl and Alt give codes",
       {{"Control_L", true},
        {"Alt_L", true},
        {"j", true},
        {"j", false},
        {"Alt_L", false},
        {"Control_L", false}},
       {74, 17}},
  };
  probe->focus(client);
  for (const Case& c : cases) {
    // A little apart: SDL takes a release followed within 2 ms by a press of
    // the same key for the key's auto-repeat, which no hand can be as fast as.
    for (const Step& step : c.steps) {
      probe->key(step.keysym, step.press);
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    probe->tap("k");
    std::vector<std::int64_t> expected = c.releases;
    expected.push_back('K');
    EXPECT_EQ(releasesUntilK(), expected) << c.name;
    EXPECT_EQ(platform::eventKey(), 'K') << c.name;
  }
}

TEST_F(DesktopWindow, ButtonPressesAndTheCursor) {
  constexpr EventKind left = EventKind::leftPressed;
  constexpr EventKind right = EventKind::rightPressed;
  struct Case {
    const char* name;
    int button;
    int presses;
    int x, y;
    std::vector<EventKind> kinds;  // the presses taken, up to the closing right click
  };
  // Far apart, so that no click continues an earlier one into a double click.
  const Case cases[] = {
      {"left", 1, 1, 200, 300, {left, right}},
      {"right", 3, 1, 900, 500, {right, right}},
      {"double click is one press", 1, 2, 600, 100, {left, right}},
      {"middle button", 2, 1, 1000, 650, {right}},
  };
  int closing = 0;
  for (const Case& c : cases) {
    probe->moveTo(client, c.x, c.y);
    ASSERT_TRUE(pollUntil([&] { return platform::mouseX() == c.x && platform::mouseY() == c.y; }))
        << c.name << ": cursor at " << platform::mouseX() << ", " << platform::mouseY();
    const std::size_t start = taken.size();
    for (int i = 0; i < c.presses; ++i) {
      probe->button(c.button, true);
      probe->button(c.button, false);
    }
    // The window manager holds presses back while it handles them, so only a
    // click, not a key, tells when the case's own presses have all arrived. It
    // comes after SDL's double-click time: on a loaded machine the cursor's move
    // can reach SDL after the press, which would then count as a second click.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    probe->moveTo(client, 1200, 60 + 150 * closing++);
    probe->button(3, true);
    probe->button(3, false);
    const auto rights = std::count(c.kinds.begin(), c.kinds.end(), right);
    std::vector<EventKind> kinds;
    pollUntil([&] {
      kinds.clear();
      for (std::size_t i = start; i < taken.size(); ++i) {
        if (taken[i].kind == left || taken[i].kind == right) kinds.push_back(taken[i].kind);
      }
      return std::count(kinds.begin(), kinds.end(), right) == rights;
    });
    EXPECT_EQ(kinds, c.kinds) << c.name;
  }
}

TEST_F(DesktopWindow, CursorOutsideTheClientAreaIsMinusOne) {
  probe->moveTo(client, 640, 360);
  ASSERT_TRUE(pollUntil([] { return platform::mouseX() == 640 && platform::mouseY() == 360; }));
  probe->moveTo(client, -100, 360);
  EXPECT_TRUE(pollUntil([] { return platform::mouseX() == -1 && platform::mouseY() == -1; }));
  probe->moveTo(client, 640, 760);
  EXPECT_TRUE(pollUntil([] { return platform::mouseX() == -1 && platform::mouseY() == -1; }));
}

TEST_F(DesktopWindow, MaximiseStretchesTheScreenAndRestoreBringsBackTheOpeningSize) {
  drawMarkers();

  probe->setMaximised(client, true);
  ASSERT_TRUE(waitFor(EventKind::maximised));
  ASSERT_TRUE(pollUntil([&] {
    const Geometry g = probe->geometry(client);
    return g.width > 1280 && g.height > 720 && learnedWidth == g.width && learnedHeight == g.height;
  })) << "learned "
      << learnedWidth << " x " << learnedHeight;
  EXPECT_EQ(platform::windowWidth(), learnedWidth);
  EXPECT_EQ(platform::windowHeight(), learnedHeight);

  const int w = static_cast<int>(learnedWidth);
  const int h = static_cast<int>(learnedHeight);
  pollUntil([&] { return markerMismatches(w, h).empty(); });
  EXPECT_EQ(markerMismatches(w, h), std::vector<std::string>{});

  probe->setMaximised(client, false);
  EXPECT_TRUE(waitFor(EventKind::restored));
  EXPECT_TRUE(pollUntil([&] {
    return showsClientSize(1280, 720) && platform::windowWidth() == 1280 &&
           platform::windowHeight() == 720;
  }));
  EXPECT_EQ(learnedWidth, 1280);
  EXPECT_EQ(learnedHeight, 720);
  EXPECT_EQ(platform::windowWidth(), 1280);
  EXPECT_EQ(platform::windowHeight(), 720);
}

TEST_F(DesktopWindow, MinimisedMaximisedWindowComesBackMaximised) {
  probe->setMaximised(client, true);
  ASSERT_TRUE(waitFor(EventKind::maximised));
  probe->minimise(client);
  ASSERT_TRUE(waitFor(EventKind::minimised));
  const std::size_t start = taken.size();
  probe->activate(client);
  ASSERT_TRUE(pollUntil([&] { return probe->geometry(client).viewable; }));
  EXPECT_TRUE(waitFor(EventKind::maximised));
  EXPECT_EQ(count(EventKind::restored, start), 0);
  EXPECT_TRUE(pollUntil([&] {
    const Geometry g = probe->geometry(client);
    return g.width > 1280 && learnedWidth == g.width && learnedHeight == g.height;
  })) << "learned "
      << learnedWidth << " x " << learnedHeight;

  probe->setMaximised(client, false);
  EXPECT_TRUE(pollUntil([&] {
    return showsClientSize(1280, 720) && learnedWidth == 1280 && learnedHeight == 720;
  })) << "learned "
      << learnedWidth << " x " << learnedHeight;
}

TEST_F(DesktopWindow, SizeForcedByTheWindowManagerIsReportedAndStretchedTo) {
  drawMarkers();
  probe->forceSize(client, 1000, 600);
  ASSERT_TRUE(waitFor(EventKind::resized));
  EXPECT_TRUE(pollUntil([&] {
    return showsClientSize(1000, 600) && learnedWidth == 1000 && learnedHeight == 600;
  })) << "learned "
      << learnedWidth << " x " << learnedHeight;
  pollUntil([&] { return markerMismatches(1000, 600).empty(); });
  EXPECT_EQ(markerMismatches(1000, 600), std::vector<std::string>{});

  probe->forceSize(client, 1280, 720);
  EXPECT_TRUE(pollUntil([&] {
    return showsClientSize(1280, 720) && learnedWidth == 1280 && learnedHeight == 720;
  })) << "learned "
      << learnedWidth << " x " << learnedHeight;
}

TEST_F(DesktopWindow, CloseRequestArrivesOnceAndTheWindowStays) {
  const std::size_t start = taken.size();
  probe->requestClose(client);
  ASSERT_TRUE(waitFor(EventKind::closeRequested));
  probe->focus(client);
  probe->tap("k");
  releasesUntilK();
  EXPECT_EQ(count(EventKind::closeRequested, start), 1);
  EXPECT_TRUE(probe->geometry(client).viewable);
}

TEST_F(DesktopWindow, KeysOfAGermanLayoutGiveTheirCodes) {
  GermanKeyboard german;
  ASSERT_TRUE(german.switched);
  german.keys.focus(client);
  // Its + key is the back end's own (TempoKeysStayWithTheBackEnd...).
  const char* keys[] = {"udiaeresis",      "numbersign", "odiaeresis", "ssharp",
                        "adiaeresis",      "less",       "z",          "y",
                        "dead_circumflex", "dead_acute", "Alt_L",      "k"};
  const std::size_t start = taken.size();
  for (const char* key : keys) german.keys.tap(key);
  std::vector<std::int64_t> releases;
  pollUntil([&] {
    releases.clear();
    for (std::size_t i = start; i < taken.size(); ++i) {
      if (taken[i].kind == EventKind::keyReleased) releases.push_back(taken[i].key);
    }
    return !releases.empty() && releases.back() == 'K';
  });
  ASSERT_EQ(releases.size(), 11u) << "Alt gives no code, every other key one";
  const std::vector<std::int64_t> exact(releases.begin(), releases.begin() + 8);
  EXPECT_EQ(exact, (std::vector<std::int64_t>{186, 191, 192, 219, 222, 226, 90, 89}));
  // SDL names dead keys only by their place: any code but none.
  EXPECT_NE(releases[8], 0);
  EXPECT_NE(releases[9], 0);
}

TEST_F(DesktopWindow, TempoKeysStayWithTheBackEndAndShowInTheTitle) {
  // Whatever happens below, the next test finds the window by its title at 1x.
  struct Finally {
    std::function<void()> run;
    ~Finally() { run(); }
  } backToOneX{[this] {
    // The keypad's minus, the same key on every layout (the German one may still be the
    // back end's), one step at a time: the next tap comes once the title shows the step, so
    // that SDL never takes two taps of the key for auto-repeat.
    for (int step = 0; step < 3 && probe->title(client) != "TERRANOX"; ++step) {
      const std::string before = probe->title(client);
      probe->tap("KP_Subtract");
      pollUntil([&] { return probe->title(client) != before; });
    }
  }};
  probe->focus(client);
  struct Step {
    const char* keysym;
    const char* title;
  };
  // Each key alone, so that its title shows before the next comes; the tempo stops at
  // both ends.
  const Step steps[] = {
      {"equal", "TERRANOX – Tempo 2x"},
      {"KP_Add", "TERRANOX – Tempo 4x"},
      {"equal", "TERRANOX – Tempo 8x"},
      {"KP_Add", "TERRANOX – Tempo 8x"},
      {"minus", "TERRANOX – Tempo 4x"},
      {"KP_Subtract", "TERRANOX – Tempo 2x"},
      {"minus", "TERRANOX"},
      {"KP_Subtract", "TERRANOX"},
  };
  for (const Step& step : steps) {
    probe->tap(step.keysym);
    probe->tap("k");
    EXPECT_EQ(releasesUntilK(), std::vector<std::int64_t>{'K'}) << step.keysym;
    EXPECT_EQ(probe->title(client), step.title) << step.keysym;
  }

  // On a US keyboard + is Shift and =: the Shift belongs to it. A Shift alone is a key.
  // A little apart, or SDL may take a release and a press for auto-repeat.
  const std::pair<const char*, bool> typed[] = {
      {"Shift_L", true}, {"equal", true},    {"equal", false}, {"Shift_L", false},
      {"Shift_R", true}, {"Shift_R", false}, {"k", true},      {"k", false}};
  for (const auto& [keysym, press] : typed) {
    probe->key(keysym, press);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  EXPECT_EQ(releasesUntilK(), (std::vector<std::int64_t>{16, 'K'}));
  EXPECT_EQ(probe->title(client), "TERRANOX – Tempo 2x");

  // A key released while the game holds counts from the next hold on.
  holdWhile(300, [&](XProbe& user) { user.tap("KP_Add"); });
  const Clock::time_point start = Clock::now();
  platform::sleepAtTempo(1200);
  const auto took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  EXPECT_GE(took, 300);
  EXPECT_LT(took, 900);
  EXPECT_TRUE(pollUntil([this] { return probe->title(client) == "TERRANOX – Tempo 4x"; }));

  // A German keyboard has a key of its own for +; its accents are no tempo keys.
  GermanKeyboard german;
  ASSERT_TRUE(german.switched);
  german.keys.focus(client);
  german.keys.tap("plus");
  german.keys.tap("dead_acute");
  german.keys.tap("k");
  const std::vector<std::int64_t> releases = releasesUntilK();
  ASSERT_EQ(releases.size(), 2u);
  EXPECT_NE(releases[0], 0);
  EXPECT_EQ(probe->title(client), "TERRANOX – Tempo 8x");
}

TEST_F(DesktopWindow, PingsAreAnsweredWhileTheGameHolds) {
  double longest = 0;
  int unanswered = 0;
  holdWhile(1500, [&](XProbe& windowManager) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(1300);
    while (Clock::now() < end) {
      const double took = windowManager.ping(client, 1000);
      if (took < 0) ++unanswered;
      longest = std::max(longest, took);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  EXPECT_EQ(unanswered, 0);
  EXPECT_LT(longest, 100) << "milliseconds";
  RecordProperty("longest_ping_ms", std::to_string(longest));
}

TEST_F(DesktopWindow, UncoveredWindowIsRepaintedWhileTheGameHolds) {
  fill(0, 0, 1280, 720, 0x806020);
  platform::present();
  const Geometry g = probe->geometry(client);
  const XWindow cover = probe->cover(g.x + 300, g.y + 200, 300, 200);
  double repaintedAfter = -1;
  holdWhile(1500, [&](XProbe& user) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    user.destroy(cover);
    const Clock::time_point uncovered = Clock::now();
    while (Clock::now() - uncovered < std::chrono::milliseconds(1000)) {
      if (user.pixel(client, 400, 300) == 0x806020) {
        repaintedAfter =
            std::chrono::duration<double, std::milli>(Clock::now() - uncovered).count();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  ASSERT_GE(repaintedAfter, 0) << "not repainted during the hold";
  EXPECT_LT(repaintedAfter, 100) << "milliseconds";
  RecordProperty("repaint_after_uncover_ms", std::to_string(repaintedAfter));
}

TEST_F(DesktopWindow, EventsOfAHoldAreHandedOutAfterwardsInOrderWithTheirPlaces) {
  probe->focus(client);
  pollFor(std::chrono::milliseconds(300));
  struct Taken {
    Event event;
    std::int64_t x, y;  // the cursor as the pass that took it sampled it first
  };
  // At a human pace: the window manager freezes the pointer while it looks at
  // each press, and the X server merges moves made meanwhile.
  holdWhile(1500, [&](XProbe& user) {
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(60)); };
    user.tap("j");
    pause();
    user.moveTo(client, 200, 300);
    user.button(1, true);
    user.button(1, false);
    pause();
    user.tap("k");
    pause();
    user.moveTo(client, 900, 500);
    user.button(3, true);
    user.button(3, false);
    pause();
    user.moveTo(client, 640, 360);
    user.flush();
  });
  std::vector<Taken> after;
  // As a pass of the human turn: the cursor first, then the pass's event.
  const Clock::time_point giveUp = Clock::now() + patience;
  while (after.size() < 4 && Clock::now() < giveUp) {
    const std::int64_t x = platform::mouseX();
    const std::int64_t y = platform::mouseY();
    Event event;
    if (platform::pollEvent(event)) after.push_back({event, x, y});
  }
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[0].event.kind, EventKind::keyReleased);
  EXPECT_EQ(after[0].event.key, 'J');
  EXPECT_EQ(after[1].event.kind, EventKind::leftPressed);
  EXPECT_EQ(after[1].x, 200);
  EXPECT_EQ(after[1].y, 300);
  EXPECT_EQ(after[2].event.kind, EventKind::keyReleased);
  EXPECT_EQ(after[2].event.key, 'K');
  EXPECT_EQ(after[3].event.kind, EventKind::rightPressed);
  EXPECT_EQ(after[3].x, 900);
  EXPECT_EQ(after[3].y, 500);
  EXPECT_EQ(platform::mouseX(), 640);
  EXPECT_EQ(platform::mouseY(), 360);
}

TEST_F(DesktopWindow, AwaitEventServesTheWindowAndEndsOnlyForAnEventOfTheGame) {
  probe->focus(client);
  fill(0, 0, 1280, 720, 0x306090);
  platform::present();
  const Geometry g = probe->geometry(client);
  const XWindow cover = probe->cover(g.x + 300, g.y + 200, 300, 200);
  pollFor(std::chrono::milliseconds(300));
  double pingMs = -1;
  bool repainted = false;
  Clock::time_point keySent;
  // The user moves the cursor, the window manager pings and uncovers the window, and only then
  // comes a key: the wait answers the rest itself and ends for the key.
  std::thread user([&] {
    XProbe own;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    own.moveTo(client, 100, 100);
    own.moveTo(client, 500, 400);
    own.flush();
    pingMs = own.ping(client, 1000);
    own.destroy(cover);
    const Clock::time_point uncovered = Clock::now();
    while (!repainted && Clock::now() - uncovered < std::chrono::seconds(1)) {
      repainted = own.pixel(client, 400, 300) == 0x306090;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    keySent = Clock::now();
    own.tap("k");
  });
  platform::awaitEvent();
  const Clock::time_point returned = Clock::now();
  user.join();
  EXPECT_GE(pingMs, 0) << "the ping went unanswered in the wait";
  EXPECT_TRUE(repainted) << "the uncovered window was not repainted in the wait";
  EXPECT_GE(returned, keySent) << "the wait ended before the key";
  Event event;
  ASSERT_TRUE(platform::pollEvent(event));
  EXPECT_EQ(event.kind, EventKind::keyReleased);
  EXPECT_EQ(event.key, 'K');
  RecordProperty(
      "await_wake_ms",
      std::to_string(std::chrono::duration<double, std::milli>(returned - keySent).count()));
}

TEST_F(DesktopWindow, CursorIsCurrentRightAfterAHold) {
  probe->moveTo(client, 100, 100);
  ASSERT_TRUE(pollUntil([] { return platform::mouseX() == 100 && platform::mouseY() == 100; }));
  holdWhile(500, [&](XProbe& user) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    user.moveTo(client, 700, 250);
  });
  // No event is taken in between: the game samples the cursor first.
  EXPECT_EQ(platform::mouseX(), 700);
  EXPECT_EQ(platform::mouseY(), 250);
}

TEST_F(DesktopWindow, DoubleClicksAreDecidedByButtonPlaceAndTime) {
  constexpr EventKind left = EventKind::leftPressed;
  constexpr EventKind right = EventKind::rightPressed;
  // At a human pace: openbox freezes the pointer while it looks at each press,
  // and SDL places a press at the last move it has seen.
  const auto click = [this](int button, int x, int y) {
    probe->moveTo(client, x, y);
    probe->button(button, true);
    probe->button(button, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  };
  EXPECT_EQ(pressesOf([&] { click(1, 300, 300), click(1, 300, 300); }), std::vector{left})
      << "double click";
  EXPECT_EQ(pressesOf([&] { click(1, 400, 300), click(1, 400, 300), click(1, 400, 300); }),
            (std::vector{left, left}))
      << "triple click";
  EXPECT_EQ(pressesOf([&] { click(1, 500, 300), click(1, 502, 302); }), std::vector{left})
      << "inside the box";
  EXPECT_EQ(pressesOf([&] { click(1, 600, 300), click(1, 600, 320); }), (std::vector{left, left}))
      << "20 pixels apart";
  EXPECT_EQ(pressesOf([&] { click(1, 700, 300), click(3, 700, 300); }), (std::vector{left, right}))
      << "two buttons";
  EXPECT_EQ(pressesOf([&] {
              holdWhile(1000, [&](XProbe& user) {
                user.moveTo(client, 800, 300);
                user.button(1, true);
                user.button(1, false);
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                user.button(1, true);
                user.button(1, false);
                user.flush();
              });
            }),
            (std::vector{left, left}))
      << "600 ms apart during a hold";
}

TEST_F(DesktopWindow, RestoreKeepsASizeTheWindowManagerForced) {
  probe->forceSize(client, 1000, 600);
  ASSERT_TRUE(pollUntil([&] { return learnedWidth == 1000 && learnedHeight == 600; }));

  probe->minimise(client);
  ASSERT_TRUE(waitFor(EventKind::minimised));
  probe->activate(client);
  ASSERT_TRUE(pollUntil([&] { return probe->geometry(client).viewable; }));
  // Whatever comes back, the game must end up knowing the size the window has.
  pollFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(showsClientSize(1000, 600));
  EXPECT_EQ(learnedWidth, 1000);
  EXPECT_EQ(learnedHeight, 600);

  probe->setMaximised(client, true);
  ASSERT_TRUE(waitFor(EventKind::maximised));
  probe->setMaximised(client, false);
  ASSERT_TRUE(pollUntil([&] { return showsClientSize(1000, 600); }));
  pollFor(std::chrono::milliseconds(300));
  EXPECT_EQ(learnedWidth, 1000);
  EXPECT_EQ(learnedHeight, 600);

  probe->forceSize(client, 1280, 720);
  EXPECT_TRUE(pollUntil(
      [&] { return showsClientSize(1280, 720) && learnedWidth == 1280 && learnedHeight == 720; }));
}

// The game may draw or hold for a while without taking events just when the
// player maximises and restores; the window must end at its opening size and
// show the whole picture there.
TEST_F(DesktopWindow, RapidMaximiseAndRestoreEndsAtTheOpeningSize) {
  drawMarkers();
  for (int cycle = 0; cycle < 30; ++cycle) {
    const auto busy = [cycle](int milliseconds) {
      if (cycle % 2 == 0) {
        platform::sleepMs(milliseconds);
        return;
      }
      const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
      for (int i = 0; Clock::now() < end; ++i) {
        fill(600 + i % 2, 320, 80, 80, 0xFFFF00);
        platform::present();
      }
    };
    probe->setMaximised(client, true);
    busy(cycle * 7 % 40);
    probe->setMaximised(client, false);
    busy(cycle * 11 % 40);
    if (cycle % 5 == 4) pollFor(std::chrono::milliseconds(300));
  }
  fill(600, 320, 81, 80, 0xFFFF00);
  const auto settled = [&] {
    return showsClientSize(1280, 720) && platform::windowWidth() == 1280 &&
           platform::windowHeight() == 720 && learnedWidth == 1280 && learnedHeight == 720 &&
           markerMismatches(1280, 720).empty();
  };
  EXPECT_TRUE(pollUntil(settled));
  // And it stays there: nothing asks the window manager for another normal size.
  platform::sleepMs(1500);
  pollFor(std::chrono::milliseconds(300));
  EXPECT_TRUE(settled()) << "X " << probe->geometry(client).width << " x "
                         << probe->geometry(client).height << ", SDL " << platform::windowWidth()
                         << " x " << platform::windowHeight() << ", learned " << learnedWidth
                         << " x " << learnedHeight;
  EXPECT_EQ(markerMismatches(1280, 720), std::vector<std::string>{});
}

}  // namespace
