// Fonts and built-in images: the font slots, the decoded pictures, the tiles, the Done pictures.
#include "view/resources.h"

#include <span>
#include <string_view>

#include "assets/embedded.h"
#include "platform/platform.h"
#include "view/layout.h"
#include "view/palette.h"

namespace view {

namespace {

// Tiles sit in a grid on the sheet, three to a row, each cell 100 pixels apart, with a 3-pixel
// margin at the top-left.
constexpr std::int64_t tileSize = cellSize;
constexpr std::int64_t tilePitch = 100;
constexpr std::int64_t tileSheetMargin = 3;
constexpr std::int64_t tileSheetColumns = 3;

struct FontSpec {
  std::int64_t slot;
  std::string_view face;
  std::int64_t points;
  bool bold;
};

// These fill font slots 0, 2 and 3 in that order, and loadFonts stops at the first one that fails.
constexpr FontSpec fonts[] = {
    {fontPanel, "Bookman Old Style", 18, true},
    {fontLetter, "Bookman Old Style", 22, true},
    {fontHelp, "Arial", 18, false},
};

struct Picture {
  std::int64_t slot;
  std::span<const unsigned char> (*bytes)();
  std::string_view name;
};

constexpr Picture pictures[] = {
    {imageBackdrop, assets::backdropJpeg, "Hintergrund"},
    {imageTileSheet, assets::tileSheetPng, "Kacheln"},
    {imageSea, assets::seaJpeg, "Meer"},
};

// The embedded bytes are fetched through the entry's function only when the picture is decoded.
bool decode(const Picture& picture) {
  const std::span<const unsigned char> bytes = picture.bytes();
  return platform::decodeImage(picture.slot, bytes.data(), bytes.size());
}

bool grabTile(std::int64_t terrain) {
  const std::int64_t n = terrain - state::firstLandTerrain;
  // Tile n is read at column n % 3 and row n / 3. For n = 4 that gives x = 3 + 100 = 103 and y =
  // 103, and for n = 0 it gives (3, 3).
  const std::int64_t x = tileSheetMargin + tilePitch * (n % tileSheetColumns);
  const std::int64_t y = tileSheetMargin + tilePitch * (n / tileSheetColumns);
  // The tile is stored in the image slot whose number equals the terrain value.
  return platform::grabImage(imageTileSheet, terrain, x, y, tileSize, tileSize);
}

// The picture runs from colour `top` in its first row to `bottom` in its last, with a black
// band along the top and the right edge that frames it against the side panel.
bool makeDonePicture(std::int64_t slot, std::int64_t top, std::int64_t bottom) {
  // If the image cannot be created, no drawing is attempted.
  if (!platform::createImage(slot, doneButton.width, doneButton.height)) return false;
  platform::beginDraw(slot);
  platform::fillBox(0, 0, doneButton.width, doneButton.height, colour(colourBlack));
  platform::fillGradientBox(0, boxInset, boxWidth, boxHeight, colour(top), colour(bottom), 0,
                            doneButton.height);
  platform::setFont(fontLetter);
  // This draws with font slot 2 and palette colours, which is why loadFonts and initPalette must
  // come first.
  platform::drawText(doneTextAt.x, doneTextAt.y, "Done", colour(colourYellow));
  platform::endDraw();
  platform::present();
  return true;
}

}  // namespace

std::string loadFonts() {
  for (const FontSpec& font : fonts) {
    // A failure names the face and size, for example "Schrift Arial 18 kann nicht geladen werden".
    if (!platform::loadFont(font.slot, font.face, font.points, font.bold)) {
      return "Schrift " + std::string(font.face) + " " + std::to_string(font.points) +
             " kann nicht geladen werden";
    }
  }
  return {};
}

std::string prepareImages() {
  for (const Picture& picture : pictures) {
    if (!decode(picture)) {
      return "Bild " + std::string(picture.name) + " kann nicht gelesen werden";
    }
  }
  // Tiles come after decoding because grabTile cuts them from the decoded tile sheet.
  for (std::int64_t terrain = state::firstLandTerrain; terrain <= state::lastLandTerrain;
       ++terrain) {
    if (!grabTile(terrain)) {
      return "Kachel " + std::to_string(terrain) + " kann nicht erstellt werden";
    }
  }
  // The normal picture shades from light at the top to dark, and the lit one the other way. If the
  // first picture fails, the second is never tried.
  if (!makeDonePicture(imageDoneNormal, colourDoneLight, colourDoneDark) ||
      !makeDonePicture(imageDoneLit, colourDoneDark, colourDoneLight)) {
    return "Bild Done kann nicht erstellt werden";
  }
  return {};
}

}  // namespace view
