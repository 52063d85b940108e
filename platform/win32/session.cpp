// Start-up checks of the display system, keyboard and mouse, their release, and the message box.
#include <windows.h>

#include <string>

#include "platform/platform.h"
#include "platform/win32/events.h"
#include "platform/win32/wide.h"
#include "platform/win32/window.h"

namespace platform {
namespace {

// TERRANOX_FAIL_CHECK=display, keyboard or mouse makes that start-up check fail, so that the
// message box of a failed start-up can be tried on any machine.
bool forcedToFail(const wchar_t* check) {
  wchar_t value[16];
  const DWORD length = GetEnvironmentVariableW(L"TERRANOX_FAIL_CHECK", value, 16);
  return length > 0 && length < 16 && std::wstring(value) == check;
}

// A desktop the user sees (not a service's), on which a window's surface can be drawn.
bool interactiveDesktop() {
  USEROBJECTFLAGS flags{};
  const HWINSTA station = GetProcessWindowStation();
  if (station == nullptr ||
      !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) ||
      (flags.dwFlags & WSF_VISIBLE) == 0) {
    return false;
  }
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return false;
  const bool drawable = GetDeviceCaps(screen, RASTERCAPS) & RC_STRETCHDIB;
  ReleaseDC(nullptr, screen);
  return drawable;
}

}  // namespace

bool openDisplaySystem() { return !forcedToFail(L"display") && interactiveDesktop(); }

bool openKeyboard() { return !forcedToFail(L"keyboard") && GetKeyboardType(0) != 0; }

bool openMouse() { return !forcedToFail(L"mouse") && GetSystemMetrics(SM_MOUSEPRESENT) != 0; }

// The game reads keys and buttons as window messages: nothing to release.
void closeKeyboard() {}

void closeMouse() {}

void closeDisplaySystem() { win32::endTimerResolution(); }

void showError(std::string_view title, std::string_view text) {
  MessageBoxW(win32::gameWindow(), win32::wide(text).c_str(), win32::wide(title).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace platform
