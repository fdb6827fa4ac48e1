/*
 * Runs the game's small visual effects on a stage with a screen and one panel, built anew for each
 * test. A test attaches an effect component, sets its fields by hand, starts it and lets time pass
 * with Wait, in seconds, or Step, in frames. Several tests interrupt an effect midway, as that is
 * where a late callback or a leftover movement would show.
 */
#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/ui/Image.h"
#include "game/kit/Kit.h"
#include "game/player/effects/EventComponents.h"
#include "game/player/effects/FadeAlpha.h"
#include "game/player/effects/FlagsCounter.h"
#include "game/player/effects/ImageAnimations.h"
#include "game/player/effects/PanelAnimations.h"
#include "game/player/effects/ParticleEffects.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{
struct Effects : test::Stage, testing::Test
{
    kit::Box screen = kit::Screen(Scene(), "Screen", 0);
    kit::Node<Image> panel = screen.Shape("Panel", palette::Cream).CenterOn(Align::Center, {0, -500}, {100, 100});
};
} // namespace

TEST_F(Effects, AnInstantFadeOverridesARunningOneWhoseCallbackStillComes)
{
    auto& fade = panel.Add<FadeAlpha>();
    int calls = 0;
    // This fade starts before any image is set, and its callback never comes: the final count is
    // 10, not 11.
    fade.Fade(false, [&] { ++calls; });
    fade._imagesToFade = {panel};
    fade.Fade(false, [&] { calls += 10; });
    Wait(0.25);
    EXPECT_NEAR(panel->_color.a, 0.5, 0.15);
    fade.FadeInstant(true);
    Wait(1);
    EXPECT_EQ(panel->_color.a, 1);
    EXPECT_EQ(calls, 10);
}

TEST_F(Effects, ABarStartsAgainFromEmptyRatherThanShrink)
{
    auto& slider = panel.Add<ImageSliderItem>();
    slider._sliderImage = panel;
    slider.SetNewFillAmount(0.8f, false);
    // 0.5 is less than the 0.8 shown, so the bar drops to empty and grows from there. Asking for
    // 0.5 again on the way does not keep it from arriving.
    slider.SetNewFillAmount(0.5f, true);
    EXPECT_EQ(panel->_fillAmount, 0);
    Step(3);
    slider.SetNewFillAmount(0.5f, true);
    Wait(0.25);
    EXPECT_FLOAT_EQ(panel->_fillAmount, 0.5f);
}

TEST_F(Effects, ASequenceRestsOnItsLastPictureBeforeItCallsBack)
{
    auto& sequence = panel.Add<ImageSequenceAnimator>();
    sequence.StopAnimation();
    sequence._myImage = panel;
    sequence._spriteArray = {kit::SpriteNamed("ui/seed"), kit::SpriteNamed("ui/ticket")};
    int rounds = 0;
    sequence.StartAnimation([&] { ++rounds; });
    Wait(5);
    EXPECT_EQ(panel->GetSprite(), sequence._spriteArray.back());
    EXPECT_EQ(rounds, 0);
    WaitUntil([&] { return rounds == 1; }, "the rest ends", 1);
    EXPECT_EQ(panel->GetSprite(), sequence._spriteArray.front());
}

TEST_F(Effects, APanelShownAgainWhileHidingStays)
{
    auto& pop = panel.Add<PopAnimationUI>();
    pop._canvasGroup = panel.GetGroup();
    pop._objectParents = panel;
    // This hide is cut off after two frames. The wait of half a second is longer than a full hide
    // takes, as the end of the test shows, so a hide still running would have put the panel away
    // by then.
    pop.HidePopUp();
    Step(2);
    pop.ShowPopUp();
    Wait(0.5);
    EXPECT_TRUE(IsShown("Panel"));
    EXPECT_EQ(panel.Root().Scale(), Vec3(1));
    pop.HidePopUp();
    Wait(0.2);
    EXPECT_FALSE(panel.Root().IsActive());
}

