// Start-up checks, the message box and shut-down of the desktop back end, each in a fresh process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "flow/game_loop.h"
#include "platform/platform.h"
#include "x_probe.h"

namespace {

class StartupDeathTest : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(StartupDeathTest, WithoutDisplayTheCheckFailsAndTheErrorGoesToStandardError) {
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        const bool opened = platform::openDisplaySystem();
        platform::showError("Fehler", "Sprite-System kann nicht geöffnet werden");
        flow::closePlatform();
        std::exit(opened ? 1 : 0);
      },
      testing::ExitedWithCode(0), "Fehler: Sprite-System kann nicht geöffnet werden\n");
}

TEST_F(StartupDeathTest, EverythingCanBeClosedAndUsedWhenNothingWasOpened) {
  EXPECT_EXIT(
      {
        platform::present();
        platform::Event event;
        const bool taken = platform::pollEvent(event);
        const bool noCursor = platform::mouseX() == -1 && platform::mouseY() == -1;
        const bool noClient = platform::windowWidth() == 0 && platform::windowHeight() == 0;
        flow::closePlatform();
        std::exit(!taken && noCursor && noClient ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// libdbus, which SDL loads, would launch a bus daemon of its own when there is
// none; the daemon outlives the game and writes its address under the home
// directory. A child process stands for the game, with a home of its own.
TEST(SessionBus, WithoutOneNoneIsStartedAndNothingIsWritten) {
  char home[] = "/tmp/terranox-home-XXXXXX";
  char runtime[] = "/tmp/terranox-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(home), nullptr);
  ASSERT_NE(mkdtemp(runtime), nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("HOME", home, 1);
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    const bool opened = platform::openDisplaySystem() && platform::openKeyboard() &&
                        platform::openMouse() && platform::openWindow("TERRANOX", 1280, 720);
    flow::closePlatform();
    _exit(opened ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // A launched bus carries the child's home in its environment.
  const std::string homeEntry = std::string("HOME=") + home;
  for (const auto& process : std::filesystem::directory_iterator("/proc")) {
    std::ifstream environ(process.path() / "environ", std::ios::binary);
    std::string entry;
    while (std::getline(environ, entry, '\0')) {
      if (entry != homeEntry) continue;
      std::string command;
      std::getline(std::ifstream(process.path() / "comm"), command);
      ADD_FAILURE() << "started " << command;
      kill(std::stoi(process.path().filename().string()), SIGTERM);
    }
  }
  const std::string written = std::string(home) + "/.dbus";
  EXPECT_NE(access(written.c_str(), F_OK), 0) << written << " was written";
  std::filesystem::remove_all(home);
  std::filesystem::remove_all(runtime);
}

// A compositor without keyboard and pointer (weston's headless one) is no display
// the game can use: the check fails as any failed check, never by a crash.
TEST(Wayland, ACompositorWithoutSeatFailsTheDisplayCheck) {
  if (std::system("command -v weston >/dev/null") != 0) GTEST_SKIP() << "weston is not installed";
  char runtime[] = "/tmp/terranox-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  const pid_t compositor = fork();
  ASSERT_GE(compositor, 0);
  if (compositor == 0) {
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execlp("weston", "weston", "--backend=headless-backend.so", "--socket=terranox-test",
           "--no-config", static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string socket = std::string(runtime) + "/terranox-test";
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (access(socket.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(access(socket.c_str(), F_OK), 0) << "weston did not start";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    setenv("WAYLAND_DISPLAY", "terranox-test", 1);
    setenv("SDL_VIDEODRIVER", "wayland", 1);
    const bool opened = platform::openDisplaySystem();
    flow::closePlatform();
    _exit(opened ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                              : "exit code " + std::to_string(WEXITSTATUS(status)));
  kill(compositor, SIGTERM);
  waitpid(compositor, &status, 0);
  std::filesystem::remove_all(runtime);
}

// A game in a child process that counts the left presses it takes in four
// seconds and ends with that count as its exit code.
pid_t startPressCounter() {
  const pid_t child = fork();
  if (child != 0) return child;
  alarm(20);
  if (!platform::openDisplaySystem() || !platform::openKeyboard() || !platform::openMouse() ||
      !platform::openWindow("TERRANOX", 1280, 720) || !platform::openScreen()) {
    _exit(100);
  }
  int presses = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (std::chrono::steady_clock::now() < end) {
    platform::Event event;
    if (platform::pollEvent(event) && event.kind == platform::EventKind::leftPressed) ++presses;
    platform::sleepMs(5);
  }
  flow::closePlatform();
  _exit(presses);
}

// The counter's window once it is on view, or 0.
window_testing::XWindow counterWindow(window_testing::XProbe& probe) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < giveUp) {
    const window_testing::XWindow window = probe.findWindow("TERRANOX");
    if (window != 0 && probe.geometry(window).viewable) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

// A press counter running, its window on view, and the user's connection to click it with,
// made after the fork so that the counter does not inherit it.
struct CounterSession {
  pid_t counter = -1;
  std::optional<window_testing::XProbe> user;
  window_testing::XWindow window = 0;
};

void openCounter(CounterSession& session) {
  session.counter = startPressCounter();
  ASSERT_GE(session.counter, 0);
  session.user.emplace();
  session.window = counterWindow(*session.user);
  ASSERT_NE(session.window, 0u);
  // The counter polls from the moment its window shows; give it its first passes.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

void clickTwice(window_testing::XProbe& user, window_testing::XWindow window, int apartMs) {
  user.moveTo(window, 640, 360);
  for (int click = 0; click < 2; ++click) {
    user.button(1, true);
    user.button(1, false);
    user.flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(apartMs));
  }
}

int pressesCounted(pid_t counter) {
  int status = 0;
  waitpid(counter, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The desktop's double-click time, read when the window opens, decides: two
// clicks 300 ms apart are one press and a double click under the default of
// 500 ms, two presses under a desktop setting of 200 ms.
TEST(Presses, TheDoubleClickTimeIsTheDesktops) {
  window_testing::XProbe settingsManager;
  ASSERT_TRUE(settingsManager.connected());
  settingsManager.announceDoubleClickTime(200);
  CounterSession session;
  ASSERT_NO_FATAL_FAILURE(openCounter(session));
  clickTwice(*session.user, session.window, 300);
  EXPECT_EQ(pressesCounted(session.counter), 2);
}

// A game that reads its events late (a busy machine, a window manager that holds
// presses back) still sees two clicks 600 ms apart as two presses: a press is
// timed when it happened.
TEST(Presses, AreTimedWhenTheyHappenedNotWhenTheyWereRead) {
  CounterSession session;
  ASSERT_NO_FATAL_FAILURE(openCounter(session));
  kill(session.counter, SIGSTOP);
  clickTwice(*session.user, session.window, 600);
  kill(session.counter, SIGCONT);
  EXPECT_EQ(pressesCounted(session.counter), 2);
}

// Takes place in a child process, so that the test can play the user who
// presses the button, and can stop a box that never closes.
TEST(MessageBox, WaitsForItsButtonAndAlsoWritesTheErrorToStandardError) {
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(errors[1], STDERR_FILENO);
    alarm(20);
    platform::showError("Fehler", "Maus kann nicht aktiviert werden");
    _exit(0);
  }
  close(errors[1]);

  window_testing::XProbe probe;
  ASSERT_TRUE(probe.connected());
  window_testing::XWindow box = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < giveUp) {
    box = probe.findWindow("Fehler");
    if (box != 0 && probe.geometry(box).viewable) break;
    box = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  int status = 0;
  EXPECT_NE(box, 0u) << "no box titled Fehler";
  EXPECT_EQ(waitpid(child, &status, WNOHANG), 0) << "showError returned with the box up";
  if (box != 0) {
    probe.focus(box);
    probe.tap("Return");
  }
  while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the box did not close with its button";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string written;
  char buffer[256];
  for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) written.append(buffer, n);
  close(errors[0]);
  EXPECT_EQ(written, "Fehler: Maus kann nicht aktiviert werden\n");
}

}  // namespace
