#include "play/arena/ArenaPlaythrough.h"
#include "play/flyer/BeePilot.h"

namespace tov::flyer
{
namespace
{
TEST_F(ArenaPlaythrough, APilotWinsTheFirstFlight)
{
    StartMatch("vaz_urudeda", VezivuvGameMode::Solo);
    Wait(0.7);
    Screenshot("flyer/goals");
    WaitFor("TapToFly");
    Screenshot("flyer/ready");
    BeePilot pilot;
    PlayUntil([] { return BeePilot::Game()->buzzingLevel == 3; }, [&] { pilot.Fly(*this); });
    Step(5);
    Screenshot("flyer/buzzing");
    PlayUntil([] { return BeePilot::Game()->endReached; }, [&] { pilot.Fly(*this); });
    Screenshot("flyer/finish");
    EXPECT_EQ(WaitForOutcome(), EndGameOutcome::WIN);
}
} // namespace
} // namespace tov::flyer
