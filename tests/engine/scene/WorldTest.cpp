/*
 * Checks the life of components, routines, events, scenes and pointer input by running a stage
 * frame by frame. Most tests let a probe component append a short mark for each callback to one
 * shared string, then compare the whole string, so both the order and the absence of calls are
 * checked. Reading the string also empties it, which makes every comparison cover only what
 * happened since the last one. Expected strings therefore depend on exactly where frames are
 * stepped and the trace is taken.
 */
#include "main/TestLog.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{
// Writes each of its callbacks to a shared trace.
class Probe : public Component
{
public:
    Probe(std::string& trace, std::string name, int order = 0) : _trace(trace), _name(std::move(name)), _order(order) {}

    Routine Count(int times)
    {
        for (int i = 0; i < times; ++i)
        {
            Note(std::to_string(i));
            co_await NextFrame();
        }
    }
    // Each inner count must finish, including its last wait for a frame, before the next begins,
    // so the trace reads "0 1 0 !".
    Routine CountTwice()
    {
        co_await Count(2);
        co_await Count(1);
        Note("!");
    }
    // Destroying the owner does not cut the routine off at once: it runs on to its next wait, so
    // "?" is traced, but it is not resumed after that.
    Routine DestroySelf()
    {
        co_await NextFrame();
        GetObject().DestroyNow();
        Note("?");
        co_await NextFrame();
        Note("never");
    }
    // A task, unlike the routines above, is not stopped when its owner goes: "paid" is still
    // traced, and the flow ends at the next line, which reaches for the destroyed owner's object.
    Task<> Purchase()
    {
        co_await Delay(100);
        Note("paid");
        GetObject().SetActive(false);
        Note("never");
    }
    void Tick() { Note("."); }

    std::function<void()> _onUpdate;
    // Read only in OnEnable, so setting it on an enabled probe has no effect until the probe is
    // disabled and enabled again.
    Event<>* _listenWhileEnabled = nullptr;

private:
    void Note(const std::string& what) { _trace += _name + what + " "; }
    int CreationOrder() const override { return _order; }
    void OnCreate() override { Note("c"); }
    void OnEnable() override
    {
        Note("e");
        if (_listenWhileEnabled)
            ListenWhileEnabled(*_listenWhileEnabled, &Probe::Tick);
    }
    void OnStart() override { Note("s"); }
    void OnDisable() override { Note("d"); }
    void OnDestroy() override { Note("x"); }
    void OnUpdate() override
    {
        if (_onUpdate)
            _onUpdate();
    }

    std::string& _trace;
    std::string _name;
    int _order;
};

struct WorldTest : testing::Test
{
    std::string Take() { return std::exchange(trace, {}); }
    // Steps one frame so that creation, enabling and start are over, then drops their marks. It
    // clears the whole shared trace, so take anything still wanted from it before adding another
    // probe.
    Probe& AddStarted(std::string name = "")
    {
        Probe& probe = stage.Scene().AddChild("Probe").Add<Probe>(trace, name);
        stage.Step();
        trace.clear();
        return probe;
    }

    // Must stay declared before the stage: members are destroyed in reverse order, and probes that
    // go down with the stage still write here.
    std::string trace;
    test::Stage stage;
};

TEST_F(WorldTest, ATemplateIsCreatedAndEnabledInOrderBeforeItStarts)
{
    Object& root = Instantiate([&](Object& object) {
        object.Add<Probe>(trace, "A");
        object.AddChild("Plain").Add<Probe>(trace, "B");
        object.AddChild("Early").Add<Probe>(trace, "C", -1);
        object.AddChild("Hidden").SetActive(false).AddChild("Inner").Add<Probe>(trace, "D");
        EXPECT_EQ(trace, "");
    });
    stage.Step();
    // The probe with order -1 is created and enabled before the others are even created, while
    // those are all created before any is enabled. Starts follow later, in the same order. D,
    // under a hidden object, gets no callback yet.
    EXPECT_EQ(Take(), "Cc Ce Ac Bc Ae Be Cs As Bs ");
    EXPECT_EQ(World::Get().FindAll<Probe>().size(), 3u);
    EXPECT_EQ(World::Get().FindAll<Component>(Inactive::Include).size(), 4u);

    root.Find("Hidden")->SetActive(true).SetActive(false);
    root.Destroy();
    // D is created on its first activation but never starts, since no frame passes before it is
    // hidden again. Destroy() has left no mark yet; it takes effect in the next step.
    EXPECT_EQ(Take(), "Dc De Dd ");
    stage.Step();
    // All disabling comes before any destruction, and here C keeps its place in the tree in spite
    // of its order. D was disabled already, so it gets only its "x".
    EXPECT_EQ(Take(), "Ad Bd Cd Ax Bx Cx Dx ");
}

