// A 32-bit top-down DIB section selected into a memory device context: pixels that GDI draws
// into or copies from and the program reads and writes directly.
#pragma once

#include <windows.h>

#include <cstdint>

namespace platform::win32 {

struct Dib {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  std::uint32_t* pixels = nullptr;  // 0x00RRGGBB, row by row, width per row
  int width = 0, height = 0;
};

// The header of a top-down 32-bit picture of that size.
BITMAPINFO dibHeader(int width, int height);

// Makes the DIB width x height, releasing what it held; false (and empty) when it cannot.
bool makeDib(Dib& dib, int width, int height);

void releaseDib(Dib& dib);

}  // namespace platform::win32
