/*
 * Checks easing curves, loops, sequences, callbacks and lifetimes of tweens, mostly by sliding one
 * box along x and sampling it between frames. Tweens start by themselves once made and advance
 * with the stage, where 15 frames are half a second. Callbacks write to a list of notes, which
 * shows what ran and in which order. Linear easing keeps the expected positions simple fractions
 * of the way.
 */
#include "engine/animation/Tweens.h"
#include "engine/scene/Component.h"
#include "main/TestLog.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace tov
{
namespace
{

using testing::ElementsAre;

class Tweens : public testing::Test, public test::Stage
{
protected:
    Tween Slide(float to, float seconds) { return tween::MoveLocal(_box, Axis::X, to, seconds).SetEase(Ease::Linear); }
    Tween::Callback Note(std::string text)
    {
        return [this, text] { _notes.push_back(text); };
    }
    float X() const { return _box.LocalPosition().x; }

    // The base classes are built before the members, so the scene is already there for this
    // initializer.
    Object& _box = Scene().AddChild("Box");
    std::vector<std::string> _notes;
};

TEST(Eases, MatchTheirStandardValues)
{
    const struct
    {
        Easing easing;
        float progress;
        float expected;
    } cases[] = {
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutSine, 0.75f, 0.85355f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutBack, 0.5f, 1.0877f},
        {Ease::OutElastic, 0.2f, 1.125f},
        {Ease::OutBounce, 0.5f, 0.76563f},
        {Flashes{8}, 0.125f, 1},
        {Flashes{8}, 1, 0},
        {Curve{{0, 0}, {0.8f, 1.2f}, {1, 1}}, 0.8f, 1.2f},
        {Curve{{0, 0}, {0.3f, 0}, {1, 1}}, 0.2f, 0},
        {Curve::Line(0, 1), 0.3f, 0.3f},
    };
    // Two of the curve cases guard its shape between keys: it passes exactly through (0.8, 1.2),
    // and it stays flat between two keys of height 0 instead of dipping before the rise.
    for (const auto& [easing, progress, expected] : cases)
        EXPECT_NEAR(Evaluate(easing, progress), expected, 1e-4f) << "at " << progress;
}

TEST_F(Tweens, WaitTheirDelayThenLoopAndEndOnTime)
{
    Slide(10, 1).From(4).SetDelay(0.5f).SetLoops(3, Loop::BackAndForth).OnLoop(Note("loop")).OnComplete(Note("done"));
    // From takes hold at once, before the delay has run.
    EXPECT_EQ(X(), 4);
    // Samples are half a second apart: the first ends the delay, then each pass from 4 to 10 or
    // back takes two. The third pass runs forwards, so the tween ends at 10, and its end counts as
    // a loop before it counts as completion.
    for (const float expected : {4, 7, 10, 7, 4, 7, 10})
    {
        Step(15);
        EXPECT_NEAR(X(), expected, 1e-3f);
    }
    EXPECT_THAT(_notes, ElementsAre("loop", "loop", "loop", "done"));
    EXPECT_FALSE(tween::IsRunning(_box));

    // Each loop starts where the last one ended: 10 + 3 × 2 = 16, after 3 × 3 frames.
    Slide(2, 0.1f).SetRelative().SetLoops(3, Loop::Accumulate);
    Step(9);
    EXPECT_NEAR(X(), 16, 1e-3f);
}

TEST_F(Tweens, TurnTheShortWayAndJumpInArcs)
{
    _box.SetEuler({0, 350, 0});
    tween::Rotate(_box, Vec3(0, 30, 0), 1).SetEase(Ease::Linear);
    tween::Jump(_box, {4, 2, 0}, 3, 1, 1);
    Step(15);
    // From 350 to 30 the short way is 40 degrees through 360, so halfway is 370, read as 10. The
    // long way would pass 190.
    EXPECT_NEAR(_box.Euler().y, 10, 0.01f);
    // Halfway along, the straight path is at y = 1 and the arc adds its full height of 3.
    EXPECT_NEAR(_box.Position().y, 4, 1e-3f);
    Step(15);
    EXPECT_EQ(_box.Position(), Vec3(4, 2, 0));
}

TEST_F(Tweens, SequencesRunTheirStepsInOrderOnEveryLoop)
{
    tween::Sequence(_box)
        .Call(Note("first"))
        .Then(Slide(10, 0.5f).OnComplete(Note("out")))
        .With(tween::Scale(_box, 2, 1))
        .Wait(0.5f)
        .Then(Slide(20, 0.5f))
        .Call(Note("last"))
        .SetLoops(2)
        .OnComplete(Note("done"));
    // A loop takes 2 s: the scaling outlasts the slide beside it, so the wait starts at 1 s and
    // the second slide at 1.5 s. The fourth sample falls on the start of the second loop, where
    // the box is back at 0.
    for (const float expected : {10, 10, 10, 0, 10})
    {
        Step(15);
        EXPECT_NEAR(X(), expected, 0.01f);
    }
    // Jumps to the end of the last loop, and callbacks that are still due run on the way.
    tween::Complete(_box);
    EXPECT_EQ(X(), 20);
    EXPECT_THAT(_notes, ElementsAre("first", "out", "last", "first", "out", "last", "done"));
}

TEST_F(Tweens, KillingSkipsTheCallbacksAndCompletingRunsThem)
{
    Slide(30, 1).SetId("slide").OnComplete(Note("killed"));
    Step(10);
    tween::Kill("slide");
    Step(30);
    EXPECT_NEAR(X(), 10, 1e-3f);

    // The callback completes the box's tweens while one of them is completing, then starts
    // another. Neither that nor the second Complete below may run it again, and the new slide must
    // wait for the coming frames, hence X is 0 first and 5 later.
    const Tween endless = Slide(0, 0.1f).Forever(Loop::BackAndForth).OnComplete([this] {
        _notes.push_back("completed");
        tween::Complete(_box);
        Slide(5, 0.1f);
    });
    Step(4);
    endless.Complete();
    endless.Complete();
    EXPECT_EQ(X(), 0);
    Step(3);
    EXPECT_EQ(X(), 5);
    EXPECT_THAT(_notes, ElementsAre("completed"));
}

TEST_F(Tweens, StopWithTheirTargetOrOwnerButRunWhileHidden)
{
    Object& owner = Scene().AddChild("Owner");
    Object& doomed = Scene().AddChild("Doomed");
    // The box stays hidden for the whole test, yet its slide must reach 1.
    _box.SetActive(false);
    // The first callback lapses with its owner while the slide itself goes on. The second throws,
    // which must not keep the later "unharmed" from running.
    Slide(1, 0.2f).OnComplete(owner, Note("lapsed")).OnComplete([] { throw std::runtime_error("broken"); });
    tween::After(_box, 0.2f, Note("owned")).SetOwner(owner);
    tween::After(_box, 0.3f, Note("unharmed"));
    // The first step destroys the sequence's own target, so the steps after it must not run.
    tween::Sequence(doomed).Call([&] { doomed.DestroyNow(); }).Then(tween::Scale(doomed, 2, 0)).Call(Note("late"));
    owner.Destroy();
    test::ExpectError("broken");
    Step(10);
    EXPECT_EQ(X(), 1);
    EXPECT_THAT(_notes, ElementsAre("unharmed"));
}

TEST_F(Tweens, CanBeAwaitedEvenWhenTheyAreKilled)
{
    struct Flow : Component
    {
        Routine InRoutine(Tween tween) { co_await tween; }
        Task<> InTask(Tween tween) { co_await tween; }
    };
    auto& flow = _box.Add<Flow>();
    const Tween endless = Slide(1, 1).Forever();
    const RoutineHandle routine = flow.Start(flow.InRoutine(tween::Scale(_box, 2, 0.2f)));
    const Task<> task = flow.InTask(endless);
    // The scaling takes 6 frames, so the routine still waits after 5 and is through after 7.
    Step(5);
    EXPECT_TRUE(routine.IsRunning());
    Step(2);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(task.IsDone());
    // An endless tween never completes, so the kill itself has to wake the task that awaits it.
    endless.Kill();
    Await(task, 0.1);
}

TEST_F(Tweens, OverlappingPunchesAndShakesEndAtRest)
{
    _box.SetLocalPosition({1, 2, 0});
    for (int hit = 0; hit < 5; ++hit)
    {
        tween::PunchScale(_box, 0.3f, 0.3f);
        tween::ShakePosition(_box, 5, 0.4f);
        Step(2);
        EXPECT_GT(_box.Scale().x, 1.1f);
        EXPECT_NE(_box.LocalPosition().y, 2);
    }
    // Moves the box while shakes are still running. They must end around the new x of 50, not put
    // back the place where they began.
    Slide(50, 0).Complete();
    Wait(1);
    EXPECT_EQ(_box.Scale(), Vec3(1));
    EXPECT_EQ(_box.LocalPosition(), Vec3(50, 2, 0));

    tween::ShakeRotation(_box, 40, 1);
    Step(3);
    // A shake cut short has to take its offset away again.
    tween::Kill(_box);
    EXPECT_EQ(_box.LocalRotation(), Quat());
}

} // namespace
} // namespace tov
