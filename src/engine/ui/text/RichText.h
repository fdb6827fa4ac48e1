#pragma once

#include "core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tov
{
// A stretch of text in one style, or one inline picture.
struct TextSpan
{
    // Byte offsets in the source. A picture covers its tag.
    size_t begin = 0;
    size_t end = 0;
    std::optional<Color> color;
    float scale = 1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool lineBreak = false;
    std::string link;
    std::string sprite;
};

// Splits a text at its tags: <b>, <i>, <u>, <color=#RRGGBB[AA]> or <color=red>, <size=48> or <size=150%>, <link=id>,
// each with its closing tag, and <sprite=ui/seed> and <br>. Values may be quoted. Anything else stays as it is written.
std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize);

// The text as it reads, without its tags.
std::string StripTags(std::string_view text);

// Makes a text safe to put inside a rich one: whatever it holds shows as it is written.
std::string EscapeTags(std::string_view text);
} // namespace tov
