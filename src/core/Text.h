#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Helpers for UTF-8 text. None depends on the locale.
namespace tov::text
{
enum class Empty
{
    Keep,
    Skip
};

std::vector<std::string> Split(std::string_view text, char separator, Empty empty = Empty::Keep);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view piece);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
std::string WithoutAccents(std::string_view text);
// With each compatibility variant of a character (wide, bold, circled...) as the character itself.
std::string Compatible(std::string_view text);
// In lower case as text is compared without case, where one letter may become two ("ß" becomes "ss").
std::string CaseFolded(std::string_view text);
bool IsLetterOrDigit(char32_t character);
bool IsValidUtf8(std::string_view text);
// A byte that is no UTF-8 becomes the replacement character.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);
// In characters, not bytes.
std::size_t Length(std::string_view text);

// The whole text must be the number; spaces around it and a sign are allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

// 12345 as "12 345".
std::string GroupDigits(std::int64_t number, std::string_view separator = " ");

// Fills the "{0}", "{1}"... of a text that comes from data. Anything else in braces stays as it is.
std::string Fill(std::string_view pattern, std::span<const std::string> arguments);
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args)
{
    return Fill(pattern, std::vector<std::string>{fmt::to_string(args)...});
}
} // namespace tov::text
