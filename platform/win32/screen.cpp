// The Screen in the window: a copy of what changed at 1:1, a smooth stretch otherwise, pacing.
#include "platform/win32/screen.h"

#include <string_view>

#include "platform/common/backend.h"
#include "platform/platform.h"
#include "platform/win32/clock.h"
#include "platform/win32/dib.h"
#include "platform/win32/events.h"
#include "platform/win32/stretch.h"
#include "platform/win32/window.h"

namespace platform {
namespace {

bool screenOpen = false;
bool wholeDue = true;
std::int64_t presentInterval = 0;  // ticks
std::int64_t lastPresent = 0;
bool presentedBefore = false;

bool atOneToOne(const RECT& client) {
  return client.right == screenWidth && client.bottom == screenHeight;
}

// The rectangle of the Screen at the same place in the client area. The DIB given to GDI starts
// at the rectangle's first row and ends at its last, so that no source row is counted from the
// bottom.
void copy(HDC dc, const backend::Rect& rect) {
  const std::int64_t rows = rect.bottom - rect.y;
  // The Screen's 0x00RRGGBB pixels are a DIB's blue, green, red bytes: GDI reads them where they
  // are, without a copy.
  const BITMAPINFO info = win32::dibHeader(static_cast<int>(screenWidth), static_cast<int>(rows));
  const int width = static_cast<int>(rect.right - rect.x);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, static_cast<int>(rect.x), static_cast<int>(rect.y), width,
                static_cast<int>(rows), static_cast<int>(rect.x), 0, width, static_cast<int>(rows),
                backend::screenPixels() + rect.y * screenWidth, &info, DIB_RGB_COLORS, SRCCOPY);
}

// The Screen over the whole client area, width and height scaled independently: the part of the
// scaled picture that the change touched.
void stretch(HDC dc, const RECT& client, const backend::Rect& changed) {
  if (!win32::stretchTo(client.right, client.bottom)) return;
  const RECT part = win32::updateStretch(changed);
  BitBlt(dc, part.left, part.top, part.right - part.left, part.bottom - part.top,
         win32::stretchedPicture(), part.left, part.top, SRCCOPY);
}

void show(HDC dc, const RECT& client, const backend::Rect& changed) {
  if (client.right <= 0 || client.bottom <= 0) return;  // minimised
  if (!atOneToOne(client)) {
    stretch(dc, client, changed);
  } else {
    copy(dc, changed);
  }
}

constexpr backend::Rect wholeScreen{0, 0, screenWidth, screenHeight};

}  // namespace

namespace win32 {

// The scaled picture is shown again as it stands: it holds the last present.
void paint(HWND window) {
  PAINTSTRUCT painting;
  const HDC dc = BeginPaint(window, &painting);
  RECT client;
  if (dc != nullptr && screenOpen && GetClientRect(window, &client)) {
    if (atOneToOne(client)) {
      copy(dc, wholeScreen);
    } else if (win32::stretchTo(client.right, client.bottom)) {
      win32::updateStretch({});
      BitBlt(dc, 0, 0, client.right, client.bottom, win32::stretchedPicture(), 0, 0, SRCCOPY);
    }
  }
  EndPaint(window, &painting);
}

}  // namespace win32

// The shared surface code calls these hooks; the window keeps no record of drawing. They live
// beside present, which every program presenting links, so that the linker has pulled them in
// before it reads the shared code that needs them.
namespace backend {

void noteDrawing() {}

void noteText(std::int64_t, std::int64_t, std::int64_t, std::string_view, Colour) {}

}  // namespace backend

bool openScreen() {
  const HWND window = win32::gameWindow();
  if (window == nullptr) return false;
  screenOpen = true;
  wholeDue = true;
  InvalidateRect(window, nullptr, FALSE);
  return true;
}

void closeScreen() {
  win32::releaseStretch();
  screenOpen = false;
  presentedBefore = false;
}

void setFrameRate(std::int64_t perSecond) {
  // One frame more than asked, so that the time a present itself takes does not pull the rate
  // below the target.
  presentInterval = perSecond > 0 ? win32::ticksPerSecond() / (perSecond + 1) : 0;
}

void present() {
  const HWND window = win32::gameWindow();
  if (window == nullptr || !screenOpen) return;
  const backend::Rect changed = backend::takeChangedRect();
  // A present with nothing new is no frame: an idle turn that presents every pass neither waits
  // nor wakes for it, and the next frame keeps its pace from the last one shown.
  if (!wholeDue && changed.empty()) return;
  RECT client;
  const HDC dc = GetDC(window);
  if (dc != nullptr && GetClientRect(window, &client)) {
    show(dc, client, wholeDue ? wholeScreen : changed);
    wholeDue = false;
  }
  if (dc != nullptr) ReleaseDC(window, dc);
  if (presentInterval > 0 && presentedBefore) win32::serveUntil(lastPresent + presentInterval);
  lastPresent = win32::ticks();
  presentedBefore = true;
}

}  // namespace platform
