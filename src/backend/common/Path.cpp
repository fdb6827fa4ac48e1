/*
 * Builds and takes apart paths held as one string in which a "/" closes each key. Text from
 * outside is checked key by key and for depth as it is parsed; the methods that cut or count rely
 * on the closing slashes and check nothing again.
 */
#include "backend/common/Path.h"

#include "backend/client/Error.h"
#include "core/Text.h"

#include <algorithm>

namespace tov::backend
{

namespace
{

void CheckDepth(size_t depth)
{
    if (depth > Path::MaxDepth)
        throw Error(ErrorCode::Invalid, "A path may be at most 32 keys deep.");
}

} // namespace

bool Path::IsValidKey(std::string_view key)
{
    // The parameter is unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count as
    // control characters.
    const auto isForbidden = [](unsigned char c) {
        return c < ' ' || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' || c == '/';
    };
    return !key.empty() && key.size() <= MaxKeyBytes && std::ranges::none_of(key, isForbidden) &&
           text::IsValidUtf8(key);
}

void Path::CheckKey(std::string_view key)
{
    if (!IsValidKey(key))
        throw Error(ErrorCode::Invalid, "A key must be 1 to 256 bytes of text without . # $ [ ] or /.");
}

Path Path::Parse(std::string_view text)
{
    std::string joined;
    size_t depth = 0;
    while (!text.empty())
    {
        const std::string_view key = text.substr(0, text.find('/'));
        text.remove_prefix(std::min(text.size(), key.size() + 1));
        // Extra slashes leave empty pieces: "/a//b" becomes "a/b/".
        if (key.empty())
            continue;
        CheckKey(key);
        CheckDepth(++depth);
        joined.append(key).push_back('/');
    }
    return Path(std::move(joined));
}

Path Path::System()
{
    // Built directly, since CheckKey would refuse the ".".
    return Path(".system/");
}

Path Path::operator/(std::string_view key) const
{
    CheckKey(key);
    CheckDepth(Depth() + 1);
    std::string text;
    text.reserve(_text.size() + key.size() + 1);
    text.append(_text).append(key).push_back('/');
    return Path(std::move(text));
}

Path Path::operator/(const Path& below) const
{
    CheckDepth(Depth() + below.Depth());
    // "a/" and "b/c/" join to "a/b/c/" with no separator to add.
    return Path(_text + below._text);
}

size_t Path::Depth() const
{
    return static_cast<size_t>(std::ranges::count(_text, '/'));
}

std::vector<std::string_view> Path::Keys() const
{
    std::vector<std::string_view> keys;
    keys.reserve(Depth());
    // The step uses the key that the body has just added. The views point into _text, so they must
    // not outlive this path.
    for (std::string_view rest = _text; !rest.empty(); rest.remove_prefix(keys.back().size() + 1))
        keys.push_back(rest.substr(0, rest.find('/')));
    return keys;
}

std::string_view Path::Key() const
{
    if (IsRoot())
        return {};
    // Without its closing slash, "a/b" is cut after the slash before "b". For "a" rfind finds
    // nothing, and npos + 1 wraps to 0, which takes it whole.
    const std::string_view keys(_text.data(), _text.size() - 1);
    return keys.substr(keys.rfind('/') + 1);
}

Path Path::Parent() const
{
    return IsRoot() ? Path() : Path(_text.substr(0, _text.size() - Key().size() - 1));
}

Path Path::Prefix(size_t depth) const
{
    size_t length = 0;
    // For "a/b/c/" and a depth of 2, length goes from 0 to 2 to 4, which leaves "a/b/". A depth
    // beyond the path's own gives the whole path.
    for (; depth > 0 && length < _text.size(); --depth)
        length = _text.find('/', length) + 1;
    return Path(_text.substr(0, length));
}

} // namespace tov::backend
