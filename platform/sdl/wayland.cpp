// A look at the Wayland compositor's globals before SDL starts on it.
#include "platform/sdl/wayland.h"

#include <strings.h>
#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace platform::sdl::wayland {
namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// SDL tries X11 before Wayland unless it is told which to use.
bool sdlTakesWayland() {
  if (set("SDL_VIDEODRIVER")) return strcasecmp(std::getenv("SDL_VIDEODRIVER"), "wayland") == 0;
  return !set("DISPLAY");
}

void global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

void globalRemoved(void*, wl_registry*, uint32_t) {}

}  // namespace

bool compositorWithoutSeat() {
  // Without a runtime directory there is no compositor to ask, and libwayland
  // would complain about it on stderr.
  if (!sdlTakesWayland() || !set("XDG_RUNTIME_DIR")) return false;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  bool seat = false;
  static const wl_registry_listener listener = {global, globalRemoved};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &seat);
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return answered && !seat;
}

}  // namespace platform::sdl::wayland
