/*
 * Builds the end-of-match screens in code: the victory or defeat banner, the seed gain and failure
 * popups, and the scoring popup. Each public function adds one component under the given parent,
 * builds its widgets and stores references to them in the component's fields, which it returns
 * ready for use. The helpers above them build shared parts, such as the mascot stage and the
 * result card. Clips find their targets by object name and the components find clips by theirs, so
 * a renamed part or clip has to be renamed on both sides. The order of creation also matters,
 * since later siblings are drawn over earlier ones.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/arena/hud/EndGameWidgets.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/endgame/MatchResultCard.h"
#include "game/hub/endgame/VezivuvEndGameSeedGainPopup.h"
#include "game/hub/endgame/VezivuvEndGameStatusPopup.h"
#include "game/hub/endgame/VezivuvEndGamesFailurePopup.h"
#include "game/hub/endgame/VezivuvEndGamesScoringPopup.h"
#include "game/hub/leaderboards/VezivuvLeaderboardPopup.h"
#include "game/hub/selection/UIButtonWithTicketCost.h"
#include "game/kit/MotionWidgets.h"
#include "game/services/Audio_Manager.h"

namespace tov
{
namespace
{
// Victory and defeat get the same place and size, so only one of them may be visible at a time.
kit::Box AddBannerFace(const kit::Box& parent, std::string name, std::string textId, kit::Tone tone)
{
    const kit::Box face = parent.Area(std::move(name)).CenterOn(Align::Center, {0, 120}, {900, 230});
    face.Ribbon("Ribbon", std::move(textId), tone).Stretch()->SetFontSize(140);
    return face;
}

Animator& AddVictoryStars(const kit::Box& face)
{
    // The ribbon already exists, so the rays are moved to the front of the child list to be drawn
    // behind it.
    AddRays(face, palette::Gold, 1200).Root().SetAsFirstSibling();
    Clip clip = Clip::Once(0.7f);
    // Sides -1, 0 and 1 give Star1 to Star3 at x -230, 0 and 230, with the middle one larger and
    // upright and the outer two tilted 14 degrees outwards.
    for (const int side : {-1, 0, 1})
    {
        const std::string name = fmt::format("Star{}", side + 2);
        const float size = side == 0 ? 250 : 190;
        const auto star = face.Picture(name, "ui/star").CenterOn(Align::Top, {side * 230, size * 0.4f}, Vec2(size));
        star.Root().SetLocalEuler({0, 0, side * -14});
        // The stars pop up from left to right at 0.13, 0.25 and 0.37 seconds. The last one is done
        // at 0.67, just inside the clip's 0.7; a longer delay needs a longer clip.
        const float start = 0.25f + side * 0.12f;
        clip.Scale(name, {{start, 0}, {start + 0.3f, 1, Ease::OutBack}});
    }
    return face.Add<Animator>().Add("victory_animation", clip);
}

Animator& AddRaccoon(const kit::Box& stage)
{
    const kit::Box raccoon = stage.Area("Raccoon").Pin(Align::Bottom, {-190, 10}, {320, 380});
    // Added before the two bodies so that it lies behind them.
    raccoon.Picture("Tail", "hub/raccoon_tail").Pin(Align::BottomLeft, {-50, 20}, {170, 190});
    // Both moods occupy the same area, and each clip hides the one it does not use.
    raccoon.Picture("Happy", "hub/raccoon_happy");
    raccoon.Picture("Sad", "hub/raccoon_sad");

    const Clip sigh =
        Clip::Looping(2.4f).Show("Happy", {{0, false}}).Breathe("Sad", {0.015f, -0.025f, 0}).Sway("Tail", {0, 0, 3});
    // One hop: 40 up by 0.3 seconds and back at the start by 0.6, where the loop begins again
    // without a jump.
    const Clip cheer = Clip::Looping(0.6f)
                           .Show("Sad", {{0, false}})
                           .Move("", {{0, {}}, {0.3f, {0, 40, 0}, Ease::OutQuad}, {0.6f, {}, Ease::InQuad}})
                           .Sway("Tail", {0, 0, 9});
    return raccoon.Add<Animator>().Add("Sigh", sigh).Add("Cheer", cheer).While("win", "Cheer");
}

Animator& AddSafe(const kit::Box& stage)
{
    const kit::Box safe = stage.Area("Safe").Pin(Align::Bottom, {160, 10}, {260, 260});
    safe.Picture("Box", "hub/safe");
    safe.Picture("Door", "hub/safe_door").Pin(Align::Right, {-26, 8}, {208, 196});

    // Rocks by 4, -4 and 2 degrees between 0.5 and 0.9 seconds, then stands still for the rest of
    // the 2.4-second loop.
    const Clip rattle = Clip::Looping(2.4f).Turn(
        "", {{0.5f, {}}, {0.6f, {0, 0, 4}}, {0.7f, {0, 0, -4}}, {0.8f, {0, 0, 2}}, {0.9f, {}}});
    // The door's width shrinks through zero to -0.5, which mirrors it at half width, so that it
    // looks swung round on its hinge. It starts after 0.35 seconds.
    const Clip open = Clip::Once(0.8f).Stretch("Door", {{0.35f, Vec3(1)}, {0.8f, {-0.5f, 1, 1}, Ease::OutBack}});
    return safe.Add<Animator>().Add("Shut", rattle).Add("Open", open).While("win", "Open");
}

Animator& AddSeed(const kit::Box& stage)
{
    // Shares the safe's x of 160. The spring starts 270 lower, at 410 - 270 = 140, which is the
    // middle of a safe 260 high that stands at 10, so the seed seems to come out of it.
    const kit::Box prize = stage.Area("Prize").CenterOn(Align::Bottom, {160, 410}, {230, 230});
    AddRays(prize, palette::Gold, 460);
    prize.Picture("Seed", "ui/seed");
    // The seed sparkles and rings from the moment it springs up.
    ParticleSettings sparkle = particles::Sparkle(palette::White, {3, 3, 0});
    sparkle.playsWhenShown = false;
    auto& events = prize.Add<AnimationEventHandler>();
    // The clip plays this emitter by its index, 0, so it has to stay first in the list.
    events._animationParticleSystems = {particles::Add(prize.Root(), "Sparkle", sparkle)};
    auto& sound = prize.Add<Audio_Linker>();

    Animator& animator = prize.Add<Animator>();
    // The seed is still invisible until 0.5 seconds and leaves the safe at 0.6, the moment at
    // which the sparkle and the sound are called. Moving one of these times means moving the
    // others.
    const Clip spring = Clip::Once(1.1f)
                            .Move("", {{0.6f, {0, -270, 0}}, {1.1f, {}, Ease::OutBack}})
                            .Scale("", {{0.5f, 0}, {1, 1, Ease::OutBack}})
                            .Call(0.6f, events, [&events] { events.PlayPS(0); })
                            .Call(0.6f, sound, [&sound] { sound.PlaySoundEffectFromLibrary("Sparkling"); });
    // Floating moves the Seed picture alone, so the rays behind it keep still.
    return animator.Add("Float", Clip::Looping(1.8f).Bob("Seed", {0, 10, 0}).Sway("Seed", {0, 0, 5}))
        .AddOneShot("show", spring);
}

// The patch of grass where the raccoon and its safe stand, drawn at a scale that fits it into that height.
kit::Box AddMascotStage(const kit::Box& body, float height, float scale = 1)
{
    const kit::Box stage = body.Area("Stage").Height(height);
    // The height is divided by the scale because scaling shrinks it again: 180 at 0.5 gives a
    // scene 360 high that is drawn 180 high. Whatever is placed in the scene therefore keeps the
    // same coordinates at either scale.
    const kit::Box scene = stage.Area("Scene").Pin(Align::Bottom, {}, {940, height / scale});
    scene.Root().SetScale(scale);
    scene.Picture("Grass", "hub/grass").Pin(Align::Bottom, {0, -14}, {780, 110});
    return scene;
}

// Used for both the reward row and its trigger, so that the area that reacts matches the one that
// is seen.
constexpr Vec2 RewardsSize{780, 120};
constexpr float BarWidth = 600;

kit::Box AddScoreBar(const kit::Box& card, MatchResultCard& result, animManagerEndGame& animation)
{
    const kit::Box bar = card.Area("Bar").CenterOn(Align::Top, {0, -215}, {BarWidth, 50});
    result._fill = bar.Gauge("Gauge", palette::Gold).Stretch();
    // Starts at the left end of the bar. The sparks are its children and travel with it.
    const auto tip = bar.Picture("Glint", "ui/glow").CenterOn(Align::Left, {}, {110, 110});
    tip->SetColor(palette::White);
    animation.animatedScoreFill = tip;
    ParticleSettings sparks = particles::Sparkle(palette::Gold, {0.4f, 0.4f, 0}, 24);
    sparks.looping = true;
    sparks.playsWhenShown = true;
    animation.FillVFX = particles::Add(tip.Root(), "Sparks", sparks).GetObject();
    ParticleSettings impact = particles::StarBurst({palette::Gold, palette::White, palette::Orange});
    // Unlike the sparks, which run as soon as they are shown, the burst waits to be played.
    impact.playsWhenShown = false;
    // An area without size marks the right end of the bar as the point of the burst.
    result._impact = particles::Add(bar.Area("End").CenterOn(Align::Right, {}, {}).Root(), "Impact", impact);
    animation.VFXImpact = result._impact->GetObject();
    result._best = card.Label("Best", kit::Style::Note).CenterOn(Align::Top, {0, -272}, {BarWidth, 56});
    return bar;
}

// The reward group: a chip for each kind, which its picture flies into.
void AddRewards(const kit::Box& card, MatchResultCard& result, animManagerEndGame& animation)
{
    const kit::Box group = card.Row("Rewards", 40).CenterOn(Align::Bottom, {0, 82}, RewardsSize);
    animation.resourcesGroup = group;
    auto& juice = group.Add<JuiceReward>();
    // A trigger reports the flying pictures that enter it without pushing them back.
    group.Add<BoxCollider2D>(RewardsSize)._isTrigger = true;

    struct Kind
    {
        const char* key;
        const char* sprite;
        const char* flyer;
        // A pointer to a member lets a single loop fill a different JuiceReward field for each
        // kind.
        Ref<Object> JuiceReward::* flourish;
    };
    // These keys are the ones under which StoreRewards looks up a match's earnings.
    for (const Kind& kind : {Kind{"flags", "ui/flag", "Flag_animated", &JuiceReward::juiceFlag},
                             Kind{"seeds", "ui/seed", "Seed_Animated", &JuiceReward::juiceSeed},
                             Kind{"tickets", "ui/ticket", "Ticket_Animated", &JuiceReward::juiceTicket}})
    {
        const kit::Box chip = group.Area(kind.key).Width(220);
        // Centred on the same point as the icon and added before it, so the rays shine out from
        // behind.
        const auto flourish = AddRays(chip, palette::Gold, 180).CenterOn(Align::Left, {60, 0}, Vec2(180));
        flourish.Add<kit::PopIn>();
        juice.*kind.flourish = flourish;
        chip.Picture("Icon", kind.sprite).CenterOn(Align::Left, {60, 0}, {100, 100});
        const auto amount = chip.Label("Amount", kit::Style::Number).Stretch({115, 0, 0, 0}).Aligned(Align::Left);
        amount->SetFontSize(64).SetWrap(false);

        // A child of the card and not of the chip, so that it can cross the card freely and the
        // row does not lay it out. It stays hidden until it is needed.
        const kit::Box flyer = card.Picture(kind.flyer, kind.sprite).CenterOn(Align::Center, {}, {100, 100}).Hidden();
        auto& body = flyer.Add<Body2D>();
        // Kinematic, so that gravity and collisions do not move it; the collider is there to meet
        // the group's trigger.
        body._isKinematic = true;
        flyer.Add<CircleCollider2D>(45.f);
        result._rewards.push_back({kind.key, chip, amount, flyer});
    }
}

// The score and what the match earned, animated by the flags of its end animation.
MatchResultCard& AddMatchResult(const kit::Box& body)
{
    const kit::Box card = body.Card("Result").Height(MatchResultCard::FullHeight);
    Animator& animator = card.Add<Animator>();
    auto& animation = card.Add<animManagerEndGame>();
    auto& result = card.Add<MatchResultCard>();
    // The result card and the animation manager sit on the same object, and the helpers below fill
    // fields of both.
    result._animation = animation;
    result._animator = animator;

    // The rays behind the score shine only for a score above nothing.
    const kit::Box highlight = card.Area("Highlight").CenterOn(Align::Top, {0, -95}, Vec2(360));
    result._rays = AddRays(highlight, palette::Gold, 360).Root();
    animation.scoreHighlight = highlight.Root();
    result._score = card.Label("Score", kit::Style::Huge).CenterOn(Align::Top, {0, -95}, {560, 150});
    result._score->SetWrap(false).SetColor(palette::Gold);
    AddScoreBar(card, result, animation);
    AddRewards(card, result, animation);

    const auto record = card.Ribbon("HighScore", "p_minigame_high_score", kit::Tone::Red);
    // Tilted on the corner of the card, above the figures of any score.
    record.CenterOn(Align::TopRight, {-130, 34}, {340, 90})->SetFontSize(40);
    record.Root().SetLocalEuler({0, 0, -8});
    record.Add<kit::PopIn>();
    animation.highScore = record.Root();

    const float fill = 0.3f;
    // The fill starts at 0.3 seconds, ends FillSeconds later, and the record is revealed 1.1
    // seconds after that. The clip's length leaves 0.1 seconds beyond this last call, so a later
    // call needs a longer clip.
    const Clip end = Clip::Once(fill + MatchResultCard::FillSeconds + 1.2f)
                         .Call(fill, result, &MatchResultCard::StartFill)
                         .Call(fill + MatchResultCard::FillSeconds, result, &MatchResultCard::ReachEnd)
                         .Call(fill + MatchResultCard::FillSeconds + 1.1f, result, &MatchResultCard::RevealRecord);
    const Clip wobble = Clip::Looping(1.6f).Breathe("HighScore", {0.06f, 0.06f, 0}).Sway("HighScore", {0, 0, 3});
    // Rest has no tracks and calls nothing, which gives the card an idle state in which the fill
    // does not start.
    animator.Add("Rest", Clip::Looping(1)).Add("End", end).Add("isHighScore", wobble);
    return result;
}

void AddScorePlayerRow(const kit::Box& body, VezivuvEndGamesScoringPopup& popup)
{
    const kit::Box row = body.Card("Player").Height(150).AsRow(20, {24, 0, 30, 8});
    popup._avatar = row.Icon("Avatar", {}, 116);
    // Markup is off, so a player name that contains tags is shown as it was typed.
    popup._playerName = row.Label("Name", kit::Style::Heading).Flexible().Aligned(Align::Left)->SetRich(false);
    const auto arrow = row.Icon("RankUp", "hub/rank_up", 76);
    popup._rankUpImage = arrow;
    popup._rank = row.Label("Rank", kit::Style::Number)->SetFontSize(72).SetWrap(false);
}
} // namespace

VezivuvEndGameStatusPopup& AddStatusBanner(Object& parent)
{
    auto& banner = parent.AddChild("Banner").Add<VezivuvEndGameStatusPopup>();
    const auto screen = kit::Screen(banner.GetObject(), "Canvas", hub_order::EndOfGame);
    // The negative margin takes the dimming 200 beyond each edge of its parent. It is a sibling of
    // Content, so fading the content's group leaves it as it is.
    screen.Shape("Dim", palette::Night.WithAlpha(0.4f)).Stretch(-200).Add<kit::FadeIn>();
    const kit::Box content = screen.Area("Content");
    const kit::Box victory = AddBannerFace(content, "Victory", "p_minigame_victory", kit::Tone::Green);
    banner._victoryContainer = victory;
    // Inactive objects are included so that the label is found even if part of the ribbon is
    // switched off.
    banner._victoryTitle = victory.Root().FindBelow("Ribbon")->GetInChildren<Label>(Inactive::Include);
    banner._victoryAnimator = AddVictoryStars(victory);
    // Starts hidden, as victory and defeat share one place.
    banner._failureContainer = AddBannerFace(content, "Defeat", "p_minigame_defeat", kit::Tone::Blue).Hidden();
    banner._canvas = screen;
    banner._canvasGroup = content.GetGroup();
    // Added last, so it lies over both faces and catches a tap anywhere on the content.
    banner._closeButton = content.Hotspot("Skip");
    return banner;
}

VezivuvEndGameSeedGainPopup& AddSeedGainPopup(Object& parent)
{
    auto& popup = parent.AddChild("SeedGain").Add<VezivuvEndGameSeedGainPopup>();
    const auto body = kit::Popup(popup.GetObject(), popup, "p_minigame_seed_title",
                                 {.tone = kit::Tone::Green, .order = hub_order::EndOfGame});
    popup._title = body.title;
    const kit::Box stage = AddMascotStage(body, 520);
    // The safe comes before the seed, so that the seed rises in front of it.
    popup._safeAnimator = AddSafe(stage);
    popup._seedAnimator = AddSeed(stage);
    popup._racoonAnimator = AddRaccoon(stage);
    popup._result = AddMatchResult(body);
    popup._text = body.Label("Message", kit::Style::Body);
    body.Button("Collect", "p_minigame_collect")
        .Id("seed_gain_collect")
        .OnClick(popup, &VezivuvEndGameSeedGainPopup::Close);
    return popup;
}

VezivuvEndGamesFailurePopup& AddFailurePopup(Object& parent)
{
    auto& popup = parent.AddChild("Failure").Add<VezivuvEndGamesFailurePopup>();
    const auto body = kit::Popup(popup.GetObject(), popup, "p_minigame_defeat",
                                 {.tone = kit::Tone::Blue, .order = hub_order::EndOfGame});
    kit::Box(body.close->GetObject()).Id("failure_close");
    // A small stage leaves room for the body of any minigame and the retry section on the shortest screen.
    const kit::Box stage = AddMascotStage(body, 180, 0.5f);
    // The same safe and raccoon as in the seed gain popup, but without a seed, as nothing is won
    // from the safe here.
    popup._safeAnimator = AddSafe(stage);
    popup._racoonAnimator = AddRaccoon(stage);
    popup._result = AddMatchResult(body);
    popup._popupRectTransform = body.GetRect();
    // What grows the popup, with no gap of its own, so that it grows by exactly what its parts need.
    const kit::Box grown = body.Column("Grown", 0).Fit(Axes::Vertical);
    // Left empty here, to take the body that belongs to the minigame; the column grows with it and
    // pushes the retry section down.
    popup._contentContainer = grown.Area("Content").GetRect();

    const kit::Box section =
        grown.Well("Again").Height(VezivuvEndGamesFailurePopup::RetrySectionHeight).AsColumn(8, {110, 24, 110, 30});
    popup._gameLogo = AddGameLogo(section).Flexible();
    popup._retryText = section.Label("Text", kit::Style::Note, "p_minigame_try_again").Height(70);
    popup._retryButton = AddTicketButton(section, "Retry", kit::Tone::Green).Id("failure_retry");
    popup._retrySection = section;
    return popup;
}

VezivuvEndGamesScoringPopup& AddScoringPopup(Object& parent)
{
    auto& popup = parent.AddChild("Scoring").Add<VezivuvEndGamesScoringPopup>();
    const auto body = kit::Popup(popup.GetObject(), popup, "p_minigame_score_title", {.order = hub_order::EndOfGame});
    popup._gameLogo = AddGameLogo(body).Height(200);

    const kit::Box well = body.Well("Result").Height(280);
    well.Picture("Trophy", "ui/trophy").Pin(Align::Left, {40, 0}, {190, 190});
    // The left margin of 240 keeps the score clear of the trophy, which spans 40 to 230.
    popup._score = well.Label("Score", kit::Style::Huge).Stretch({240, 20, 60, 20})->SetColor(palette::Gold);
    const auto record = well.Ribbon("HighScore", "p_minigame_high_score", kit::Tone::Red);
    record.CenterOn(Align::TopRight, {-170, -10}, {380, 100})->SetFontSize(44);
    record.Root().SetLocalEuler({0, 0, -6});
    record.Add<kit::PopIn>();
    popup._newHightScoreImage = record;

    AddScorePlayerRow(body, popup);
    body.Button("OpenLeaderboard", "p_leaderboard_title", "ui/crown", kit::Tone::Blue)
        .OnClick(popup, &VezivuvEndGamesScoringPopup::OpenLeaderboard);
    body.Button("Next", "p_minigame_continue").OnClick(popup, &VezivuvEndGamesScoringPopup::Close);
    // Added under the same parent and not inside this popup, so that it does not depend on the
    // scoring popup being shown.
    popup._leaderboardPopup = AddLeaderboardPopup(parent);
    return popup;
}
} // namespace tov
