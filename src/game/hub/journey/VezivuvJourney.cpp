/*
 * Turns database records into a journey and answers questions about its standings and its time.
 * JourneyId::Parse checks the stored text, Read builds the participants and marks the player's
 * own, and the rank methods compare CurrentStep afresh on each call, so they need no update when a
 * step changes.
 */
#include "game/hub/journey/VezivuvJourney.h"

#include "game/app/data/ClockManager.h"

namespace tov
{
namespace
{
// The character is taken as unsigned, so bytes from 0x80 up, as in UTF-8 text, are not mistaken
// for negative control characters.
bool IsKey(std::string_view key)
{
    const auto isControl = [](unsigned char character) { return character < ' ' || character == 0x7f; };
    return !key.empty() && key.find_first_of(".#$[]/") == std::string_view::npos &&
           std::ranges::none_of(key, isControl);
}
} // namespace

VezivuvJourneyParticipant VezivuvJourneyParticipant::Read(std::string id, const Value& record)
{
    VezivuvJourneyParticipant participant;
    participant.Id = std::move(id);
    participant.Pseudo = record["pseudo"].AsText();
    participant.Flags = record["flags"].AsInt();
    participant.CurrentStep = record["currentStep"].AsInt();
    participant.Avatar = record["avatar"].AsInt();
    for (const auto& [key, used] : record["usedCheckPoints"].Children())
        if (const std::optional<int> step = text::ParseInt(key))
            participant.UsedCheckPoints.insert(*step);
    return participant;
}

// "12_abc" gives iteration "12" and group "abc"; "12_a_b" has three parts and gives nothing.
std::optional<JourneyId> JourneyId::Parse(std::string_view text)
{
    const std::vector<std::string> keys = text::Split(text, '_');
    if (keys.size() != 2 || !std::ranges::all_of(keys, IsKey))
        return std::nullopt;
    return JourneyId{keys[0], keys[1]};
}

std::shared_ptr<VezivuvJourney> VezivuvJourney::Read(JourneyId id, const Value& participants, const Value& date,
                                                     const std::string& playerId)
{
    if (!participants.Has(playerId))
        return nullptr;
    const auto journey = std::make_shared<VezivuvJourney>();
    journey->Id = std::move(id);
    journey->JourneyDate = {date["start"].AsInt64(), date["end"].AsInt64()};
    for (const auto& [userId, record] : participants.Children())
        journey->AddParticipant(userId, record)->IsPlayer = userId == playerId;
    return journey;
}

// Relies on Read, which refuses a journey without the player: the search result is used without a
// check.
VezivuvJourneyParticipant& VezivuvJourney::GetMyParticipant()
{
    return *std::ranges::find_if(Participants, &Participant::IsPlayer);
}

VezivuvJourneyParticipant* VezivuvJourney::GetParticipantDataByUserId(std::string_view id)
{
    const auto participant = std::ranges::find(Participants, id, &Participant::Id);
    return participant == Participants.end() ? nullptr : &*participant;
}

VezivuvJourneyParticipant* VezivuvJourney::AddParticipant(std::string id, const Value& record)
{
    if (GetParticipantDataByUserId(id))
        return nullptr;
    return &Participants.emplace_back(Participant::Read(std::move(id), record));
}

// One more than the number of participants strictly ahead. With steps 9, 7, 7 and 3, both sevens
// have one ahead and get 2, and the last has three ahead and gets 4.
int VezivuvJourney::GetParticipantRank(const Participant& participant) const
{
    const auto isAhead = [&](const Participant& other) { return other.CurrentStep > participant.CurrentStep; };
    return 1 + static_cast<int>(std::ranges::count_if(Participants, isAhead));
}

// The sort is stable, so ties keep the order of Participants. The standings point into that deque
// and must not outlive the journey.
std::vector<VezivuvJourney::Standing> VezivuvJourney::GetLeaderboard() const
{
    std::vector<Standing> standings;
    for (const Participant& participant : Participants)
        standings.push_back({&participant, GetParticipantRank(participant)});
    std::ranges::stable_sort(standings, {}, &Standing::rank);
    return standings;
}

std::int64_t VezivuvJourney::MillisecondsLeft() const
{
    // The end is in seconds and the clock in milliseconds, hence the factor.
    return JourneyDate.End * 1000 - ClockManager::GetUnixTimeWithServerOffset();
}
} // namespace tov
