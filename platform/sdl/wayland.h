// What the desktop back end asks a Wayland compositor before SDL meets it.
#pragma once

namespace platform::sdl::wayland {

// Whether SDL is to run on a Wayland compositor that offers no seat (no
// keyboard, no pointer), as headless compositors do. SDL cannot start on such
// a compositor: it takes the seat's pointer for granted and crashes.
bool compositorWithoutSeat();

}  // namespace platform::sdl::wayland
