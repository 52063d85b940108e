// The state of a program about to run on the headless back end.
#include "support/fresh_program.h"

#include "input/events.h"
#include "platform/common/backend.h"
#include "platform/headless/headless.h"
#include "state/tables.h"
#include "view/palette.h"
#include "view/resources.h"

namespace testing_support {

void freshProgram() {
  headless::reset();
  state::resetTables();
  state::resetInput();
  view::initPalette();
  if (platform::backend::imageWidth(view::imageBackdrop) == 0) {
    view::loadFonts();
    view::prepareImages();
  }
  headless::reset();
}

}  // namespace testing_support
