#pragma once
// Windows-1251, the code page of the fingering files and of the user interface
// texts they are compared with. Conversion happens at the boundary between the
// byte-oriented logic and the Unicode UI.
#include <string>
#include <string_view>

namespace ladoris {

// Bytes in Windows-1251 to UTF-8. Never fails: the one byte the code page leaves
// undefined (0x98) becomes U+0098, so the round trip back is lossless.
std::string cp1251ToUtf8(std::string_view bytes);

// UTF-8 to Windows-1251. A character the code page cannot hold, or a malformed
// UTF-8 sequence, becomes '?'.
std::string utf8ToCp1251(std::string_view utf8);

}  // namespace ladoris
