// UTF-8 text as Windows takes it, converted at the boundary.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// UTF-16; a malformed sequence becomes U+FFFD.
std::wstring wide(std::string_view text);

}  // namespace platform::win32
