/*
 * Follows one turn of the day and night cycle and checks the fireflies, the lamp glow and the
 * sunlight along the way. Handlers on the four phases append to one string, which proves their
 * order at the end.
 */
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/island/daynight/DayNightCycle.h"
#include "play/island/IslandPlaythrough.h"

namespace tov
{
TEST_F(IslandPlaythrough, TheIslandPassesThroughDuskNightAndDawn)
{
    StartOnIsland({{"level", 7}});
    DayNightCycle& cycle = *DayNightCycle::Instance();
    const Atmosphere& air = cycle._environment->_atmosphere;
    const auto& fireflies = *cycle.GetObject().GetInChildren<ParticleEmitter>();
    // The handlers are added while it is already day, so the string begins with dusk and its day
    // is the one that follows the night.
    std::string phases;
    cycle.Dusk().OnStateStart.Add(*this, [&] { phases += "dusk "; });
    cycle.Night().OnStateStart.Add(*this, [&] { phases += "night "; });
    cycle.Dawn().OnStateStart.Add(*this, [&] { phases += "dawn "; });
    cycle.Day().OnStateStart.Add(*this, [&] { phases += "day"; });
    // The time wraps from near 1 back to 0, as between 0.96 and 0.004, so closeness is tested and
    // not whether the hour has passed.
    const auto waitTill = [&](float time) {
        WaitUntil([&] { return std::abs(cycle.CurrentTime() - time) < 0.001f; }, "the hour comes", 120);
    };

    EXPECT_TRUE(cycle.CheckStateOfDay("Day"));
    EXPECT_FALSE(fireflies.IsPlaying());
    EXPECT_EQ(air.lampGlow.r, 0);

    waitTill(0.925f);
    EXPECT_TRUE(fireflies.IsPlaying());
    Screenshot("island/dusk");
    waitTill(0.96f);
    EXPECT_GT(air.lampGlow.r, 0.5f);
    EXPECT_EQ(cycle._directionalSunLight->_intensity, 0);
    Screenshot("island/night");
    waitTill(0.004f);
    EXPECT_FALSE(fireflies.IsPlaying());
    Screenshot("island/dawn");
    waitTill(0.03f);
    EXPECT_EQ(phases, "dusk night dawn day");
    EXPECT_EQ(air.lampGlow.r, 0);
}
} // namespace tov
