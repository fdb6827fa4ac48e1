/*
 * Installs the text of one JSON file into an environment, and skips the work when the digest noted
 * there matches the text. Parse checks the data and builds a tree from it; Install then gathers
 * removals, new values and the new note into a single batch. Since Parse throws before anything is
 * applied, refused data leaves the world as it was.
 */
#include "backend/service/GameData.h"

#include "backend/common/Crypto.h"
#include "core/Files.h"

#include <set>

namespace tov::backend
{

namespace
{

const std::set<std::string_view> PlayersNodes = {"Players", "UDID", "MatchMaker", "Challenges"};
const std::set<std::string_view> CommunityNodes = {"Communauté", "Communaute"};

// Reads no more of the community than the data names, since its leaderboards are large.
void Seed(Changes& changes, Transaction& world, const Path& path, const Value& wanted)
{
    // A node without children is settled by one read; otherwise only the wanted keys are followed,
    // one level at a time.
    if (!world.HasChildren(path))
        return FillMissing(changes, path, world.Read(path), wanted);
    for (const auto& [key, child] : wanted.Children())
        Seed(changes, world, path / key, child);
}

} // namespace

GameData::GameData(const std::filesystem::path& file) : _file(file)
{
    std::optional<std::string> text = ReadFile(file);
    if (!text)
        throw Error(ErrorCode::Invalid, "The game data " + file.string() + " cannot be read.");
    _text = std::move(*text);
}

Value GameData::Parse() const
{
    try
    {
        const Value data = Value::Parse(_text);
        if (!data.IsMap())
            throw Error(ErrorCode::Invalid, "It must be a JSON object.");
        Value tree;
        for (const auto& [key, value] : data.Children())
        {
            const Path path = Path::Parse(key);
            // The first key decides, so a member named "Players/x/name" is refused just like
            // "Players".
            if (path.IsRoot() || PlayersNodes.contains(path.Keys().front()))
                throw Error(ErrorCode::Invalid, "It may not hold \"" + key + "\".");
            // The depth is one more than the member's own, to count the environment's root above
            // it.
            Place(tree, path, Normalize(value, path.Depth() + 1));
        }
        return tree;
    }
    catch (const std::exception& error)
    {
        throw Error(ErrorCode::Invalid, "The game data " + _file.string() + " cannot be installed. " + error.what());
    }
}

void GameData::Install(const Environment& environment) const
{
    Transaction& world = environment.World();
    const Path note = environment.Notes() / "installed";
    const Value installed = world.Read(note);
    const Value digest = Digest(_text);
    if (installed["digest"] == digest)
        return;

    Changes changes;
    // Removing what the last install noted clears nodes that the new data no longer has. These
    // removals stand ahead of the new values, so that a node in both ends up with its new value.
    for (const auto& [key, present] : installed["nodes"].Children())
        changes.push_back({environment.Root() / key, Value()});
    Value record = Value::Map{{"digest", digest}};
    Value tree = Parse();
    ResolveTimestamps(tree, world.Now());
    for (const auto& [key, value] : tree.Children())
    {
        if (CommunityNodes.contains(key))
        {
            Seed(changes, world, environment.Root() / key, value);
            // Community nodes are left out of the note, or the next install would delete them
            // along with what players have added.
            continue;
        }
        changes.push_back({environment.Root() / key, value});
        record.Edit("nodes").Set(key, true);
    }
    changes.push_back({note, std::move(record)});
    world.Apply(std::move(changes));
}

} // namespace tov::backend
