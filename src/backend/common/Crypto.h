#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tov::backend
{

// Unpredictable bytes and numbers from the system.
std::string SecretBytes(size_t count);
uint64_t SecretNumber();

// The URL-safe alphabet, without padding.
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

// A 256-bit hash as text that is fit for a database key.
std::string Digest(std::string_view bytes);

inline constexpr size_t SigningKeyBytes = 32;
std::string Sign(std::string_view message, std::string_view key);
bool IsSignedBy(std::string_view message, std::string_view signature, std::string_view key);

// Argon2id with 19 MiB and 2 passes, or next to nothing when `cheap`. Both take tens of milliseconds.
std::string HashPassword(std::string_view password, bool cheap);
bool MatchesPassword(std::string_view password, const std::string& hash);

} // namespace tov::backend
