// The entry point of the game executable.
#include <new>

#include "flow/game_loop.h"
#include "platform/platform.h"

// Running out of memory (decoding the pictures needs the most) ends the program
// like a failed start-up check: reported, everything made released, exit code 0.
int main() {
  try {
    return flow::runProgram();
  } catch (const std::bad_alloc&) {
    platform::showError("Fehler", "Nicht genug Speicher");
    flow::closePlatform();
    return 0;
  }
}
