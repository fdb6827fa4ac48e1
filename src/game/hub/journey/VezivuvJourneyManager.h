#pragma once

#include "backend/client/Reference.h"
#include "game/hub/journey/VezivuvJourney.h"
#include "game/services/Singleton.h"

namespace tov
{
// Joins, loads and follows the player's journey, and saves the player's progress in it. A journey stays current past
// its end, until its reward is claimed.
class VezivuvJourneyManager : public Singleton<VezivuvJourneyManager>
{
public:
    // Below the player's record: the journey that the player is in, until its reward is claimed.
    static constexpr const char* StoredIdPath = "challenge/id";

    // Null when none could be joined.
    std::shared_ptr<VezivuvJourney> CurrentJourney() const { return _currentJourney; }

    // Loads the player's journey, or joins one.
    Task<> CheckJourney();
    // Drops the pending flags. When the backend gives no journey, this logs an error and leaves none current.
    Task<> JoinNewJourney();
    // Forgets the journey, here and in the player's record.
    Task<> JourneyEnded();

    // Changes the player's participant at once. "flags" holds only those on the next point: flags that are won stay
    // pending in the hub until they are handed out.
    Task<> SaveFlagsAndStep(int additionalFlags, int additionalStep);
    // Counts the checkpoint used here, and yields the path, from the environment's root, of its mark in the player's
    // participant, for the write that pays its chest. Empty without a journey.
    std::string UseCheckPoint(int checkPointId);
    void Unsubscribe();

    // With the records of the whole group, by user id.
    static inline Event<const Value&> OnParticipantUpdated;

private:
    static constexpr int MaxJoins = 3;

    static Task<std::optional<JourneyId>> RequestJourney();
    // False when the player is not in that journey.
    Task<bool> InitializeJourneyWithID(JourneyId id);
    void Subscribe(const JourneyId& id);
    void HandleJourneyChildChanged(const backend::Snapshot& child);
    backend::Reference OwnRecord() const;

    std::shared_ptr<VezivuvJourney> _currentJourney;
    backend::Listener _groupListener;
};

inline std::shared_ptr<VezivuvJourney> CurrentJourney()
{
    return VezivuvJourneyManager::Instance()->CurrentJourney();
}
} // namespace tov
