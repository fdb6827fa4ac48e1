/*
 * Shows the closing page of a building at its last level and grants its orb. Initialize reads two
 * numbers from the database, fills the labels and pictures for the building's cause, and only then
 * shows the page; Collect hides it, gives the reward once, and refreshes the list or closes the
 * panel. AddCongratulations must have run first, as it creates the widgets and colours that
 * Initialize uses. _currentImpact carries the building from one step to the other.
 */
#include "game/impacts/buildings/Impact_CongratsDisplay.h"

#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/startup/AppManager.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/impacts/buildings/Impact_InstantiateImpactObjectPopup.h"
#include "game/impacts/buildings/Impact_SpawnedListDisplay.h"
#include "game/impacts/buildings/Impacts_Manager.h"
#include "game/player/PlayerManager.h"
#include "game/player/rewards/Missions_Rewards.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
// The box of the building's count grows by this for each character.
constexpr float CountCharacterWidth = 42;
// Sets both the height of the box and the font size, which is 0.6 of it, or 76.8.
constexpr float CountHeight = 128;
} // namespace

// The Ref is taken by value because the coroutine goes on after the caller's argument may be gone.
Task<> Impact_CongratsDisplay::Initialize(Ref<Impact> impact)
{
    const Impacts_Manager::ImpactData& look = Impacts_Manager::DataOf(impact->ImpactType);
    const std::string type = impact->TypeName();
    const auto total = CloudDatabase::GetValueAsync(DatabaseNode::Communaute, "real_donations/" + type);
    const auto units =
        CloudDatabase::GetValueAsync(DatabaseNode::Data, "Impact_InputData/" + type + "/level_max_real_impact_value");
    // Waits for both reads together; their results may be used only after this.
    co_await WhenAll({WithoutResult(total), WithoutResult(units)});

    // Set after the wait, so a Collect during loading does not find this building yet.
    _currentImpact = impact;
    _donationCountText->SetText(std::to_string(total.Result().GetValue().AsInt64()))
        .SetGradient(look.FirstTextColor, look.SecondTextColor);
    // Indexed by the enum's value, so a fifth kind needs a longer array, or at() throws.
    const Color color = _impactColor.at(static_cast<std::size_t>(impact->ImpactType));
    const std::string count = std::to_string(units.Result().GetValue().AsInt());
    _realImpactCountText->SetText(count).SetColor(color);
    // A count of 250 has three characters and gets a box 126 wide, so the box follows the length
    // of the number.
    _realImpactCountText->GetRect().SetSize(CountCharacterWidth * static_cast<float>(count.size()), CountHeight);
    _addedCountText->SetText("+ " + count).SetColor(look.SecondTextColor);
    _realImpactText->SetText(CauseText(look.Type, "name")).SetColor(color);
    _donationText->SetText(CauseText(look.Type, "info_simple"));
    _donationInfoText->SetText(CauseText(look.Type, "info"));
    _impactLocalisationText->SetText(CauseText(look.Type, "localisation"));
    _impactIcon->SetSprite(kit::SpriteNamed(look.Visuel));
    _impactIconBackground->SetSprite(kit::SpriteNamed(look.ButtonVisuel));
    _impactBackground->SetSprite(kit::SpriteNamed(look.CongratsBackgroundVisuel));
    _holder->SetActive(true);
    _chestAnimation->PlayUIAnimationAndParticules();
}

