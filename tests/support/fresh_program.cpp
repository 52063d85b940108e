// The state of a program about to run on the headless back end.
#include "support/fresh_program.h"

#include "flow/input.h"
#include "game/tables.h"
#include "platform/common/backend.h"
#include "platform/headless/headless.h"
#include "view/palette.h"
#include "view/resources.h"

namespace testing_support {

void freshProgram() {
  headless::reset();
  game::resetTables();
  flow::resetInput();
  view::initPalette();
  if (platform::backend::imageWidth(view::imageBackdrop) == 0) {
    view::loadFonts();
    view::prepareImages();
  }
  headless::reset();
}

}  // namespace testing_support
