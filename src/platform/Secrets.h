#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tov::platform
{

// Hexadecimal digits for `byteCount` bytes that nobody can guess.
std::string RandomHex(size_t byteCount);
// The 32 raw bytes of the digest.
std::string Sha256(std::string_view bytes);
// The address-safe form of Base64, without padding.
std::string ToBase64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text);

} // namespace tov::platform
