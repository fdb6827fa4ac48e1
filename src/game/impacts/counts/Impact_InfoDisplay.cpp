/*
 * Fills the cards that show donation counts and ranks, and builds two of them. Counts are pushed
 * in by callers, while ranks come from the map in Impacts_Manager, which is read again after a
 * score has been sent. The cause card sends its score each time it is enabled; the overall card
 * does so when it gets its total. The builders give the figures placeholder values, which stand
 * until the first real ones arrive.
 */
#include "game/impacts/counts/Impact_InfoDisplay.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/hub/HubWidgets.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/kit/MotionWidgets.h"
#include "game/player/PlayerManager.h"
#include "game/services/TranslationManager.h"
#include "platform/Platform.h"

namespace tov
{
namespace
{
using kit::Style;
constexpr const char* NoRank = "#--";

// Empty when the map has no entry for the id, so that callers can tell an unknown rank from a
// number.
std::optional<int> RankIn(const std::string& impactId)
{
    const auto& ranks = Impacts_Manager::Instance()->ImpactRank;
    const auto rank = ranks.find(impactId);
    return rank != ranks.end() ? std::optional(rank->second) : std::nullopt;
}

// A rank of 7 gives "#7"; no rank gives "#--".
std::string RankText(const std::string& impactId)
{
    const auto rank = RankIn(impactId);
    return rank ? fmt::format("#{}", *rank) : NoRank;
}

Label& AddFigure(kit::Box row, std::string name, std::string captionId, std::string initial)
{
    const kit::Box column = row.Column(std::move(name), -4).Flexible().Aligned(Align::Center);
    Label& figure = column.Text("Figure", Style::Number, std::move(initial))->SetFontSize(62).SetWrap(false);
    column.Label("Caption", Style::Note, std::move(captionId))->SetFontSize(32);
    return figure;
}
} // namespace

void Impact_InfoDisplay::OnEnable()
{
    _avatarImage->SetSprite(AvatarSprite(PlayerManager::Instance()->CharacterIndex));
    // Not awaited, so Shown is raised without waiting for the rank.
    InitializeRank();
    _currentImpactId = _id;
    Shown.Raise();
}

void Impact_InfoDisplay::InitializeGlobalCount(int count)
{
    _globalCountText->SetText(text::GroupDigits(count));
}

void Impact_InfoDisplay::InitializePlayerCount(int count)
{
    _donationCount = count;
    _playerCountText->SetText(text::GroupDigits(count));
}

Task<> Impact_InfoDisplay::InitializeRank()
{
    // The score is the number of seeds, not the real-world count, so InitializePlayerSeedCount has
    // to come before this; until then it is 0.
    co_await Impacts_Manager::Instance()->SetScoreAndGetPlayerRank(_playerSeedCount, _id);
    // The card may have been destroyed during the wait. Without a rank, the old text and glow
    // stay.
    if (IsDestroyed() || !RankIn(_id))
        co_return;
    _rankText->SetText(RankText(_id));
    // Ranks 1 to 10 glow and 11 doesn't. An empty optional compares as less than any number, so
    // without the return above a missing rank would glow too.
    _glowRankObject->SetActive(RankIn(_id) <= 10);
}

void Impact_InfoDisplay::ShareDatas()
{
    const platform::ShareResult result =
        platform::Platform::Get().Share().Send(Translate("p_share_" + _id, _donationCount));
    log::Info("Share result: {}, selected app: {}", result.isShared ? "Shared" : "NotShared", result.target);
}

void Impact_YourImpactDisplay::InitializeTotalCount(int seeds)
{
    // Set before InitializeRank, which sends it as the score. In this class the field holds seeds.
    _donationCount = seeds;
    _totalGivenSeedText->SetText(text::GroupDigits(seeds));
    InitializeRank();
}

Task<> Impact_YourImpactDisplay::InitializeRank()
{
    // Shows the rank known so far, then the new one once the score has been handled.
    _totalRankText->SetText(RankText("global"));
    co_await Impacts_Manager::Instance()->SetScoreAndGetPlayerRank(_donationCount, "global");
    if (!IsDestroyed())
        _totalRankText->SetText(RankText("global"));
}

void Impact_YourImpactHomeDisplay::InitializeSpecificImpactCount(int count)
{
    _specificImpactCountText->SetText(text::GroupDigits(count));
}

void Impact_YourImpactHomeDisplay::InitializeSpecificPlayerRank(const std::string& impactId)
{
    // Sends no score: it reads whatever rank is stored, so the caller has to have it updated
    // first.
    _specificRankText->SetText(RankText(impactId));
}

kit::Node<Impact_InfoDisplay> AddImpactInfoCard(kit::Box parent, Impact::ImpactTypeEnum type)
{
    const Impacts_Manager::ImpactData& look = Impacts_Manager::DataOf(type);
    const std::string id = EnumName(type);
    const kit::Box card = parent.Card(id + "Card").AsColumn(6, {24, 24, 24, 32});
    auto& display = card.Add<Impact_InfoDisplay>();
    display._id = id;

    const kit::Box land = card.Picture("Land", look.CongratsBackgroundVisuel).Height(320);
    land.Pill("Place")
        .Pin(Align::Bottom, {0, 14}, {700, 60})
        .Label("Text", Style::Caption, "p_global_donation_" + id + "_localisation");
    display._globalCountText = card.Text("Everybody", Style::Number, "0")
                                   ->SetFontSize(110)
                                   .SetGradient(look.FirstTextColor, look.SecondTextColor);
    card.Label("Info", Style::Body, "p_global_donation_" + id + "_info").Height(70);

    const kit::Box own = card.Well("Own").AsRow(10, {20, 10}).Height(170);
    display._avatarImage = own.Icon("Avatar", {}, 124);
    display._playerCountText = AddFigure(own, "Count", "p_impacts_by_you", "0");
    display._rankText = AddFigure(own, "Rank", "p_impacts_rank", NoRank);
    // AddFigure returns the label, so its parent is the rank's column; the glow becomes that
    // column's first child and stays hidden until InitializeRank finds a top-ten rank.
    const auto glow = kit::Box(*display._rankText->GetObject().Parent())
                          .Picture("Glow", "ui/rays")
                          .CenterOn(Align::Center, {0, 16}, {230, 230});
    glow->_color = palette::Gold;
    glow.Add<Rotate_Object>(Rotate_Object::Axes::Z, -30);
    display._glowRankObject = glow.Hidden().Root().SetAsFirstSibling();
    own.IconButton("Share", "ui/share", kit::Tone::Blue).OnClick(display, &Impact_InfoDisplay::ShareDatas);
    return {display, card.Root(), card.Root()};
}

void AddTotalFigures(kit::Box row, Impact_YourImpactDisplay& display)
{
    row.AsRow(10, {30, 10, 30, 18}).Height(150).Icon("Seed", "ui/seed", 100);
    display._totalGivenSeedText = AddFigure(row, "Given", "p_impacts_seeds_given", "0");
    display._totalRankText = AddFigure(row, "OverallRank", "p_impacts_overall_rank", NoRank);
}

kit::Node<Impact_YourImpactDisplay> AddYourImpactCard(kit::Box parent)
{
    const kit::Box card = parent.Card("YourImpact");
    auto& display = card.Add<Impact_YourImpactDisplay>();
    AddTotalFigures(card, display);
    return {display, card.Root(), card.Root()};
}
} // namespace tov
