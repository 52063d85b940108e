// The state of a program about to run on the headless back end, for tests, fuzzing and benchmarks.
#pragma once

namespace testing_support {

// Resets the headless back end, the game tables and the input state; fills the Palette; loads the
// fonts and images when they are not loaded (a whole program run releases them at its end). The
// back end is reset once more at the end, so the loading leaves no records and no time behind.
void freshProgram();

}  // namespace testing_support
