/*
 * Puts small scene widgets under one holder and steps a stage to see where they stand over time.
 * Each test sets a widget's fields directly, lets frames pass and then checks transforms or
 * animator states. The cases cover gestures and scales that repeat or return, a sign that follows
 * the camera, and a list of animators with gaps in it.
 */
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/kit/MotionWidgets.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{
struct Widgets : test::Stage, testing::Test
{
    Object& holder = Scene().AddChild("Holder");
};

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_LT(glm::distance(actual, expected), 0.01f) << actual.x << " " << actual.y << " " << actual.z;
}
} // namespace

TEST_F(Widgets, AHandGesturesFromItsStartToItsTargetAgainAndAgainAndGoesAlongWithWhatItShows)
{
    Object& start = holder.AddChild("Start").SetLocalPosition({-2, 0, 0});
    Object& hand = holder.AddChild("Hand");
    auto& motion = hand.Add<Tuto_HandMotion>();
    motion._parent = start;
    motion._targetPosition = {2, 1, 0};
    motion._speed = 1;
    // The fields were set after the component was added, so switching the object off and on starts
    // the gesture afresh with them.
    hand.SetActive(false).SetActive(true);
    Step();
    ExpectNear(hand.LocalPosition(), {-2, 0, 0});
    Wait(0.5);
    // Halfway through the one-second gesture the hand must be between its ends, neither waiting at
    // the start nor already at the target.
    EXPECT_GT(hand.LocalPosition().x, -1.5f);
    EXPECT_LT(hand.LocalPosition().x, 1.5f);

    // What it points at moves mid-gesture: the hand still ends on its target there, and starts over from the start.
    holder.SetPosition({10, 0, 0});
    // At 0.9 seconds the hand is on its target, and 0.2 later it is back near the start. Start and
    // hand both hang from the holder, so its move of 10 leaves their local positions as they were.
    Wait(0.4);
    ExpectNear(hand.LocalPosition(), {2, 1, 0});
    Wait(0.2);
    EXPECT_LT(hand.LocalPosition().x, -1.5f);

    hand.SetActive(false);
    const Vec3 resting = hand.Position();
    Wait(0.5);
    EXPECT_EQ(hand.Position(), resting);
}

TEST_F(Widgets, APunchSetToCycleBeatsOnAndScalesGoBackToTheirStart)
{
    Object& heart = holder.AddChild("Heart");
    auto& beat = heart.Add<DoPunchScale>();
    beat._onStart = beat._isACycle = true;
    beat._scaleValue = Vec3(0.2f);
    Wait(2);
    float largest = 0;
    // Sampling starts after two seconds, so a beat must still be going on by then. The largest of
    // 15 frames is taken because one frame could fall between beats.
    for (int frame = 0; frame < 15; ++frame, Step())
        largest = std::max(largest, heart.Scale().x);
    EXPECT_GT(largest, 1.1f);

    Object& badge = holder.AddChild("Badge");
    auto& grow = badge.Add<DoPunchScale>();
    grow._startScale = Vec3(1);
    grow.DoScale(1.5f);
    Wait(0.6);
    EXPECT_EQ(badge.Scale(), Vec3(1.5f));
    grow.DoScaleReset();
    Wait(0.6);
    // Compared exactly: the animation must end on the start scale itself, not merely near it.
    EXPECT_EQ(badge.Scale(), Vec3(1));
}
TEST_F(Widgets, ASignTakesTheCamerasHeadingAndStaysUpright)
{
    Object& eye = Scene().AddChild("Eye");
    eye.Add<Camera>();
    Object& sign = holder.AddChild("Sign").SetEuler({10, 80, 5});
    sign.Add<UILookAtCamera>();
    for (const float heading : {30.f, -120.f})
    {
        eye.SetEuler({40, heading, 0});
        Step();
        const Vec3 ahead = eye.Forward();
        // The camera's pitch of 40 is removed by flattening its direction and bringing it back to
        // length 1, which leaves only the heading.
        ExpectNear(sign.Forward(), glm::normalize(Vec3(ahead.x, 0, ahead.z)));
        ExpectNear(sign.Rotation() * Vec3(0, 1, 0), {0, 1, 0});
    }

    // Straight down, the camera has no heading, and the last one holds.
    const Vec3 kept = sign.Forward();
    // Looking straight down leaves nothing to flatten onto the ground, and a vector of length zero
    // cannot be normalised.
    eye.SetEuler({90, 0, 0});
    Step();
    ExpectNear(sign.Forward(), kept);
}

TEST_F(Widgets, OneStatePlaysOnEveryAnimatorOfTheList)
{
    const auto addAnimator = [this](std::string name) -> Animator& {
        return holder.AddChild(std::move(name)).Add<Animator>().Add("Idle", {}).Add("Cheer", Clip::Once(1));
    };
    auto& together = holder.Add<StateChangeAnim>();
    Animator& left = addAnimator("Left");
    Animator& right = addAnimator("Right");
    Animator& gone = addAnimator("Gone");
    // The list holds an empty entry and one whose object is destroyed. Both must be passed over,
    // and the animator after them must still be reached.
    together.animators = {left, {}, gone, right};
    gone.GetObject().Destroy();
    // Lets the destruction take effect before the list is used.
    Step();

    together.ChangeAnimByAnimator("Cheer");
    EXPECT_EQ(left.StateName(), "Cheer");
    EXPECT_EQ(right.StateName(), "Cheer");
}
} // namespace tov
