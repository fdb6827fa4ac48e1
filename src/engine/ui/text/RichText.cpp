/*
 * Turns tagged text into a list of styled spans that point back into the source by byte offset.
 * Parser walks from one '<' to the next, checks each candidate with IsKnown, and emits the plain
 * text before a known tag before applying it. Open tags stay in a list, from which AddSpan works
 * out the style of each new span. StripTags builds on the same spans, so both agree on what counts
 * as a tag.
 */
#include "engine/ui/text/RichText.h"

#include "core/Text.h"

#include <algorithm>
#include <charconv>

namespace tov
{
namespace
{
constexpr float MinScale = 0.1f;
constexpr float MaxScale = 8;

// Both views point into the source text, which must outlive the parser.
struct Tag
{
    std::string_view name;
    std::string_view value;
};

Tag SplitTag(std::string_view inside)
{
    const size_t equals = inside.find('=');
    if (equals == std::string_view::npos)
        return {inside, {}};
    std::string_view value = inside.substr(equals + 1);
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return {inside.substr(0, equals), value};
}

std::optional<Color> ParseColor(std::string_view value)
{
    static constexpr std::pair<std::string_view, std::string_view> Names[] = {
        {"white", "#ffffff"}, {"black", "#000000"},     {"red", "#f2594b"},    {"green", "#3f9a45"},
        {"lime", "#6fc44f"},  {"blue", "#4a90c9"},      {"yellow", "#ffc53d"}, {"orange", "#f58634"},
        {"grey", "#808080"},  {"lightblue", "#5cc8f2"}, {"purple", "#a98be8"}};
    for (const auto& [name, hex] : Names)
    {
        if (value == name)
            value = hex;
    }
    // The '#' may be left out: "ff0000" is read as "#ff0000".
    return Color::Parse(value.starts_with('#') ? std::string(value) : '#' + std::string(value));
}

// Gives a factor of the base size: with a base of 24, "48" gives 2, and "150%" gives 1.5 with any
// base.
std::optional<float> ParseScale(std::string_view value, float baseSize)
{
    const bool percent = value.ends_with('%');
    if (percent)
        value.remove_suffix(1);
    // It must start at zero: from_chars leaves it alone for an empty or overflowing number, and
    // the test below then refuses it.
    int number = 0;
    const char* end = value.data() + value.size();
    // The whole value must be one integer, so "1.5" and "12px" are refused.
    if (std::from_chars(value.data(), end, number).ptr != end || number <= 0)
        return std::nullopt;
    return std::clamp(static_cast<float>(number) / (percent ? 100 : baseSize), MinScale, MaxScale);
}

// Reads a text from left to right, keeping the tags that are open.
class Parser
{
public:
    Parser(std::string_view text, float baseSize) : _text(text), _baseSize(baseSize) {}

    std::vector<TextSpan> Run()
    {
        size_t plainFrom = 0;
        for (size_t open = _text.find('<'); open != std::string_view::npos; open = _text.find('<', open + 1))
        {
            const size_t close = _text.find_first_of("<>", open + 1);
            // In "a < b <i>", the first '<' meets another before any '>', so it stays plain text.
            if (close == std::string_view::npos || _text[close] == '<')
                continue;
            const Tag tag = SplitTag(_text.substr(open + 1, close - open - 1));
            // `plainFrom` stays put, so an unknown tag becomes part of the text around it.
            if (!IsKnown(tag))
                continue;
            // This comes before Apply, because the text before a tag must not take the tag's
            // style.
            AddText(plainFrom, open);
            Apply(tag, open, close + 1);
            plainFrom = close + 1;
        }
        AddText(plainFrom, _text.size());
        return std::move(_spans);
    }

private:
    // Values are checked here, which is why AddSpan can use the result of ParseScale without a
    // test.
    bool IsKnown(const Tag& tag) const
    {
        if (tag.name == "color")
            return ParseColor(tag.value).has_value();
        if (tag.name == "size")
            return ParseScale(tag.value, _baseSize).has_value();
        if (tag.name == "link" || tag.name == "sprite")
            return !tag.value.empty();
        static constexpr std::string_view Bare[] = {"b",  "i",  "u",      "br",    "lt",   "/b",
                                                    "/i", "/u", "/color", "/size", "/link"};
        return tag.value.empty() && std::ranges::find(Bare, tag.name) != std::end(Bare);
    }

    void Apply(const Tag& tag, size_t begin, size_t end)
    {
        // The span covers the '<' of the tag itself, so the letter comes from the source like any
        // other.
        if (tag.name == "lt")
            AddText(begin, begin + 1);
        else if (tag.name == "br")
            AddSpan(begin, end).lineBreak = true;
        else if (tag.name == "sprite")
            AddSpan(begin, end).sprite = tag.value;
        else if (tag.name.starts_with('/'))
            Close(tag.name.substr(1));
        else
            _open.push_back(tag);
    }

    // Closes the latest open tag of that name, even if others were opened after it: "<b><i></b>"
    // leaves the italics on. Without a match, nothing happens.
    void Close(std::string_view name)
    {
        const auto last = std::ranges::find(_open.rbegin(), _open.rend(), name, &Tag::name);
        // A reverse iterator's base is one element further on, hence the step before converting.
        if (last != _open.rend())
            _open.erase(std::next(last).base());
    }

    void AddText(size_t begin, size_t end)
    {
        if (begin < end)
            AddSpan(begin, end);
    }

    TextSpan& AddSpan(size_t begin, size_t end)
    {
        TextSpan& span = _spans.emplace_back();
        span.begin = begin;
        span.end = end;
        // The oldest tag comes first, so the innermost value wins. Sizes replace each other: 50%
        // inside 200% gives 0.5, not 1.
        for (const Tag& tag : _open)
        {
            span.bold |= tag.name == "b";
            span.italic |= tag.name == "i";
            span.underline |= tag.name == "u";
            if (tag.name == "color")
                span.color = ParseColor(tag.value);
            else if (tag.name == "size")
                span.scale = *ParseScale(tag.value, _baseSize);
            else if (tag.name == "link")
                span.link = tag.value;
        }
        return span;
    }

    std::string_view _text;
    float _baseSize;
    std::vector<Tag> _open;
    std::vector<TextSpan> _spans;
};
} // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize)
{
    return Parser(text, baseSize).Run();
}

std::string StripTags(std::string_view text)
{
    std::string plain;
    // The base size does not affect which tags are valid, so any positive one would do.
    for (const TextSpan& span : ParseRichText(text, 1))
    {
        if (span.lineBreak)
            plain += '\n';
        else if (span.sprite.empty())
            plain += text.substr(span.begin, span.end - span.begin);
    }
    return plain;
}

std::string EscapeTags(std::string_view text)
{
    // Every tag starts with '<', so replacing that is enough: "<b>" becomes "<lt>b>", which reads
    // as "<b>" again.
    return text::Replace(text, "<", "<lt>");
}
} // namespace tov
