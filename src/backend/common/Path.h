#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace tov::backend
{

// A checked place in the tree. Its text ends every key with "/" ("a/b/"; the root is ""), so that a node and all below
// it are exactly the texts that start with its own.
class Path
{
public:
    static constexpr size_t MaxDepth = 32;
    static constexpr size_t MaxKeyBytes = 256;

    Path() = default;

    // Accepts leading, trailing and doubled "/". Throws Error for a bad key or too many.
    static Path Parse(std::string_view text);
    // Well-formed UTF-8, neither empty nor over-long, without control characters or any of . # $ [ ] /
    static bool IsValidKey(std::string_view key);
    static void CheckKey(std::string_view key);
    // Where the service keeps its own records. No parsed path can name it.
    static Path System();

    // The reverse of Text, for what the service has stored itself.
    static Path FromText(std::string text) { return Path(std::move(text)); }

    // Goes down exactly one level, whatever `key` holds, or throws Error.
    Path operator/(std::string_view key) const;
    Path operator/(const Path& below) const;

    bool IsRoot() const { return _text.empty(); }
    size_t Depth() const;
    std::vector<std::string_view> Keys() const;
    std::string_view Key() const;
    Path Parent() const;
    // The first `depth` keys.
    Path Prefix(size_t depth) const;

    // Whether `other` is this node or lies below it.
    bool Contains(const Path& other) const { return other._text.starts_with(_text); }
    bool Overlaps(const Path& other) const { return Contains(other) || other.Contains(*this); }
    // The way down from `ancestor`, which must contain this path.
    Path Below(const Path& ancestor) const { return Path(_text.substr(ancestor._text.size())); }

    const std::string& Text() const { return _text; }

    auto operator<=>(const Path&) const = default;

private:
    explicit Path(std::string text) : _text(std::move(text)) {}

    std::string _text;
};

} // namespace tov::backend
