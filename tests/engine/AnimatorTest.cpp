/*
 * Drives an animator over a small model and checks states, signals and the pose of the parts. The
 * fixture builds the model first and adds the clips after it, then each test steps the stage at
 * thirty frames a second. What a clip moves, scales or hides has to return to rest when another
 * state takes over.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/Group.h"
#include "support/Stage.h"

#include <gmock/gmock.h>

namespace tov
{
namespace
{

using testing::ElementsAre;

class Animators : public testing::Test, public test::Stage
{
protected:
    // Clips reach the leg both by its bare name and by its path. The first state added is the one
    // it starts in.
    Animators()
    {
        _animator.Add("Idle", {})
            .Add("Walk", Clip::Looping(1).Bob("Leg", {0, 2, 0}).Signal(0, "left").Signal(0.5f, "right"))
            .While("Walking", "Walk")
            .AddOneShot("Wave", Clip::Once(0.5f).Scale("Body/Leg", {{0, 1}, {0.5f, 3}}).Show("Hat", {{0, false}}))
            .OnTrigger("Greet", "Wave", "Walk");
        _animator.Signalled.Add(*this, [this](const std::string& name) { _signals.push_back(name); });
    }

    // Members are built in this order, so the parts exist before the constructor describes clips
    // for them.
    Object& _model = Scene().AddChild("Model");
    Object& _leg = _model.AddChild("Body").AddChild("Leg").SetLocalPosition({1, 5, 0});
    Object& _hat = _model.AddChild("Hat");
    Animator& _animator = _model.Add<Animator>();
    std::vector<std::string> _signals;
};

TEST_F(Animators, FollowBoolsAndTriggersAndPutPartsBackAtRest)
{
    // Idle has no way out on this trigger, and it is not remembered: otherwise Walk would go on to
    // Wave below.
    _animator.SetTrigger("Greet");
    EXPECT_EQ(_animator.StateName(), "Idle");
    _animator._speed = 0.5f;
    _animator.SetBool("Walking", true);
    // Half a second at half speed is a quarter of the pass, the top of the bob: 5 + 2.
    Step(15);
    EXPECT_NEAR(_leg.LocalPosition().y, 7, 1e-3f);

    _animator.SetTrigger("Greet");
    // Halfway through Wave the scale is between 1 and 3. Wave does not move the leg, so its
    // position is back at rest.
    Step(15);
    EXPECT_EQ(_leg.LocalPosition(), Vec3(1, 5, 0));
    EXPECT_NEAR(_leg.Scale().x, 2, 1e-3f);
    EXPECT_NEAR(_animator.Progress(), 0.5f, 1e-3f);
    EXPECT_FALSE(_hat.IsActive());

    Step(16);
    EXPECT_EQ(_animator.StateName(), "Walk");
    EXPECT_EQ(_leg.Scale(), Vec3(1));
    EXPECT_TRUE(_hat.IsActive());
}

TEST_F(Animators, SignalOnceAPassEvenWhenAFrameSkipsOne)
{
    _animator._speed = 40;
    _animator.Play("Walk");
    // One frame covers 1.33 seconds of a clip one second long, passing the marks at 0, 0.5 and 1.
    Step();
    EXPECT_THAT(_signals, ElementsAre("left", "right", "left"));

    _animator.Signalled.Add(*this, [this] { _model.DestroyNow(); });
    // The next frame passes "right" first, and its listener destroys the model, so the later marks
    // of that frame must not be signalled.
    Step();
    EXPECT_EQ(_signals.size(), 4);
}

TEST_F(Animators, StartAfreshWhenShownUnlessAStateWasAskedFor)
{
    _animator.Play("Walk");
    Step(3);
    _model.SetActive(false).SetActive(true);
    EXPECT_EQ(_animator.StateName(), "Idle");
    EXPECT_EQ(_leg.LocalPosition().y, 5);

    _model.SetActive(false);
    _animator.SetTrigger("Wave");
    // Two seconds pass while hidden, yet the half-second Wave has not run out, since time stands
    // still for a hidden animator.
    Step(60);
    _model.SetActive(true);
    EXPECT_EQ(_animator.StateName(), "Wave");
    EXPECT_FALSE(_hat.IsActive());
}

TEST_F(Animators, AWidgetHeldAsideStillFollowsItsAnchor)
{
    Rect& panel = Rect::Of(Scene().AddChild("Panel")).Pin(Align::Center, {}, {200, 200});
    Object& bar = panel.GetObject().AddChild("Bar");
    Rect::Of(bar).Pin(Align::TopRight, {-10, -10}, {50, 50});
    auto& animator = bar.Add<Animator>();
    // The empty path means the object itself. The clip holds the bar 500 to the side and
    // invisible.
    animator.Add("Out", Clip::Once(0).Move("", {{0, {500, 0, 0}}}).Fade("", {{0, 0}})).Add("In", {});
    Step();
    EXPECT_EQ(Group::OpacityOf(bar), 0);

    // The layout runs while the bar is held aside, and the shift must not become part of its
    // anchored position.
    panel.SetSize(400, 400).LayOutNow();
    animator.SetTrigger("In");
    EXPECT_EQ(Rect::Of(bar).AnchoredPosition(), Vec2(-10, -10));
    EXPECT_EQ(Group::OpacityOf(bar), 1);
}

} // namespace
} // namespace tov