// A second tap finds _currentImpact empty and stops. Clearing CanBeLevelUp before the reward keeps
// the orb from being given twice, and a building without a waiting orb gets none. In both cases
// the page still closes.
void Impact_CongratsDisplay::Collect()
{
    _holder->SetActive(false);
    const Ref<Impact> impact = std::exchange(_currentImpact, {});
    if (!impact || !std::exchange(impact->CanBeLevelUp, false))
        return;
    const Ref<Impacts_Manager> manager = Impacts_Manager::Instance();
    manager->PlayOrbReward(*impact, true);
    App_Broadcast::Broadcast(BroadcastType::onDonationRewarded);
    App_Broadcast::Broadcast(BroadcastType::onFullImpactRewarded);
    Impact_SpawnedListDisplay::Instance()->NextCollectable(0);

    // The orb is granted already: the page only shows it.
    AppManager::Instance()->Rewards()->DisplayRewardPages(
        "p_full_impact", {}, {{"orbRare", 1}}, Missions_Rewards::ERewardPageType::General, {}, PlayerLevel(), true);
    // An open list is drawn again on its completed side, where the building now counts as full and
    // shows its trophy in place of the button. Otherwise the manager's panel is closed.
    if (const auto list = Impact_InstantiateImpactObjectPopup::Instance(); list->Open)
        list->Initialize(false);
    else
        manager->ClosePanel();
    LogAnalytics("RewardsGained",
                 {{AnalyticsParameters::From, "impactmaxlevel"}, {AnalyticsParameters::Type, impact->TypeName()}});
}

Impact_CongratsDisplay& AddCongratulations(Object& scene)
{
    auto& congrats = scene.AddChild("Congratulations").Add<Impact_CongratsDisplay>();
    const auto body = kit::Dialog(congrats.GetObject(), "Canvas", "p_congrats_title", {.tone = kit::Tone::Green});
    congrats._holder = body.canvas;
    body.AsColumn(14, {50, 100, 50, 60});

    // This picture and the disc's stay empty until Initialize knows the cause.
    const auto land = body.Picture("Land", {}).Height(340);
    congrats._impactBackground = land;
    const auto disc = land.Picture("Disc", {}).CenterOn(Align::Bottom, {0, 30}, {190, 190});
    congrats._impactIconBackground = disc;
    congrats._impactIcon = disc.Picture("Icon", {}).Stretch(30);
    congrats._donationText = body.Label("Thanks", kit::Style::Body).Height(130).Aligned(Align::Bottom);
    const kit::Box units = body.Row("Units", 20);
    // Wrapping is off and the font may shrink to 36, so a number too wide for its box stays on one
    // line.
    congrats._realImpactCountText =
        units.Label("Count", kit::Style::Number)->SetFontSize(CountHeight * 0.6f).ShrinkToFit(36).SetWrap(false);
    // Goes through the enum, so each kind has its colour before Initialize looks it up.
    for (const Impact::ImpactTypeEnum type : EnumValues<Impact::ImpactTypeEnum>())
        congrats._impactColor.at(static_cast<std::size_t>(type)) = Impacts_Manager::DataOf(type).SecondTextColor;
    congrats._realImpactText = units.Label("What", kit::Style::Heading)->SetFontSize(64);
    congrats._impactLocalisationText = body.Label("Where", kit::Style::Note);

    const kit::Box everybody = body.Card("Everybody").AsRow(18, {30, 20, 24, 28});
    everybody.Icon("Globe", "ui/globe", 100);
    congrats._donationCountText = everybody.Label("Total", kit::Style::Number)->SetFontSize(72).SetWrap(false);
    congrats._addedCountText = everybody.Label("Added", kit::Style::Number)->SetFontSize(52).SetWrap(false);
    congrats._donationInfoText = everybody.Label("Info", kit::Style::Note).Flexible().Aligned(Align::Left);

    const kit::Box chest = body.Area("Chest").Height(190);
    chest.Picture("Picture", "ui/chest").CenterOn(Align::Center, {}, {170, 170});
    // anim_Play finds the chest by its child name, Picture, so the two names must match. anim_Stop
    // is an empty clip.
    auto& animation = chest.Add<UIAnimationWithParticules>();
    animation._animator =
        chest.Add<Animator>()
            .Add("anim_Stop", {})
            .Add("anim_Play", Clip::Looping(1).Sway("Picture", {0, 0, 6}, 2).Breathe("Picture", Vec3(0.06f)));
    animation._particles = {
        particles::Add(chest.Root(), "Sparkles", particles::Sparkle(palette::Gold, {4, 1.6f, 0}, 14))};
    congrats._chestAnimation = animation;
    body.Button("Collect", "p_collect_header", "ui/orb_rare")
        .Id("impact_congrats_collect")
        .OnClick(congrats, &Impact_CongratsDisplay::Collect);
    return congrats;
}
} // namespace tov
