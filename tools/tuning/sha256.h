#pragma once
// SHA-256 (FIPS 180-4) of bytes in memory, as the lowercase hexadecimal text
// that sha256sum prints. For the manifests of the data folders: a few megabytes
// a folder, so one call over the whole file is enough.
#include <string>
#include <string_view>

namespace ladoris::tuning {

// 64 lowercase hex digits; "" gives "e3b0c442...b855".
std::string sha256Hex(std::string_view bytes);

}  // namespace ladoris::tuning
