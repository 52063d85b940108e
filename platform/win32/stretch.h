// The Screen scaled smoothly to the client size, kept between presents so that only the part a
// change of the Screen touches is scaled again.
#pragma once

#include <windows.h>

#include "platform/common/backend.h"

namespace platform::win32 {

// Makes the scaled picture the client's size; a new size scales the whole Screen at the next
// update. False when the picture cannot be made.
bool stretchTo(int width, int height);

// Scales the Screen's rectangle into the picture (the whole Screen after a new size); gives the
// client rectangle that changed.
RECT updateStretch(const backend::Rect& changed);

// The picture, selected into a memory device context, to copy from.
HDC stretchedPicture();

void releaseStretch();

}  // namespace platform::win32