TEST_F(Effects, APanelSlidesInAndBackOut)
{
    const Vec3 home = panel.Hidden().Root().LocalPosition();
    auto& slide = panel.Add<PopSlideAnimation>();
    slide.popupTransform = panel;
    std::string heard;
    slide.OnPopupShowed.Add(*this, [&] { heard += "shown "; });
    slide.OnPopupHided.Add(*this, [&] { heard += "hidden"; });
    slide.ShowPopup();
    Wait(0.6);
    EXPECT_EQ(panel.Root().LocalPosition(), Vec3(0));
    slide.HidePopup();
    Wait(0.6);
    EXPECT_EQ(panel.Root().LocalPosition(), home);
    EXPECT_EQ(heard, "shown hidden");
}

TEST_F(Effects, AMoveToATargetAndBackEndsOnceEachTimeEvenWhenTurnedMidway)
{
    Object& mover = Scene().AddChild("Mover").SetPosition({1, 0, 0});
    auto& move = mover.Add<MoveFromTo>();
    move._targetPos = Scene().AddChild("Target").SetPosition({5, 2, 0});
    move._useTarget = true;
    int ends = 0;
    move.OnComplete.Add(*this, [&] { ++ends; });
    mover.SetActive(false).SetActive(true);
    move.StartMove(false);
    Wait(0.6);
    EXPECT_EQ(mover.Position(), Vec3(5, 2, 0));
    EXPECT_EQ(ends, 1);

    // The second and third starts come before the move ahead of them has arrived, so only the last
    // of the three ends, and the count goes from 1 to 2.
    move.StartMove(true);
    Wait(0.2);
    move.StartMove(false);
    Wait(0.2);
    move.StartMove(true);
    Wait(0.6);
    EXPECT_EQ(mover.Position(), Vec3(1, 0, 0));
    EXPECT_EQ(ends, 2);

    move._useTarget = false;
    move._offsetPos = {0, -3, 0};
    move.StartMove(false);
    Wait(0.6);
    EXPECT_EQ(mover.Position(), Vec3(1, -3, 0));
}

TEST_F(Effects, AFlagCountBouncesInAndStopsWhenHidden)
{
    const auto flags = AddFlagsCounter(screen);
    flags->Populate(2);
    Step(3);
    const float scale = flags.Hidden().Root().Scale().x;
    Wait(1);
    EXPECT_EQ(flags.Root().Scale().x, scale);
    EXPECT_LT(scale, 1);
    flags.Root().SetActive(true);
    Wait(0.6);
    EXPECT_EQ(TextOf("FlagsCounter"), "2/3");
}

TEST_F(Effects, ACollectorSwallowsWhatEntersItsZone)
{
    // At speed 2 a particle has gone 2 units after one second, short of the zone at 3, and is past
    // it by 2.5 seconds. With a lifetime of 60 it cannot have died of age.
    ParticleEmitter& emitter =
        particles::Add(Scene(), "Xp", {.duration = 0, .coneDegrees = 0, .lifetime = 60, .speed = 2});
    auto& xp = emitter.GetObject().Add<XPParticle>();
    xp._zone = Scene().AddChild("Zone").SetPosition({0, 3, 0});
    xp.SpawnParticle(3);
    Wait(1);
    EXPECT_EQ(emitter.Count(), 3);
    Wait(1.5);
    EXPECT_EQ(emitter.Count(), 0);
}

TEST_F(Effects, DestructionIsToldOnlyToListenersAddedAfterCreation)
{
    std::string heard;
    // The component is added while the panel is inactive, and its creation is put off until the
    // panel is shown. A listener added in between is not told.
    auto& utility = panel.Hidden().Add<DestroyedEventUtility>();
    utility.DestroyedEvent.Add(*this, [&] { heard += "early"; });
    panel.Root().SetActive(true);
    utility.DestroyedEvent.Add(*this, [&] { heard += "late"; });
    panel.Root().DestroyNow();
    EXPECT_EQ(heard, "late");
}
} // namespace tov
