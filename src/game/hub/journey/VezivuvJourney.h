#pragma once

#include "core/Value.h"

#include <deque>
#include <set>

namespace tov
{
// One player's progress in a journey.
struct VezivuvJourneyParticipant
{
    static constexpr int FlagsPerStep = 3;

    static VezivuvJourneyParticipant Read(std::string id, const Value& record);
    // A stored count that would fill the point counts as none.
    int FlagsOnNextPoint() const { return Flags > 0 && Flags < FlagsPerStep ? Flags : 0; }

    std::string Id;
    std::string Pseudo;
    int Flags = 0;
    // The last step reached, from 0.
    int CurrentStep = 0;
    int Avatar = 0;
    // The steps whose chests have been opened.
    std::set<int> UsedCheckPoints;
    bool IsPlayer = false;
};

// Names a journey, as "<iteration>_<group>".
struct JourneyId
{
    // Nothing unless the text is two keys of the database, joined by one underscore.
    static std::optional<JourneyId> Parse(std::string_view text);
    std::string Text() const { return iteration + "_" + group; }

    std::string iteration;
    std::string group;
};

// A timed race between a group of players, who advance by the flags that they win.
class VezivuvJourney
{
public:
    using Participant = VezivuvJourneyParticipant;
    // In Unix seconds.
    struct JourneyDateStruct
    {
        std::int64_t Start = 0;
        std::int64_t End = 0;
    };
    struct Standing
    {
        const Participant* participant;
        int rank;
    };

    // Null when the player is not among the participants, so that every journey has the player.
    static std::shared_ptr<VezivuvJourney> Read(JourneyId id, const Value& participants, const Value& date,
                                                const std::string& playerId);

    Participant& GetMyParticipant();
    // Null for a stranger.
    Participant* GetParticipantDataByUserId(std::string_view id);
    // Null, and nothing added, when there is one with that id.
    Participant* AddParticipant(std::string id, const Value& record);

    // Equal steps share a rank, and the next one is skipped: 1, 2, 2, 4.
    int GetParticipantRank(const Participant& participant) const;
    int GetCurrentPlayersRank() { return GetParticipantRank(GetMyParticipant()); }
    // From the best down.
    std::vector<Standing> GetLeaderboard() const;

    // By the server's clock; negative after the end.
    std::int64_t MillisecondsLeft() const;
    bool JourneyIsOver() const { return MillisecondsLeft() <= 0; }

    JourneyId Id;
    JourneyDateStruct JourneyDate;
    // Adding one moves none of the others.
    std::deque<Participant> Participants;
    bool IsRankRewardClaimed = false;
};
} // namespace tov