TEST_F(WorldTest, RoutinesStopWhenHiddenButMayStartHidden)
{
    Probe& probe = AddStarted();
    const RoutineHandle nested = probe.Start(probe.CountTwice());
    stage.Await([](RoutineHandle handle) -> Task<> { co_await handle; }(nested));
    EXPECT_EQ(Take(), "0 1 0 ! ");

    probe.Start(probe.Count(9));
    probe.Every(0.1f, 0.1f, &Probe::Tick, "tick");
    probe.GetObject().SetActive(false);
    stage.Wait(0.2);
    // The count runs up to its first wait as soon as it is started, hence "0" before "d", and
    // hiding then ends it. The repeated call is no routine and goes on while hidden, twice in 0.2
    // seconds.
    EXPECT_EQ(Take(), "0 d . . ");

    probe.CancelCalls("tick");
    // Started on an object that is already hidden, the routine runs all the same, until it is
    // stopped by name.
    probe.Start(probe.Count(9), "count");
    stage.Step();
    probe.StopRoutines("count");
    stage.Wait(1);
    EXPECT_EQ(Take(), "0 1 ");
}

TEST_F(WorldTest, AListenerWhileEnabledLapsesWhenDisabledOrDestroyed)
{
    Event<> event;
    Probe& probe = AddStarted();
    probe._listenWhileEnabled = &event;
    probe.SetEnabled(false);
    EXPECT_THROW(probe.ListenWhileEnabled(event, [] {}), std::logic_error);
    probe.SetEnabled(true);
    event.Raise();
    probe.GetObject().SetActive(false);
    event.Raise();
    probe.GetObject().SetActive(true);
    event.Raise();
    // The raise while hidden leaves no mark, and the last one leaves a single dot: enabling again
    // must not pile up listeners.
    EXPECT_EQ(Take(), "d e . d e . ");

    probe.GetObject().DestroyNow();
    event.Raise();
    EXPECT_EQ(Take(), "d x ");
    EXPECT_FALSE(event.HasListeners());
}

