// A 32-bit top-down DIB section selected into a memory device context.
#include "platform/win32/dib.h"

namespace platform::win32 {

BITMAPINFO dibHeader(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so pixels[y * width + x] is row y counted from the
  // top.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

bool makeDib(Dib& dib, int width, int height) {
  // Releasing first lets a Dib be remade without leaking its old DC and bitmap.
  releaseDib(dib);
  const BITMAPINFO info = dibHeader(width, height);
  void* bits = nullptr;
  dib.dc = CreateCompatibleDC(nullptr);
  dib.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib.dc == nullptr || dib.bitmap == nullptr) {
    releaseDib(dib);
    return false;
  }
  // The DC's original object is kept so releaseDib can select it back before deleting both.
  dib.previous = SelectObject(dib.dc, dib.bitmap);
  dib.pixels = static_cast<std::uint32_t*>(bits);
  dib.width = width;
  dib.height = height;
  return true;
}

void releaseDib(Dib& dib) {
  if (dib.dc != nullptr) {
    if (dib.previous != nullptr) SelectObject(dib.dc, dib.previous);
    DeleteDC(dib.dc);
  }
  if (dib.bitmap != nullptr) DeleteObject(dib.bitmap);
  // Emptied, so a second release, or makeDib's leading one, does nothing.
  dib = {};
}

}  // namespace platform::win32
