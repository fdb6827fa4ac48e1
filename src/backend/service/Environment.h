#pragma once

#include "backend/service/Transaction.h"

namespace tov::backend
{

// The user ids of a room's bots are this and a number.
inline constexpr std::string_view BotPrefix = "qvy_dummy_";

// One environment of the world, such as "QVY_prod": where its nodes are, and what its settings say.
class Environment
{
public:
    Environment(Transaction& world, Path root) : _world(world), _root(std::move(root)) {}

    Transaction& World() const { return _world; }

    const Path& Root() const { return _root; }
    Path Player(std::string_view uid) const { return _root / "Players" / uid; }
    Path DeviceRecord(std::string_view device) const { return _root / "UDID" / device; }
    Path Community() const { return _root / "Communauté"; }
    // What the service notes about this environment for itself.
    Path Notes() const { return Path::System() / "environments" / _root; }

    // The settings are the game data's "Backend" node, which no client may read.
    Path Settings() const { return _root / "Backend"; }
    // Both throw Error when the game data lacks it.
    Value Setting(std::string_view path) const;
    int64_t PositiveSetting(std::string_view path) const;
    // The texts of a setting that is a list.
    std::vector<std::string> List(std::string_view path) const;
    bool Lists(std::string_view path, std::string_view text) const;

    // The name and the character that others see of a player, whatever the player has stored.
    std::string NameOf(std::string_view uid) const;
    int64_t AvatarOf(std::string_view uid) const;

private:
    Transaction& _world;
    Path _root;
};

// Adds the changes that give the node at `path`, now `present`, whatever of `wanted` it lacks.
void FillMissing(Changes& changes, const Path& path, const Value& present, const Value& wanted);

} // namespace tov::backend
