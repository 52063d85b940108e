// The headless back end: virtual clock, scripted events, records of what was shown, chance.
#include "platform/headless/headless.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <utility>

#include "platform/common/backend.h"
#include "platform/common/tempo.h"

namespace headless {
namespace {

// The seed that reset restores, so a run that never calls seed draws the same sequence every time.
constexpr std::uint64_t defaultSeed = 20240601;
// How many empty polls or looks in a row are tolerated before ScriptEnded is thrown; taking an
// event or drawing anything starts the count again.
constexpr std::int64_t defaultDryLimit = 400;
// Assumed until setFrameRate; the only thing it governs is the spacing of recorded presents.
constexpr std::int64_t defaultFrameRate = 50;

struct Point {
  std::int64_t x = 0, y = 0;
};

// One entry of the script: the event the game sees, and what taking it does to
// the cursor or the client size.
struct Scripted {
  platform::Event event;
  std::optional<Point> cursor;
  std::optional<Point> clientSize;
};

// The single state shared by the test controls in namespace headless and by the platform functions
// the game calls; reset replaces it whole.
struct State {
  std::deque<Scripted> script;
  std::function<void()> idleHook;
  std::function<void(std::int64_t)> sleepHook;
  std::int64_t dryLimit = defaultDryLimit;
  // Empty looks since the last taken event or drawing; scriptDry throws once this passes dryLimit.
  std::int64_t dryPolls = 0;
  // Key of the last event handed to the game, which eventKey returns; a tempo release swallowed by
  // pollEvent leaves it unchanged.
  std::int64_t lastKey = 0;
  Point cursor;
  Point clientSize{platform::screenWidth, platform::screenHeight};

  std::int64_t clockUs = 0;
  std::int64_t frameRate = defaultFrameRate;
  // Empty until the first present that records, so that first present is never held back.
  std::optional<std::int64_t> lastPresentUs;
  std::vector<std::int64_t> sleeps;
  std::vector<std::int64_t> presents;
  std::vector<TextRecord> texts;

  std::mt19937_64 random{defaultSeed};
  // Values used before the generator; while any remain, the generator does not advance.
  std::deque<std::int64_t> forced;
  // Counts every randomNumber call, forced, drawn or faulting.
  std::int64_t draws = 0;

