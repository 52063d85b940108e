// The state of a program about to run on the headless back end.
#include "support/fresh_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/backend.h"
#include "platform/headless/headless.h"
#include "state/input_state.h"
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
    std::string failure = view::loadFonts();
    if (failure.empty()) failure = view::prepareImages();
    // Every test needs them; a machine that cannot make them stops here, saying why.
    if (!failure.empty()) {
      std::fprintf(stderr, "freshProgram: %s\n", failure.c_str());
      std::abort();
    }
  }
  headless::reset();
}

}  // namespace testing_support
