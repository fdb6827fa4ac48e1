/*
 * Splits, maps, normalizes, parses and fills UTF-8 text. Case mapping and length go through
 * Decode, which turns bytes into code points and accepts broken input, while the normalizing
 * functions hand the bytes to utf8proc and fall back when it refuses them. The parsers share one
 * template that trims, reads and then insists that nothing is left over. No state is kept between
 * calls, and results are returned as new values.
 */
#include "core/Text.h"

#include <utf8proc.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace tov::text
{
namespace
{
const utf8proc_uint8_t* Bytes(std::string_view text)
{
    return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

// Maps one code point to one code point, so the count never changes: "ß" cannot become "ss" here
// as it does in CaseFolded. Broken bytes come back as the replacement character.
std::string MapCharacters(std::string_view text, utf8proc_int32_t (*map)(utf8proc_int32_t))
{
    std::u32string characters = Decode(text);
    for (char32_t& character : characters)
        character = static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(character)));
    return Encode(characters);
}

// The text composed again after `options`, or nothing for text that is not UTF-8.
std::optional<std::string> Normalized(std::string_view text, int options)
{
    utf8proc_uint8_t* mapped = nullptr;
    const auto size = utf8proc_map(Bytes(text), std::ssize(text), &mapped,
                                   static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | options));
    // utf8proc allocates the result with malloc, so it must go back through free; this holder does
    // so on both returns, and a null pointer is harmless.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> held(mapped, std::free);
    if (size < 0)
        return std::nullopt;
    return std::string(mapped, mapped + size);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text)
{
    const std::string trimmed = Trim(text);
    // from_chars reads a minus but refuses a plus, so one leading plus is stepped over. "+-5"
    // keeps its plus and therefore fails instead of reading as -5.
    const char* begin = trimmed.data() + (trimmed.starts_with('+') && !trimmed.starts_with("+-"));
    const char* end = trimmed.data() + trimmed.size();
    Number number{};
    const auto [stop, error] = std::from_chars(begin, end, number);
    // Stopping early means trailing characters, so "12a" gives nothing, as do empty text and a
    // number out of range.
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}
} // namespace

std::vector<std::string> Split(std::string_view text, char separator, Empty empty)
{
    std::vector<std::string> pieces;
    // The start may equal the size, which gives the empty piece after a final separator: "a," is
    // "a" and "" under Keep. Empty text likewise gives one empty piece, or none under Skip.
    for (std::size_t start = 0; start <= text.size();)
    {
        // A missing separator gives npos; the cap makes the rest of the text the last piece and
        // keeps end + 1 from wrapping to 0.
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start || empty == Empty::Keep)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator)
{
    return fmt::to_string(fmt::join(pieces, separator));
}

std::string Trim(std::string_view text)
{
    constexpr std::string_view Spaces = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Spaces);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(Spaces) - first + 1));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // The search goes on behind each match, so inserted text is not searched again: "aaa" with
    // "aa" replaced by "b" gives "ba". An empty `from` would match at 0 forever, hence the first
    // test.
    while (!from.empty() && Contains(text, from))
    {
        const std::size_t at = text.find(from);
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

bool Contains(std::string_view text, std::string_view piece)
{
    return text.find(piece) != std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right)
{
    return ToLower(left) == ToLower(right);
}

std::string ToUpper(std::string_view text)
{
    return MapCharacters(text, utf8proc_toupper);
}

std::string ToLower(std::string_view text)
{
    return MapCharacters(text, utf8proc_tolower);
}

std::string WithoutAccents(std::string_view text)
{
    std::optional<std::string> stripped = Normalized(text, UTF8PROC_STRIPMARK);
    return stripped ? std::move(*stripped) : std::string(text);
}

std::string Compatible(std::string_view text)
{
    std::optional<std::string> compatible = Normalized(text, UTF8PROC_COMPAT);
    return compatible ? std::move(*compatible) : std::string(text);
}

std::string CaseFolded(std::string_view text)
{
    std::optional<std::string> folded = Normalized(text, UTF8PROC_CASEFOLD);
    // Folding fails on text that is not UTF-8; lower case still gives a usable form, with the
    // broken bytes replaced.
    return folded ? std::move(*folded) : ToLower(text);
}

bool IsLetterOrDigit(char32_t character)
{
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(character));
    // The range works because utf8proc numbers its five letter categories in a row, from LU to LO.
    // Of the numerals only decimal digits count, and combining marks do not.
    return (category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO) || category == UTF8PROC_CATEGORY_ND;
}

bool IsValidUtf8(std::string_view text)
{
    while (!text.empty())
    {
        utf8proc_int32_t character = 0;
        const auto size = utf8proc_iterate(Bytes(text), std::ssize(text), &character);
        if (size <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(size));
    }
    return true;
}

std::u32string Decode(std::string_view text)
{
    std::u32string characters;
    while (!text.empty())
    {
        utf8proc_int32_t character = 0;
        const auto size = utf8proc_iterate(Bytes(text), std::ssize(text), &character);
        characters += size > 0 ? static_cast<char32_t>(character) : U'\uFFFD';
        // Stepping over a single byte after an error guarantees progress and picks up again at the
        // next readable character.
        text.remove_prefix(size > 0 ? static_cast<std::size_t>(size) : 1);
    }
    return characters;
}

std::string Encode(std::u32string_view characters)
{
    std::string text;
    for (const char32_t character : characters)
    {
        // Four bytes is the longest UTF-8 form. A value beyond Unicode encodes to zero bytes and
        // so adds nothing.
        utf8proc_uint8_t bytes[4];
        text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
    }
    return text;
}

std::size_t Length(std::string_view text)
{
    return Decode(text).size();
}

std::optional<int> ParseInt(std::string_view text)
{
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text)
{
    return ParseNumber<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    const auto number = ParseNumber<double>(text);
    // from_chars also accepts "inf" and "nan", which are turned away here.
    return number && std::isfinite(*number) ? number : std::nullopt;
}

std::optional<bool> ParseBool(std::string_view text)
{
    const std::string word = ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

std::string GroupDigits(std::int64_t number, std::string_view separator)
{
    std::string digits = std::to_string(number);
    const std::ptrdiff_t firstDigit = number < 0 ? 1 : 0;
    // Works from the right, so earlier positions stay valid after an insertion. For "-123456" a
    // separator goes in at 4, giving "-123 456"; the next position, 1, is the first digit, so none
    // follows the minus.
    for (std::ptrdiff_t at = std::ssize(digits) - 3; at > firstDigit; at -= 3)
        digits.insert(static_cast<std::size_t>(at), separator);
    return digits;
}

std::string Fill(std::string_view pattern, std::span<const std::string> arguments)
{
    std::string result;
    for (std::size_t at = 0; at < pattern.size(); ++at)
    {
        const bool isSlot = pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}';
        // A character below '0' gives a negative difference that wraps to a huge index, so it
        // fails the next test and the brace is copied as it is. Only one character fits between
        // the braces, so "{10}" is no slot.
        const std::size_t index = isSlot ? static_cast<std::size_t>(pattern[at + 1] - '0') : arguments.size();
        if (index < arguments.size())
        {
            // Arguments go straight to the result, so braces inside them are not filled in turn.
            result += arguments[index];
            at += 2;
        }
        else
            result += pattern[at];
    }
    return result;
}
} // namespace tov::text
