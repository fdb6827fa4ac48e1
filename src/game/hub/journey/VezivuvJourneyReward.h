#pragma once

#include "engine/scene/Component.h"
#include "game/hub/journey/VezivuvJourney.h"

namespace tov
{
class Image;
class Label;

// What a rank is paid at the end of a journey.
struct RewardByRank
{
    // The entry of content/tuning/journey.json for a rank: one each for the first six, one up to 20, one for the rest.
    static int TierOf(int rank);
    static RewardByRank Of(int rank);

    int TicketCount = 0;
    int SeedCount = 0;
    int OrbeCommuneCount = 0;
    int OrbeRareCount = 0;
};

// One row of the journey's ranking: a participant and their reward, which the player can claim after the end.
class VezivuvJourneyReward : public Component
{
public:
    // Its template.
    static void Build(Object& object);

    void Populate(const VezivuvJourneyParticipant& participant, int rank, bool isOver);
    void Claim();

private:
    Ref<Image> _bannerImg;
    Ref<Image> _starRank;
    Ref<Label> _rankText;
    Ref<Label> _pseudoText;
    Ref<Object> _rewardIcons;
    // Tickets, seeds, common orbs and rare orbs.
    std::array<Ref<Label>, 4> _amountTexts;
    Ref<Object> _claimBtn;
    RewardByRank _reward;
};
} // namespace tov
