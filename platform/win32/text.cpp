// Fonts through the Windows font mapper; text rendered by GDI and drawn as coverage into a surface.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/common/backend.h"
#include "platform/common/surfaces.h"
#include "platform/win32/dib.h"
#include "platform/win32/wide.h"

namespace platform {
namespace {

std::array<HFONT, fontSlotCount> fonts{};

// GDI renders a text white on black into this picture; its grey level is the coverage.
win32::Dib canvas;

// A canvas at least width x height; grown, never shrunk, since the game draws the same few sizes.
bool canvasOf(LONG width, LONG height) {
  if (canvas.dc != nullptr && width <= canvas.width && height <= canvas.height) return true;
  if (!win32::makeDib(canvas, std::max<int>(width, canvas.width),
                      std::max<int>(height, canvas.height))) {
    return false;
  }
  SetTextColor(canvas.dc, RGB(255, 255, 255));
  SetBkMode(canvas.dc, TRANSPARENT);
  SetTextAlign(canvas.dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  return true;
}

HFONT selectedFont() {
  const std::int64_t slot = surfaces::blockFont();
  if (slot < 0 || slot >= fontSlotCount) return nullptr;
  return fonts[slot];
}

// The advance of the text and the height of its character cell in the font.
bool measure(HFONT font, const std::wstring& text, SIZE& size) {
  const HDC dc = canvas.dc != nullptr ? canvas.dc : GetDC(nullptr);
  if (dc == nullptr) return false;
  const HGDIOBJ previous = SelectObject(dc, font);
  const bool measured =
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size) != 0;
  SelectObject(dc, previous);
  if (dc != canvas.dc) ReleaseDC(nullptr, dc);
  return measured;
}

// Blends the canvas's coverage, whose (0, 0) lies at (x, y) of the target, in the colour.
void blendCoverage(const surfaces::Target& target, std::int64_t x, std::int64_t y, LONG width,
                   LONG height, std::uint32_t colour) {
  surfaces::Box box;
  if (!surfaces::clip(target, x, y, width, height, box)) return;
  surfaces::Box inked{box.right, box.bottom, box.left, box.top};
  for (std::int64_t row = box.top; row < box.bottom; ++row) {
    const std::uint32_t* source = canvas.pixels + (row - y) * canvas.width + (box.left - x);
    std::uint32_t* dst = target.pixels + row * target.width + box.left;
    for (std::int64_t column = box.left; column < box.right; ++column, ++source, ++dst) {
      const std::uint32_t coverage = (*source >> 8) & 0xFF;
      if (coverage == 0) continue;
      *dst = surfaces::blend(colour, *dst, coverage);
      inked = {std::min(inked.left, column), std::min(inked.top, row),
               std::max(inked.right, column + 1), std::max(inked.bottom, row + 1)};
    }
  }
  if (inked.left < inked.right) surfaces::noteChanged(target, inked);
}

}  // namespace

// The height rule of the font table: the character height without internal leading, at 96 dpi
// whatever the monitor's scale, so that the texts fit the layout's boxes.
bool loadFont(std::int64_t slot, std::string_view face, std::int64_t points, bool bold) {
  if (slot < 0 || slot >= fontSlotCount || points <= 0 || points > 1000) return false;
  if (backend::fontRefused(slot)) return false;
  if (fonts[slot] != nullptr) DeleteObject(fonts[slot]);
  fonts[slot] = nullptr;
  const std::wstring name = win32::wide(face);
  LOGFONTW request{};
  request.lfHeight = -static_cast<LONG>(std::llround(static_cast<double>(points) * 96.0 / 72.0));
  request.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  request.lfCharSet = DEFAULT_CHARSET;
  request.lfOutPrecision = OUT_TT_PRECIS;
  request.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  // Grey anti-aliasing: the coverage is one level per pixel, whatever ClearType is set to.
  request.lfQuality = ANTIALIASED_QUALITY;
  request.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  if (name.size() >= LF_FACESIZE) return false;
  std::wmemcpy(request.lfFaceName, name.c_str(), name.size());
  fonts[slot] = CreateFontIndirectW(&request);
  return fonts[slot] != nullptr;
}

void releaseFonts() {
  win32::releaseDib(canvas);
  for (HFONT& font : fonts) {
    if (font != nullptr) DeleteObject(font);
    font = nullptr;
  }
}

std::int64_t drawText(std::int64_t x, std::int64_t y, std::string_view text, Colour colour) {
  backend::noteDrawing();
  surfaces::Target target;
  if (text.empty() || !surfaces::drawTarget(target)) return x;
  backend::noteText(target.id, x, y, text, colour);
  const HFONT font = selectedFont();
  const std::wstring characters = win32::wide(text);
  SIZE size;
  if (font == nullptr || characters.empty() || !measure(font, characters, size)) return x;
  // Glyphs may reach beyond their advance (an italic overhang, a j's tail to the left): the
  // canvas leaves room on both sides.
  const LONG margin = size.cy;
  if (!canvasOf(size.cx + 2 * margin, size.cy)) return x;
  std::memset(canvas.pixels, 0, static_cast<std::size_t>(canvas.width) * canvas.height * 4);
  const HGDIOBJ previous = SelectObject(canvas.dc, font);
  TextOutW(canvas.dc, margin, 0, characters.c_str(), static_cast<int>(characters.size()));
  GdiFlush();
  SelectObject(canvas.dc, previous);
  blendCoverage(target, x - margin, y, size.cx + 2 * margin, size.cy, surfaces::rgbOf(colour));
  return x + size.cx;
}

std::int64_t textWidth(std::string_view text) {
  const HFONT font = selectedFont();
  const std::wstring characters = win32::wide(text);
  SIZE size;
  if (font == nullptr || characters.empty() || !measure(font, characters, size)) return 0;
  return size.cx;
}

}  // namespace platform