  // A true flag makes the matching open call (openDisplaySystem, openKeyboard or openMouse) report
  // failure.
  std::array<bool, 4> failing{};  // indexed by check number, 0 unused
  std::vector<ErrorBox> errors;
  bool windowOpened = false;
  bool windowOpen = false;
  std::string windowTitle;
  std::vector<std::string> shutdownLog;
};

State& state() {
  static State s;
  return s;
}

// A test that scripts something impossible is broken; stopping at once shows where.
[[noreturn]] void testFault(const std::string& message) {
  std::fprintf(stderr, "headless back end: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

void push(const Scripted& entry) { state().script.push_back(entry); }

// The smallest whole number of microseconds that is more than one frame
// interval of 1 / (rate + 1) seconds.
std::int64_t presentIntervalUs() {
  const std::int64_t rate = state().frameRate;
  // At 50 per second this gives 1'000'000 / 51 + 1 = 19608 microseconds; a rate of 0 or less gives
  // 0, so presents are not spaced at all.
  return rate > 0 ? 1'000'000 / (rate + 1) + 1 : 0;
}

}  // namespace

void reset() {
  // Replacing the whole State also drops the hooks, forced draws and refusal flags it holds. The
  // calls after it reset what lives outside State, and taking the changed area last means the next
  // present reacts only to drawing done after reset.
  state() = State{};
  platform::backend::clearRefusals();
  platform::backend::resetTempo();
  platform::clearScreen(0);
  platform::backend::takeChangedRect();
}

void pushEvent(platform::EventKind kind, std::int64_t key) {
  push({platform::Event{kind, key}, std::nullopt, std::nullopt});
}

void pushKey(std::int64_t virtualKey) { pushEvent(platform::EventKind::keyReleased, virtualKey); }

void pushMove(std::int64_t x, std::int64_t y) {
  push({platform::Event{platform::EventKind::other, 0}, Point{x, y}, std::nullopt});
}

void pushClick(std::int64_t x, std::int64_t y, bool right) {
  // Two script entries, so the cursor already stands at (x, y) when the game takes the press on
  // its next poll.
  pushMove(x, y);
  pushEvent(right ? platform::EventKind::rightPressed : platform::EventKind::leftPressed);
}

void pushMaximise(std::int64_t width, std::int64_t height) {
  push({platform::Event{platform::EventKind::maximised, 0}, std::nullopt, Point{width, height}});
}

void pushRestore() {
  // Restoring always returns the client size to the full screen size, whatever the maximise set.
  push({platform::Event{platform::EventKind::restored, 0}, std::nullopt,
        Point{platform::screenWidth, platform::screenHeight}});
}

void setCursor(std::int64_t x, std::int64_t y) { state().cursor = {x, y}; }

void setClientSize(std::int64_t width, std::int64_t height) {
  state().clientSize = {width, height};
}

std::size_t eventsLeft() { return state().script.size(); }

void setIdleHook(std::function<void()> hook) { state().idleHook = std::move(hook); }

void setDryLimit(std::int64_t polls) { state().dryLimit = polls; }

std::int64_t nowUs() { return state().clockUs; }

std::int64_t nowMs() { return state().clockUs / 1000; }

const std::vector<std::int64_t>& sleeps() { return state().sleeps; }

void setSleepHook(std::function<void(std::int64_t)> hook) { state().sleepHook = std::move(hook); }

const std::vector<std::int64_t>& presentTimesUs() { return state().presents; }

std::int64_t presentCount() { return static_cast<std::int64_t>(state().presents.size()); }

const std::vector<TextRecord>& texts() { return state().texts; }

void clearRecords() {
  state().sleeps.clear();
  state().presents.clear();
  state().texts.clear();
}

std::uint32_t pixel(std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0 || x >= platform::screenWidth || y >= platform::screenHeight) return 0;
  // Masking drops the top byte so the result is 0xRRGGBB; outside the screen the answer is 0, the
  // same as black.
  return platform::backend::screenPixels()[y * platform::screenWidth + x] & 0xFFFFFFu;
}

std::uint32_t imagePixel(std::int64_t slot, std::int64_t x, std::int64_t y) {
  return platform::backend::imagePixel(slot, x, y);
}

std::vector<std::uint32_t> screenCopy() {
  const std::uint32_t* pixels = platform::backend::screenPixels();
  return {pixels, pixels + platform::screenWidth * platform::screenHeight};
}

bool dumpScreen(const std::string& path) {
  const std::uint32_t* pixels = platform::backend::screenPixels();
  std::vector<png_byte> rgb;
  rgb.reserve(static_cast<std::size_t>(platform::screenWidth * platform::screenHeight * 3));
  for (std::int64_t i = 0; i < platform::screenWidth * platform::screenHeight; ++i) {
    // Each pixel becomes three bytes, red, green, blue, and its top byte is dropped.
    rgb.push_back(static_cast<png_byte>(pixels[i] >> 16));
    rgb.push_back(static_cast<png_byte>(pixels[i] >> 8));
    rgb.push_back(static_cast<png_byte>(pixels[i]));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(platform::screenWidth);
  image.height = static_cast<png_uint_32>(platform::screenHeight);
  image.format = PNG_FORMAT_RGB;
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

void seed(std::uint64_t value) { state().random.seed(value); }

void forceDraws(const std::vector<std::int64_t>& values) {
  // Appends, so several calls queue their values one after another.
  state().forced.insert(state().forced.end(), values.begin(), values.end());
}

std::size_t forcedDrawsLeft() { return state().forced.size(); }

std::int64_t drawCount() { return state().draws; }

void failCheck(int which) {
  // failing has four entries and index 0 is unused, so only 1 to 3 are accepted.
  if (which < 1 || which >= static_cast<int>(state().failing.size())) {
    testFault("failCheck(" + std::to_string(which) + "): the checks are 1, 2 and 3");
  }
  state().failing[static_cast<std::size_t>(which)] = true;
}

void failFont(std::int64_t slot) { platform::backend::refuseFont(slot); }

void failImage(std::int64_t slot) { platform::backend::refuseImage(slot); }

const std::vector<ErrorBox>& errors() { return state().errors; }

bool windowOpened() { return state().windowOpened; }

bool windowOpen() { return state().windowOpen; }

// Passed through captionWithTempo on each call, so the answer follows the current tempo.
std::string windowTitle() { return platform::backend::captionWithTempo(state().windowTitle); }

std::vector<std::string> shutdownLog() { return state().shutdownLog; }

}  // namespace headless

namespace platform {

bool openDisplaySystem() { return !headless::state().failing[1]; }

bool openKeyboard() { return !headless::state().failing[2]; }

bool openMouse() { return !headless::state().failing[3]; }

// The size arguments are ignored and opening always succeeds.
bool openWindow(std::string_view title, std::int64_t, std::int64_t) {
  auto& s = headless::state();
  s.windowTitle = title;
  s.windowOpened = true;
  s.windowOpen = true;
  return true;
}

bool openScreen() { return true; }

void setFrameRate(std::int64_t perSecond) { headless::state().frameRate = perSecond; }

void closeKeyboard() { headless::state().shutdownLog.emplace_back("closeKeyboard"); }

void closeMouse() { headless::state().shutdownLog.emplace_back("closeMouse"); }

void closeScreen() { headless::state().shutdownLog.emplace_back("closeScreen"); }

void closeDisplaySystem() { headless::state().shutdownLog.emplace_back("closeDisplaySystem"); }

// windowOpened stays true, so a test can tell a window that was closed from one that never opened.
void closeWindow() {
  auto& s = headless::state();
  s.windowOpen = false;
  s.shutdownLog.emplace_back("closeWindow");
}

void showError(std::string_view title, std::string_view text) {
  headless::state().errors.push_back({std::string(title), std::string(text)});
}

namespace {

// Asks the idle hook for events when the script is empty; true when it is empty still. Every
// such look counts towards the dry limit, which ends the run.
bool scriptDry() {
  auto& s = headless::state();
  // The hook is consulted only when the script is empty, so a hook that pushes events is not
  // called again until they are used up.
  if (s.script.empty() && s.idleHook) {
    // A copy, so a hook that replaces itself does not destroy the running function.
    const auto hook = s.idleHook;
    hook();
  }
  if (!s.script.empty()) return false;
  // With the default limit of 400, the first 400 empty looks return true and the 401st throws.
  if (++s.dryPolls > s.dryLimit) throw headless::ScriptEnded{};
  return true;
}

}  // namespace

bool pollEvent(Event& event) {
  auto& s = headless::state();
  for (;;) {
    if (scriptDry()) return false;
    // Copied before pop_front, which destroys the front entry.
    const headless::Scripted taken = s.script.front();
    s.script.pop_front();
    // Any taken entry, even a tempo key the game never sees, counts as activity.
    s.dryPolls = 0;
    // Cursor and client changes take effect as the entry is taken, before the event reaches the
    // game.
    if (taken.cursor) s.cursor = *taken.cursor;
    if (taken.clientSize) s.clientSize = *taken.clientSize;
    // The tempo keys never reach the game: the poll goes on to what follows them.
    if (taken.event.kind == EventKind::keyReleased && backend::keepRelease(taken.event.key)) {
      continue;
    }
    // Mouse and window events set this too, to their key of 0.
    s.lastKey = taken.event.key;
    event = taken.event;
    return true;
  }
}

// The next scripted event arrives the moment the game waits for it: the wait takes no virtual
// time. A script that stays empty through the idle hook's answers ends the run.
void awaitEvent() {
  // Takes nothing from the script: it returns once an event is waiting and leaves it for
  // pollEvent, or throws when the dry limit is passed.
  while (scriptDry()) {
  }
}

std::int64_t eventKey() { return headless::state().lastKey; }

std::int64_t mouseX() { return headless::state().cursor.x; }

std::int64_t mouseY() { return headless::state().cursor.y; }

std::int64_t windowWidth() { return headless::state().clientSize.x; }

std::int64_t windowHeight() { return headless::state().clientSize.y; }

void sleepMs(std::int64_t milliseconds) {
  auto& s = headless::state();
  // The raw argument is recorded, so sleepMs(-5) appears in sleeps as -5 while the clock stays
  // put.
  s.sleeps.push_back(milliseconds);
  // The clock never runs backwards, whatever the argument.
  if (milliseconds > 0) s.clockUs += milliseconds * 1000;
  // The hook runs after the clock has advanced, so it sees the time at the end of the sleep.
  if (s.sleepHook) {
    // A copy, so a hook that replaces itself does not destroy the running function.
    const auto hook = s.sleepHook;
    hook(milliseconds);
  }
}

std::int64_t randomNumber(std::int64_t min, std::int64_t max) {
  auto& s = headless::state();
  // Counted before the range check, so a faulting call is included too.
  ++s.draws;
  if (min > max) {
    headless::testFault("randomNumber(" + std::to_string(min) + ", " + std::to_string(max) +
                        "): the range is empty");
  }
  if (!s.forced.empty()) {
    const std::int64_t value = s.forced.front();
    s.forced.pop_front();
    // The forced value must fit the range asked for by this particular call, not merely some
    // earlier one.
    if (value < min || value > max) {
      headless::testFault("forced draw " + std::to_string(value) + " lies outside randomNumber(" +
                          std::to_string(min) + ", " + std::to_string(max) + ")");
    }
    return value;
  }
  // Both ends are inclusive.
  return std::uniform_int_distribution<std::int64_t>(min, max)(s.random);
}

void present() {
  auto& s = headless::state();
  // With nothing changed since the last present, no time passes and nothing is recorded.
  if (backend::takeChangedRect().empty()) return;
  if (s.lastPresentUs) {
    // For example, at 50 per second with the last present at 0, a present at clock 5000 moves the
    // clock to 19608, while one at 30000 leaves it alone.
    const std::int64_t due = *s.lastPresentUs + headless::presentIntervalUs();
    if (s.clockUs < due) s.clockUs = due;
  }
  s.lastPresentUs = s.clockUs;
  s.presents.push_back(s.clockUs);
}

namespace backend {

// Drawing counts as activity, so a game that keeps drawing between empty polls is not taken to be
// idle.
void noteDrawing() { headless::state().dryPolls = 0; }

void noteText(std::int64_t target, std::int64_t x, std::int64_t y, std::string_view text,
              Colour colour) {
  auto& s = headless::state();
  // The time stored is the clock when the text was drawn, which may come before the present that
  // shows it.
  s.texts.push_back({std::string(text), x, y, colour, target, s.clockUs});
}

}  // namespace backend
}  // namespace platform
