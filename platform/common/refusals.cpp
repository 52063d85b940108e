// The font and image slots whose making is refused on a test back end's request.
#include <bitset>

#include "platform/common/backend.h"

namespace platform::backend {

namespace {

std::bitset<fontSlotCount> refusedFonts;
std::bitset<imageSlotCount> refusedImages;

bool valid(std::int64_t slot, std::int64_t count) { return slot >= 0 && slot < count; }

}  // namespace

void refuseFont(std::int64_t slot) {
  if (valid(slot, fontSlotCount)) refusedFonts.set(static_cast<std::size_t>(slot));
}

void refuseImage(std::int64_t slot) {
  if (valid(slot, imageSlotCount)) refusedImages.set(static_cast<std::size_t>(slot));
}

void clearRefusals() {
  refusedFonts.reset();
  refusedImages.reset();
}

bool fontRefused(std::int64_t slot) {
  return valid(slot, fontSlotCount) && refusedFonts.test(static_cast<std::size_t>(slot));
}

bool imageRefused(std::int64_t slot) {
  return valid(slot, imageSlotCount) && refusedImages.test(static_cast<std::size_t>(slot));
}

}  // namespace platform::backend