// Changes made by a listener during a raise: the raise goes over the listeners as they were, skipping those whose
// component has been disabled or destroyed meanwhile; one enabled meanwhile is called from the next raise on, once.
TEST_F(WorldTest, ListenersWhileEnabledFollowWhatARaiseDoesToTheirComponents)
{
    struct Case
    {
        const char* what;
        std::function<void(Probe& b, Probe& d)> act;
        const char* during;
        const char* next;
    };
    const Case cases[] = {
        {"disabled", [](Probe& b, Probe&) { b.SetEnabled(false); }, "Bd A. C. ", "A. C. "},
        {"disabled and enabled",
         [](Probe& b, Probe&) {
             b.SetEnabled(false);
             b.SetEnabled(true);
         },
         "Bd Be A. C. ", "A. C. B. "},
        {"hidden", [](Probe& b, Probe&) { b.GetObject().SetActive(false); }, "Bd A. C. ", "A. C. "},
        {"destroyed", [](Probe& b, Probe&) { b.GetObject().DestroyNow(); }, "Bd Bx A. C. ", "A. C. "},
        {"another enabled", [](Probe&, Probe& d) { d.SetEnabled(true); }, "De A. B. C. ", "A. B. C. D. "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Event<> event;
        Probe& first = AddStarted("X");
        std::function<void()> act;
        first.ListenWhileEnabled(event, [&] {
            // Taking the action out before calling it makes it run in the first raise only, so the
            // second shows the lasting effect. This listener was added first and so acts before A
            // to D are called.
            if (act)
                std::exchange(act, {})();
        });
        Probe* probes[4];
        for (int i = 0; i < 4; ++i)
        {
            probes[i] = &AddStarted(std::string(1, static_cast<char>('A' + i)));
            probes[i]->_listenWhileEnabled = &event;
            probes[i]->SetEnabled(false);
            // D stays disabled and is not yet listening. A, B and C are enabled in turn, which
            // sets their order in the event; a B enabled again moves to the end.
            probes[i]->SetEnabled(i != 3);
        }
        Take();
        act = [&] { c.act(*probes[1], *probes[3]); };
        event.Raise();
        EXPECT_EQ(Take(), c.during);
        event.Raise();
        EXPECT_EQ(Take(), c.next);
        stage.Scene().DestroyChildren();
        Take();
    }
}

// Removing an owner's listeners takes those it listens with while enabled; one with another owner's method is that
// owner's, and lapses with either.
TEST_F(WorldTest, AListenerWhileEnabledIsItsOwnersAndLapsesWithEither)
{
    Event<> event;
    Probe& listener = AddStarted("L");
    Probe* owner = &AddStarted("O");
    listener.ListenWhileEnabled(event, *owner, &Probe::Tick);
    listener.ListenWhileEnabled(event, &Probe::Tick);
    event.Raise();
    EXPECT_EQ(Take(), "O. L. ");
    // Takes away only the listener's own Tick. The one that calls O's method belongs to O,
    // although it was added through the listener.
    event.Remove(listener);
    event.Raise();
    EXPECT_EQ(Take(), "O. ");
    owner->GetObject().DestroyNow();
    event.Raise();
    EXPECT_EQ(Take(), "Od Ox ");

    owner = &AddStarted("P");
    listener.ListenWhileEnabled(event, *owner, &Probe::Tick);
    listener.SetEnabled(false);
    event.Raise();
    EXPECT_EQ(Take(), "Ld ");
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(WorldTest, FlowsSurviveLosingTheirOwnerMidway)
{
    Probe& quitter = AddStarted();
    quitter.Start(quitter.DestroySelf());
    stage.Step(3);
    EXPECT_EQ(Take(), "d x ? ");

    AddStarted().Purchase();
    const Ref<Object> kept = stage.Scene().AddChild("Kept").KeepAcrossScenes();
    World::Get().RegisterScene("Next", [](Object&) {});
    stage.Await(World::Get().LoadScene("Next"));
    stage.Wait(0.2);
    // Loading the next scene destroys the owner while its purchase is still waiting, so "paid"
    // comes after "d x".
    EXPECT_EQ(Take(), "d x paid ");
    EXPECT_TRUE(kept);
    EXPECT_THROW(stage.Await(World::Get().LoadScene("Nowhere")), std::runtime_error);
}

TEST_F(WorldTest, AFailingCallbackIsLoggedAndTheFrameGoesOn)
{
    Probe& first = AddStarted();
    Probe& victim = AddStarted();
    Probe& last = AddStarted();
    // Reached through a Ref, the destroyed victim raises an error instead of leaving a mark. The
    // single dot in the trace is from the last probe, whose update must still run in that frame.
    first._onUpdate = [gone = Ref(victim)] {
        gone->GetObject().DestroyNow();
        gone->Tick();
    };
    last._onUpdate = [&] { last.Tick(); };
    test::ExpectError("Use of a destroyed");
    stage.Step();
    EXPECT_EQ(Take(), "d x . ");
}

TEST_F(WorldTest, ReparentingKeepsLocalOrWorldPlacement)
{
    Object& turned = stage.Scene().AddChild("Turned").SetPosition({10, 0, 0}).SetEuler({0, 90, 0}).SetScale(2);
    Object& child = stage.Scene().AddChild("Child").SetPosition({0, 0, 1});
    child.SetParent(&turned);
    // By default the local placement is kept: (0, 0, 1) is doubled by the parent's scale, turned
    // onto the x axis and added to 10, giving 12.
    EXPECT_LT(glm::distance(child.Position(), Vec3(12, 0, 0)), 1e-4f);
    child.SetParent(nullptr, Keep::World).SetParent(&turned, Keep::World);
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec3(0, 0, 1)), 1e-4f);
    EXPECT_NEAR(child.Euler().y, 90, 0.01f);
    EXPECT_FLOAT_EQ(child.WorldScale().x, 2);
    EXPECT_THROW(turned.SetParent(&child), std::logic_error);
}

TEST_F(WorldTest, AClickWithinOneFrameIsSpreadOverTwoAndQuickTapsAreCounted)
{
    using enum PointerInput::Action;
    // All four events arrive before the first step. Each frame then takes one of them, so the
    // pointer is down in frames 0 and 2 and up in 1 and 3, and the tap count goes 1, 1, 2, 2.
    for (const auto action : {Down, Up, Down, Up})
        Input::Get().Feed(PointerInput{action, {100, 100}});
    for (int frame = 0; frame < 4; ++frame)
    {
        stage.Step();
        EXPECT_EQ(Input::Get().PointerPressed(), frame % 2 == 0);
        EXPECT_EQ(Input::Get().Touches().at(0).tapCount, 1 + frame / 2);
    }
}
} // namespace
} // namespace tov
