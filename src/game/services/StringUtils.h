/*
 * Capitalises the first character of a text and strips accents, both by way of the core text
 * functions.
 */
#pragma once

#include "core/Text.h"

namespace tov::StringUtils
{
inline std::string ToUpperFirst(std::string_view words)
{
    // Decoding first keeps an opening letter of several bytes in one piece.
    const std::u32string characters = text::Decode(words);
    if (characters.empty())
        return {};
    return text::ToUpper(text::Encode(characters.substr(0, 1))) + text::Encode(characters.substr(1));
}

inline std::string RemoveDiacritics(std::string_view words)
{
    return text::WithoutAccents(words);
}
} // namespace tov::StringUtils
