#pragma once

#include "backend/client/Reference.h"
#include "backend/common/User.h"
#include "core/PerRun.h"
#include "game/services/Singleton.h"

#include <map>

namespace tov
{
using backend::Snapshot;

// The roots below which the game names places in the database.
enum class DatabaseNode
{
    Root,
    Environment,
    Player,
    Matchmaker,
    Communaute,
    Test,
    Challenges,
    Data,
    Feedbacks,
    UDID,
    Language,
};

// The game's gateway to the database. Listeners, queries and push keys are made on the references that Child yields.
//
// A rejected node, path or key is logged; a read then yields a snapshot that does not exist, and a write fails. What
// the backend refuses is not logged here: it fails the task, for the caller to handle.
class CloudDatabase : public Current<CloudDatabase>
{
public:
    static inline const std::string EnvironmentDBPath = "QVY_prod";
    // The game data's version and environment, below Data.
    static constexpr const char* AppDataVersion = "1_7_3";
    static constexpr const char* AppDataEnv = "Prod";

    // The player whom the backend has signed in, if any.
    static inline PerRun<std::optional<backend::User>> SignedInUser;
    // Empty until a player is signed in.
    static std::string PlayerKeyId() { return *SignedInUser ? (*SignedInUser)->id : std::string(); }

    // Waits until the backend has answered once.
    Task<> Initialize();

    // Empty for a node that names no place. The player's node needs a signed-in player.
    static backend::Reference GetDBFromDBNode(DatabaseNode node);
    static backend::Reference Child(DatabaseNode node, std::string_view path);
    static backend::Reference Child(const backend::Reference& origin, std::string_view path);
    // Everything the game reads and never writes: the catalogue, the levels, the texts and the versions.
    static backend::Reference GameData() { return Child(DatabaseNode::Environment, "Data"); }
    static backend::Reference Certificates() { return Child(DatabaseNode::Environment, "Certificats"); }

    static Task<Snapshot> GetValueAsync(DatabaseNode node, std::string_view path);
    static Task<Snapshot> GetValueAsync(const backend::Reference& origin, std::string_view path);
    static Task<Snapshot> GetValueAsync(const backend::Reference& reference);

    // Null deletes the node.
    static Task<> SetValueAsync(DatabaseNode node, std::string_view path, Value value);
    static Task<> SetValueAsync(const backend::Reference& reference, Value value);

    // Each key is a path. One bad key, or none at all, and nothing is written.
    static Task<> UpdateChildrenAsync(DatabaseNode node, std::string_view path, Value::Map children);
    static Task<> UpdateChildrenAsync(const backend::Reference& reference, Value::Map children);

    // Adds to an integer atomically, and yields the sum.
    static Task<int> TransactionAsync(DatabaseNode node, std::string_view path, int delta);
    static Task<int> TransactionAsync(const backend::Reference& reference, int delta);

    // Reads the node once, and answers every read at or below it from that one answer until ForgetReadAhead, so that
    // a flow that reads many of its places one after another waits once instead of once each. Only for what the game
    // never writes: the game data and the certificates. Reading the same node ahead again changes nothing.
    void ReadAhead(const backend::Reference& reference);
    void ForgetReadAhead();

private:
    void OnCreate() override { BecomeInstance(); }
    std::optional<Task<Snapshot>> FromReadAhead(const backend::Reference& reference) const;

    // By path, without a leading "/".
    std::map<std::string, Task<Snapshot>> _readAhead;
};

// Paths in the backend's file storage.
namespace StorageSprites
{
inline std::string GetSpritesReference(std::string_view fileName)
{
    return "SpritesMessages/" + std::string(fileName);
}
} // namespace StorageSprites
} // namespace tov
