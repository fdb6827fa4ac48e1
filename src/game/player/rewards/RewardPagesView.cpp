/*
 * Builds the reward screen: a canvas with the queue's manager and two hidden pages, one for the
 * chest and one for a new level. The animation clips name the parts they move, so a name given to
 * a box here has to match the one in the clip. The functions that build icons are handed to the
 * pages as templates and run when a page instantiates an icon. Later children lie over earlier
 * ones, which decides the order in which the parts are added.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/SettlingPage.h"
#include "engine/ui/controls/Button.h"
#include "game/app/prompts/TutorialPrompts.h"
#include "game/kit/MotionWidgets.h"
#include "game/player/effects/PadlockAnimated.h"
#include "game/player/rewards/ChestRewardPage.h"
#include "game/player/rewards/LevelUpPage.h"
#include "game/player/rewards/RewardIcons.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
namespace
{
using kit::Style;

const std::vector<Color> PartyColors = {palette::Gold, palette::Pink, palette::Sky, palette::Grass, palette::Orange};

kit::Box AddRays(const kit::Box& parent, Vec2 offset, float size)
{
    // The holder and the picture are separate: the opening clips scale "Rays" while "Wheel" keeps
    // turning inside it.
    const kit::Box rays = parent.Area("Rays").CenterOn(Align::Center, offset, Vec2(size));
    rays.Picture("Wheel", "rewards/rays").Add<Rotate_Object>(Rotate_Object::Axes::Z, 14);
    return rays;
}

kit::Box AddTapHint(const kit::Box& page)
{
    // Hidden until the page accepts a tap. The pulse sits on the text, so that showing and hiding
    // the hint does not touch it.
    const kit::Box hint = page.Area("TapToContinue").CenterOn(Align::Bottom, {0, 170}, {900, 90}).Hidden();
    auto& pulse = hint.Label("Text", Style::Overlay, "ui_reward_tap").Add<PulseAnimationUI>();
    pulse._duration = 0.6f;
    pulse._easeType = Ease::InOutSine;
    return hint;
}

kit::Box AddIconGrid(const kit::Box& page, float y)
{
    // Three cells of 270 with two gaps of 30 make 870, which fits the width of 880; two rows with
    // a gap of 20 make exactly 560.
    const kit::Box grid =
        page.Grid("Icons", {270, 270}, {30, 20}).CenterOn(Align::Center, {0, y}, {880, 560}).Aligned(Align::Center);
    // A fourth icon then stands in the middle of the second row instead of at its left.
    grid.Root().Require<Layout>()._centersShortRow = true;
    return grid;
}

void BuildResourceIcon(Object& object)
{
    // The labels below are children of the image, so they keep their place on it. The sprite
    // itself comes from ResourceIcon::Init.
    const auto image = kit::Box(object).Picture("Image", "").CenterOn(Align::Center, {0, 26}, {210, 210});
    auto& icon = object.Add<ResourceIcon>();
    icon._iconimageComponent = image;
    icon._secondaryText = image.Label("Kind", Style::Overlay).Stretch({0, 14, 0, 0});
    icon._textNb = image.Label("Count", Style::Title).CenterOn(Align::Bottom, {0, -22}, {270, 96});
    // Within the disc of an orb, whose longer names shrink rather than spill over its rim.
    icon._nameText = image.Label("Name", Style::Overlay).CenterOn(Align::Center, {0, -34}, {196, 60});
    // The text starts at size 38 and goes down to 26 at the smallest, on one line.
    icon._nameText->SetFontSize(38).SetWrap(false).ShrinkToFit(26);
}

// Yields the column of words that the unlocking reveals.
kit::Box BuildLockedIcon(LockedIcon& icon, std::string titleId, kit::Tone tone)
{
    const kit::Box box = icon.GetObject();
    // The rays come first, so that they lie behind the card, the ribbon and the picture.
    AddRays(box, {0, 80}, 1300);
    box.Panel("Card").CenterOn(Align::Center, {0, 80}, {600, 620});
    box.Ribbon("Title", std::move(titleId), tone).CenterOn(Align::Center, {0, 400}, {660, 140});

    const auto image = box.Picture("Image", "").CenterOn(Align::Center, {0, 56}, {440, 440});
    icon._iconimageComponent = image;
    // As a child of the image, the mask keeps to its place and size. LockedIcon::RevealAndDispose
    // switches it off before the image can fly.
    icon._greyMask = image.Picture("GreyMask", "")->SetColor(Color::Hex(0xa39d94));
    icon._greyMask->_grey = 1;
    // Added after the picture and its mask, so that the padlock lies over both.
    icon._padlock = AddPadlock(box, 260).CenterOn(Align::Center, {0, 30}, {260, 260});

    const kit::Box words = box.Column("Bottom", 6).CenterOn(Align::Center, {0, -400}, {960, 280}).Hidden();
    words.Add<kit::PopIn>();
    // LockedIcon shows this column when the padlock opens; the caller adds the labels that belong
    // in it.
    icon._bottomGO = words;
    return words;
}

void BuildFeatureIcon(Object& object)
{
    auto& icon = object.Add<FeatureIcon>();
    icon._featureNameText =
        BuildLockedIcon(icon, "ui_reward_new_feature", kit::Tone::Violet).Label("Name", Style::Title);
    icon._disposeEffect = [](Object& effect) {
        ParticleSettings stars = particles::StarBurst({palette::Gold, palette::White}, 18);
        // FeatureIcon::Linger reads this duration to time its wait, so a change here also changes
        // how long the icon stays.
        stars.duration = 0.7f;
        effect.Add<ParticleEmitter>(stars);
    };
}

void BuildPropsIcon(Object& object)
{
    auto& icon = object.Add<PropsIcon>();
    // The shared parts are built first, since they yield the column for the two labels.
    const kit::Box words = BuildLockedIcon(icon, "ui_reward_new_item", kit::Tone::Green);
    icon._propNameText = words.Label("Name", Style::Title);
    icon._typeText = words.Label("Type", Style::Overlay)->SetColor(palette::Gold);
}

// A hidden page whose backdrop is followed by its children; the button must come last, to lie over them.
kit::Box AddPage(const kit::Box& canvas, std::string name)
{
    const kit::Box page = canvas.Area(std::move(name)).Hidden();
    page.Backdrop();
    // The queue shows a page when the screen is free, whatever the player is doing.
    SettlingPage::OpensByItself(page.Root());
    return page;
}

// The lids swap at 0.18 s, on the way from the squash at 0.12 s to the stretch at 0.3 s, and the
// stars and the sound start at that same moment. Move one of these times and the others have to
// follow.
Clip ChestOpening(ParticleEmitter& stars)
{
    return Clip::Once(0.9f)
        .Stretch("Chest",
                 {{0, Vec3(1)}, {0.12f, {1.16f, 0.8f, 1}}, {0.3f, {0.9f, 1.16f, 1}}, {0.9f, Vec3(1), Ease::OutElastic}})
        .Show("ClosedLid", {{0, true}, {0.18f, false}})
        .Show("OpenLid", {{0, false}, {0.18f, true}})
        .Move("OpenLid", {{0.18f, {0, -50, 0}}, {0.45f, {}, Ease::OutBack}})
        .Scale("Rays", {{0.16f, 0}, {0.7f, 1, Ease::OutBack}})
        .Call(0.18f, stars, [&stars] {
            stars.Play();
            PlaySound("ChestOpen");
        });
}

ChestRewardPage& AddChestPage(const kit::Box& canvas)
{
    const kit::Box box = AddPage(canvas, "ChestPage");
    auto& page = box.Add<ChestRewardPage>();
    box.Add<PromptCover>();
    AddRays(box, {0, -300}, 1500);
    box.Ribbon("Title", "ui_reward_title").CenterOn(Align::Center, {0, 660}, {700, 140}).Add<kit::PopIn>();

    const kit::Box chest = box.Area("Chest").CenterOn(Align::Center, {0, -330}, {600, 600});
    // The order is the depth: the open lid behind the base, the closed lid in front.
    chest.Picture("OpenLid", "rewards/chest_open_lid");
    chest.Picture("Base", "rewards/chest_base");
    chest.Picture("ClosedLid", "rewards/chest_closed_lid");
    particles::Add(chest.Root(), "Glitter", particles::Sparkle(palette::Gold, {7, 6, 0}));
    ParticleSettings burst = particles::StarBurst({palette::Gold, palette::White}, 30);
    burst.speed = {8, 22};
    // The emitter has to exist before the clips are made, since ChestOpening keeps a reference to
    // it.
    ParticleEmitter& stars = particles::Add(chest.Root(), "Stars", burst);

    // Holds the chest closed until "Open" plays: without it both lids would show, with the rays
    // already at full size.
    const Clip shut = Clip::Looping(1).Show("OpenLid", {{0, false}}).Scale("Rays", {{0, 0}});
    page._animator = box.Add<Animator>().Add("Shut", shut).Add("Open", ChestOpening(stars));
    page._chestImage = chest;
    page._resourceIconTemplate = BuildResourceIcon;
    page._iconContainer = AddIconGrid(box, 270);
    // Shorter than the page's default of 1 s.
    page._animationDuration = 0.6f;
    page._endAnimationIconPunScaleParams.PunchScaleRange.x = 0.25f;
    page._tapToContinueGO = AddTapHint(box);
    // The negative inset carries the button 200 units past each edge of the page, so a tap at the
    // very border still counts.
    page._button = box.Hotspot("Continue").Stretch(-200).Id("reward_chest_continue");
    return page;
}

// Marks where, on the island's screen, each feature is found.
void AddDisposePositions(const kit::Box& box, LevelUpPage& page)
{
    using enum FeatureType;
    // A mark is an empty box of one unit, used for its position alone. Being anchored to an edge
    // or corner, it keeps its distance from there on a screen of another shape: {-102, -280} from
    // the top right is 102 to the left and 280 down.
    const auto mark = [&](std::string name, Align place, Vec2 offset) -> Ref<Object> {
        return box.Area(std::move(name)).CenterOn(place, offset, Vec2(1));
    };
    const Ref<Object> sideButtons = mark("SideButtonsMark", Align::TopRight, {-102, -280});
    const Ref<Object> profile = mark("ProfileMark", Align::TopLeft, {102, -280});
    const Ref<Object> play = mark("PlayMark", Align::Bottom, {0, 160});
    const Ref<Object> island = mark("IslandMark", Align::Center, {0, -560});
    // Several features share a mark. NONE has no entry, so an icon of that type gets no target.
    page._allFeatureDisposePositions = {{MISSIONS, sideButtons},  {UNLOCK_ORBS, sideButtons}, {AVATAR, profile},
                                        {CONNEXION, profile},     {SOLO_OBJECTIVE, play},     {DEALER_SEED, island},
                                        {DEALER_TICKETS, island}, {LUMO_CENTER, island}};
}

// Plays the medal, rays, title and text in overlapping steps, and ends by calling
// DisplayFirstIcons at 0.9 s. Open has refused taps until then, so without that last call the page
// would show no icons and take no tap. The clip runs once; in a loop it would add the resources
// again on every round.
Clip LevelUpOpening(LevelUpPage& page, ParticleEmitter& confetti)
{
    return Clip::Once(0.9f)
        .Scale("Badge", {{0, 0}, {0.5f, 1, Ease::OutBack}})
        .Turn("Badge", {{0, {0, 0, 70}}, {0.55f, {}, Ease::OutBack}})
        .Scale("Rays", {{0.15f, 0}, {0.7f, 1, Ease::OutCubic}})
        .Scale("Title", {{0.2f, 0}, {0.55f, 1, Ease::OutBack}})
        .Fade("Reached", {{0.4f, 0}, {0.7f, 1}})
        .Call(0, page, [] { PlaySound("LevelUpFanfare"); })
        .Call(0.3f, confetti, &ParticleEmitter::Play)
        .Call(0.9f, page, &LevelUpPage::DisplayFirstIcons);
}

LevelUpPage& AddLevelUpPage(const kit::Box& canvas)
{
    const kit::Box box = AddPage(canvas, "LevelUpPage");
    auto& page = box.Add<LevelUpPage>();
    box.Add<PromptCover>();
    // Everything that leaves when the first locked icon comes is put under this box. The icon
    // containers and the tap hint stay outside it, or they would vanish with it.
    const kit::Box top = box.Area("Top");
    AddRays(top, {0, 310}, 1500);
    // The rain falls from a point 40 units above the top edge, so that it comes into view from
    // outside the screen.
    particles::Add(top.Area("Sky").CenterOn(Align::Top, {0, 40}, Vec2(1)).Root(), "Rain",
                   particles::ConfettiRain(PartyColors));
    ParticleEmitter& confetti = particles::Add(top.Root(), "Confetti", particles::Confetti(PartyColors));
    top.Ribbon("Title", "ui_reward_level_up").CenterOn(Align::Center, {0, 700}, {760, 140});
    const auto badge = top.Picture("Badge", "rewards/level_medal").CenterOn(Align::Center, {0, 310}, {620, 620});
    // The number is a child of the medal, so it grows and turns along with it.
    page._levelTxt = badge.Label("Level", Style::Huge).Stretch({0, 10, 0, 0})->SetFontSize(190);
    page._playerLevelReachedTxt =
        top.Label("Reached", Style::Overlay).CenterOn(Align::Center, {0, -110}, {960, 190})->SetFontSize(62);

    // The animator sits on Top and not on the page, because the locked icons have a "Rays" and a
    // "Title" of their own outside it.
    page._animator = top.Add<Animator>().Add("Opening", LevelUpOpening(page, confetti));
    page._toMakeDisappearAfterResources = {top};
    page._resourceIconTemplate = BuildResourceIcon;
    page._featureIconTemplate = BuildFeatureIcon;
    page._propsIconTemplate = BuildPropsIcon;
    page._iconContainer = AddIconGrid(box, -450);
    // A plain area without a layout is enough, since locked icons are shown one at a time.
    page._nonResourceRewardContainer = box.Area("Unlocked");
    AddDisposePositions(box, page);
    page._tapHint = AddTapHint(box);
    // Last, so that it lies over the icons and takes a tap anywhere on the page.
    page._button =
        box.Hotspot("Continue").Stretch(-200).OnClick(page, &LevelUpPage::Btn_OnClick).Id("reward_level_continue");
    return page;
}
} // namespace

RewardScreenManager& AddRewardPages(Object& root)
{
    const auto canvas = kit::Screen(root, "Rewards", kit::order::Rewards);
    // The manager sits on the canvas itself, which stays active while the pages under it are
    // hidden.
    auto& manager = canvas.Add<RewardScreenManager>();
    manager._chestRewardPage = AddChestPage(canvas);
    manager._levelUpPage = AddLevelUpPage(canvas);

    using enum EnumManager::RewardType;
    manager._allResourceIconSettings = {{seeds, kit::SpriteNamed("ui/seed")},
                                        {tickets, kit::SpriteNamed("ui/ticket")},
                                        {xp, kit::SpriteNamed("ui/xp")},
                                        {xpCenter, kit::SpriteNamed("rewards/lumo_center")},
                                        {orbCommune, kit::SpriteNamed("ui/orb_common")},
                                        {orbRare, kit::SpriteNamed("ui/orb_rare")}};
    // Each name serves twice: "missions" is looked up as a feature type and also names the sprite
    // "rewards/missions". The loop variable is a std::string because "rewards/" + name would not
    // compile with two plain character pointers.
    for (const std::string name : {"missions", "dealer_seeds", "dealer_tickets", "solo_objective", "unlock_orbs",
                                   "avatar", "lumo_center", "connexion"})
        manager._allTutorialFeaturesIconSettings[RewardScreenManager::GetFeatureTypeByName(name)] =
            kit::SpriteNamed("rewards/" + name);
    return manager;
}
} // namespace tov
