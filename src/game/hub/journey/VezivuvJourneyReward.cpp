/*
 * Looks up what a rank is paid and shows it as a row of the ranking, where the player can claim
 * it. Build lays out the row once per instance, and Populate then fills in the name, medal and
 * amounts and chooses between the reward icons and the claim button. Claim hands the stored
 * amounts to the reward pages together with the mark that leaves the journey. Their callback leads
 * on to the next journey.
 */
#include "game/hub/journey/VezivuvJourneyReward.h"

#include "engine/assets/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/Scenes.h"
#include "game/app/startup/AppManager.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/hub/journey/VezivuvJourneyRewardPopup.h"
#include "game/impacts/missions/Missions_Tracker.h"
#include "game/player/rewards/Missions_Rewards.h"
#include "game/services/Analytics.h"

namespace tov
{
int RewardByRank::TierOf(int rank)
{
    // Ranks 1 to 6 give 0 to 5, 7 to 20 give 6, and 21 onwards 7; a rank of 0 or less is treated
    // as 1. The tuning list therefore needs eight entries, best rank first.
    if (rank <= 6)
        return std::max(rank - 1, 0);
    return rank <= 20 ? 6 : 7;
}

RewardByRank RewardByRank::Of(int rank)
{
    const Value& entry = Assets::Get().Json("tuning/journey")["rewardsByRank"].Items().at(TierOf(rank));
    return {entry["tickets"].AsInt(), entry["seeds"].AsInt(), entry["commonOrbs"].AsInt(), entry["rareOrbs"].AsInt()};
}

void VezivuvJourneyReward::Build(Object& object)
{
    auto& reward = object.Add<VezivuvJourneyReward>();
    const auto row = kit::Box(object).Height(148).Card("Card").AsRow(12, {12, 0, 16, 8});
    reward._bannerImg = row;
    const RankMedal medal = AddRankMedal(row);
    reward._starRank = medal.star;
    reward._rankText = medal.text;
    // Names are the participants' own text, so rich text is off and they stay on one line.
    reward._pseudoText =
        row.Label("Name", kit::Style::Heading).Flexible().Aligned(Align::Left)->SetRich(false).SetWrap(false);

    const kit::Box icons = row.Row("Rewards", 4);
    // The order is that of _amountTexts, and the amounts in Populate must follow it, or numbers
    // would stand under the wrong icons.
    constexpr std::array Sprites{"ui/ticket", "ui/seed", "ui/orb_common", "ui/orb_rare"};
    for (size_t kind = 0; kind < Sprites.size(); ++kind)
    {
        const kit::Box cell = icons.Area("Reward").Size(84, 124);
        cell.Picture("Icon", Sprites[kind]).Pin(Align::Top, {}, {72, 72});
        reward._amountTexts[kind] = cell.Label("Count", kit::Style::Number).Dock(Edge::Bottom, 54)->SetFontSize(42);
    }
    reward._rewardIcons = icons;
    reward._claimBtn =
        row.Button("Claim", "p_journey_claim").Size(320, 116).OnClick(reward, &VezivuvJourneyReward::Claim);
}

void VezivuvJourneyReward::Populate(const VezivuvJourneyParticipant& participant, int rank, bool isOver)
{
    _rankText->SetText(fmt::format("#{}", rank));
    _pseudoText->SetText(participant.Pseudo);
    _starRank->SetSprite(RankStarSprite(rank));
    // The banner is tinted for the player's own row, so it can be found among the others.
    _bannerImg->_color = participant.IsPlayer ? OwnRowColor : palette::White;

    // Kept in the row, because Claim pays from it later without looking the rank up again.
    _reward = RewardByRank::Of(rank);
    const std::array amounts{_reward.TicketCount, _reward.SeedCount, _reward.OrbeCommuneCount, _reward.OrbeRareCount};
    for (size_t kind = 0; kind < amounts.size(); ++kind)
    {
        _amountTexts[kind]->SetText(std::to_string(amounts[kind]));
        // The label's parent is the cell, so the icon fades with its amount when there is none of
        // that kind.
        Group::Of(*_amountTexts[kind]->GetObject().Parent())._opacity = amounts[kind] > 0 ? 1 : 0.3f;
    }
    // The button takes the place of the icons. The caller passes isOver as false once the reward
    // is claimed, which brings the icons back.
    const bool offersClaim = isOver && participant.IsPlayer;
    _claimBtn->SetActive(offersClaim);
    _rewardIcons->SetActive(!offersClaim);
}

void VezivuvJourneyReward::Claim()
{
    const auto journey = CurrentJourney();
    // Sets the mark and tests its old value in one step, so a second click pays nothing. Rows
    // built afterwards read the same mark and offer no claim.
    if (!journey || std::exchange(journey->IsRankRewardClaimed, true))
        return;
    _claimBtn->SetActive(false);
    // The icons return where the button was, but without their amounts.
    _rewardIcons->SetActive(true);
    for (const Ref<Label>& amount : _amountTexts)
        amount->GetObject().SetActive(false);

    VezivuvJourneyRewardPopup& ranking = *VezivuvManager::Instance()->_vezivuvJourneyRewardPopup;
    // Matched by key, so the order here need not follow that of the icons.
    const Value::Map rewards{{"seeds", _reward.SeedCount},
                             {"tickets", _reward.TicketCount},
                             {"orbRare", _reward.OrbeRareCount},
                             {"orbCommune", _reward.OrbeCommuneCount}};
    // The journey is left in the write that pays its reward: a game stopped before has done neither, and offers the
    // claim again.
    AppManager::Instance()->Rewards()->DisplayMarkedRewardPages(
        {.Context = "p_rewards_context_challenge",
         // The mission that counts claimed rewards counts only one that was paid.
         .Callback = Bind<>(ranking,
                            [&ranking] {
                                Missions_Tracker::AddTrackerToQueue("reward_challenge", 1);
                                // Moves on only from the callback, since ending the journey sooner
                                // would run ahead of its payment.
                                ranking.ClickOnNextJourney();
                            }),
         .Rewards = rewards,
         .ShouldBeDisplayImmediate = AppManager::GetActiveScene() == scenes::Arena,
         .Mark = {{Missions_Rewards::InPlayerRecord(VezivuvJourneyManager::StoredIdPath), Value()}}});
    LogAnalytics("MapChallengeCollected", {{AnalyticsParameters::From, "gamemap_journey"}});
}
} // namespace tov
