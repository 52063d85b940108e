// The game's window: opening it centred on the primary monitor's work area, its client size,
// closing it.
#include "platform/win32/window.h"

#include <shellscalingapi.h>

#include <algorithm>
#include <string>

#include "platform/common/tempo.h"
#include "platform/platform.h"
#include "platform/win32/events.h"
#include "platform/win32/resources.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

constexpr wchar_t className[] = L"TERRANOX";
// A title bar with the system menu, minimise and maximise boxes; no sizing border.
constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

HWND window = nullptr;
// Where the window was, and how shown, before it went fullscreen; set while it is.
WINDOWPLACEMENT beforeFullscreen{};
bool fullscreen = false;
std::string windowTitle;  // the caption at 1x

bool registerClass(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // Double-click messages: Windows' own double-click rule decides what is a second press.
  windowClass.style = CS_DBLCLKS | CS_OWNDC;
  windowClass.lpfnWndProc = win32::windowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(TERRANOX_ICON_ID), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TERRANOX_ICON_ID),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = className;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Where one side of the window starts so that it is centred on the work area's side, frame
// included, except that a window larger than the work area starts at its edge.
int centred(LONG start, LONG length, LONG outer) {
  return outer > length ? start : start + (length - outer) / 2;
}

RECT outerOf(int clientWidth, int clientHeight, UINT dpi) {
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectExForDpi(&outer, style, FALSE, 0, dpi);
  return outer;
}

// On a monitor scaled above 100 % the client area grows by the scale, as far as the work
// area allows, and the Screen is stretched over it as when maximised.
RECT placement(int width, int height) {
  const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT work = info.rcWork;
  UINT dpiX = USER_DEFAULT_SCREEN_DPI, dpiY = USER_DEFAULT_SCREEN_DPI;
  if (GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY) != S_OK) {
    dpiX = USER_DEFAULT_SCREEN_DPI;
  }
  const LONG workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  double scale = std::max(1.0, static_cast<double>(dpiX) / USER_DEFAULT_SCREEN_DPI);
  RECT outer = outerOf(width, height, dpiX);
  const LONG frameWidth = (outer.right - outer.left) - width;
  const LONG frameHeight = (outer.bottom - outer.top) - height;
  scale = std::min({scale, static_cast<double>(workWidth - frameWidth) / width,
                    static_cast<double>(workHeight - frameHeight) / height});
  scale = std::max(scale, 1.0);
  outer = outerOf(static_cast<int>(width * scale), static_cast<int>(height * scale), dpiX);
  const LONG outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
  const int x = centred(work.left, workWidth, outerWidth);
  const int y = centred(work.top, workHeight, outerHeight);
  return RECT{x, y, x + outerWidth, y + outerHeight};
}

}  // namespace

namespace win32 {

HWND gameWindow() { return window; }

void toggleFullscreen() {
  if (window == nullptr) return;
  if (fullscreen) {
    fullscreen = false;
    SetWindowLongPtrW(window, GWL_STYLE, style | WS_VISIBLE);
    // Back where it was, maximised again if it was; the frame comes back with the style.
    SetWindowPlacement(window, &beforeFullscreen);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    // Windows keeps the part of the client area that stays in place as valid: the picture
    // there, scaled for the other size, is painted again.
    InvalidateRect(window, nullptr, FALSE);
    return;
  }
  beforeFullscreen.length = sizeof beforeFullscreen;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetWindowPlacement(window, &beforeFullscreen) ||
      !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  fullscreen = true;
  // No frame, over the monitor's whole area: WM_SIZE tells the game the new size as it tells
  // a maximise, and the Screen is stretched over it.
  SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
  const RECT& area = monitor.rcMonitor;
  SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  InvalidateRect(window, nullptr, FALSE);
}

void showTempo() {
  if (window != nullptr) {
    SetWindowTextW(window, wide(backend::captionWithTempo(windowTitle)).c_str());
  }
}

}  // namespace win32

bool openWindow(std::string_view title, std::int64_t width, std::int64_t height) {
  if (window != nullptr) return true;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!registerClass(instance)) return false;
  const RECT outer = placement(static_cast<int>(width), static_cast<int>(height));
  windowTitle = title;
  window = CreateWindowExW(0, className, win32::wide(backend::captionWithTempo(title)).c_str(),
                           style, outer.left, outer.top, outer.right - outer.left,
                           outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return false;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  SetForegroundWindow(window);
  win32::resetEvents(windowWidth(), windowHeight());
  return true;
}

void closeWindow() {
  if (window != nullptr) DestroyWindow(window);
  window = nullptr;
  fullscreen = false;
  UnregisterClassW(className, GetModuleHandleW(nullptr));
  win32::resetEvents(screenWidth, screenHeight);
}

std::int64_t windowWidth() {
  RECT client{};
  if (window != nullptr) GetClientRect(window, &client);
  return client.right - client.left;
}

std::int64_t windowHeight() {
  RECT client{};
  if (window != nullptr) GetClientRect(window, &client);
  return client.bottom - client.top;
}

}  // namespace platform
