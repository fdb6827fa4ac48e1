/*
 * Looks up an environment's settings and the public face of its players in the transaction at
 * every call, keeping no copy. A required setting that is absent throws, whereas a player's
 * unusable name or avatar gives way to a default. FillMissing stands apart: it only appends to a
 * batch that its caller writes.
 */
#include "backend/service/Environment.h"

#include "backend/service/Names.h"

#include <algorithm>

namespace tov::backend
{

Value Environment::Setting(std::string_view path) const
{
    Value value = _world.Read(Settings() / Path::Parse(path));
    if (value.IsNull())
        throw Error(ErrorCode::Unavailable, "The game data has no Backend/" + std::string(path) + ".");
    return value;
}

int64_t Environment::PositiveSetting(std::string_view path) const
{
    const int64_t number = Setting(path).AsInt64();
    // Zero is refused as well, and so is a number that would not fit a signed 32-bit integer.
    if (number <= 0 || number > INT32_MAX)
        throw Error(ErrorCode::Unavailable, "The game data's Backend/" + std::string(path) + " must be positive.");
    return number;
}

std::vector<std::string> Environment::List(std::string_view path) const
{
    const Value list = _world.Read(Settings() / Path::Parse(path));
    std::vector<std::string> texts;
    for (const auto& [index, text] : list.Children())
        texts.push_back(text.AsText());
    return texts;
}

bool Environment::Lists(std::string_view path, std::string_view text) const
{
    const std::vector<std::string> texts = List(path);
    return std::ranges::find(texts, text) != texts.end();
}

std::string Environment::NameOf(std::string_view uid) const
{
    const Value name = _world.Read(Player(uid) / "name");
    // The stored name is judged at each read, so one that NameFault objects to is never shown to
    // others.
    const bool usable = name.IsText() && !NameFault(*this, name.AsText());
    return usable ? name.AsText() : _world.Read(Settings() / "Names" / "Default").AsText();
}

int64_t Environment::AvatarOf(std::string_view uid) const
{
    const Value avatar = _world.Read(Player(uid) / "avatarIndex");
    return avatar.IsInteger() ? std::clamp<int64_t>(avatar.AsInt64(), 0, INT32_MAX) : 0;
}

// With {a: 1} present and {a: 2, b: 3} wanted, the one change sets b to 3. A present value that is
// not a map stays, even where a map is wanted.
void FillMissing(Changes& changes, const Path& path, const Value& present, const Value& wanted)
{
    if (present.IsNull())
    {
        if (!wanted.IsNull())
            changes.push_back({path, wanted});
    }
    else if (present.IsMap())
    {
        for (const auto& [key, child] : wanted.Children())
            FillMissing(changes, path / key, present[key], child);
    }
}

} // namespace tov::backend
