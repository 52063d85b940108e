// Links the files of assets/ into the binary with the assembler's .incbin.
#include "assets/embedded.h"

// Windows programs (PE) keep read-only data in .rdata and have no stack of sections to return
// to: the compiler's own code goes to .text.
#ifdef _WIN32
#define TERRANOX_READ_ONLY ".section .rdata,\"dr\"\n"
#define TERRANOX_BACK ".text\n"
#else
#define TERRANOX_READ_ONLY ".section .rodata\n"
#define TERRANOX_BACK ".previous\n"
#endif

// The assembler text reads best one directive a line.
// clang-format off
#define TERRANOX_EMBED(symbol, file)                                     \
  asm(TERRANOX_READ_ONLY                                                 \
      ".global " #symbol "_begin\n"                                      \
      ".balign 16\n" #symbol "_begin:\n"                                 \
      ".incbin \"" TERRANOX_ASSET_DIR "/" file "\"\n"                    \
      ".global " #symbol "_end\n" #symbol "_end:\n"                      \
      ".byte 0\n"                                                        \
      TERRANOX_BACK);                                                    \
  extern "C" const unsigned char symbol##_begin[];                       \
  extern "C" const unsigned char symbol##_end[];
// clang-format on

TERRANOX_EMBED(terranox_backdrop, "backdrop.jpg")
TERRANOX_EMBED(terranox_tiles, "tiles.png")
TERRANOX_EMBED(terranox_sea, "sea.jpg")
TERRANOX_EMBED(terranox_icon, "icon.png")
TERRANOX_EMBED(terranox_help, "help.txt")

namespace assets {

std::span<const unsigned char> backdropJpeg() {
  return {terranox_backdrop_begin, terranox_backdrop_end};
}
std::span<const unsigned char> tileSheetPng() { return {terranox_tiles_begin, terranox_tiles_end}; }
std::span<const unsigned char> seaJpeg() { return {terranox_sea_begin, terranox_sea_end}; }
std::span<const unsigned char> iconPng() { return {terranox_icon_begin, terranox_icon_end}; }
std::span<const unsigned char> helpText() { return {terranox_help_begin, terranox_help_end}; }

}  // namespace assets
