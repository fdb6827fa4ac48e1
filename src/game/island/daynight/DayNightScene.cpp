/*
 * Builds the day and night cycle under the scene. AddDayAndNight reads the day's length and the
 * four phases from the "tuning/day" asset, then adds the lights, the sun and moon discs and the
 * fireflies below the cycle's object. The scene's sun light is moved there too. The cycle uses its
 * references without checking them, so they are filled here.
 */
#include "game/island/daynight/DayNightCycle.h"

#include "engine/animation/effects/ParticleEmitter.h"
#include "engine/assets/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "game/island/world/IslandWorld.h"
#include "game/kit/Kit.h"

namespace tov
{
namespace
{
const Vec3 IslandCentre{0, GroundHeight, -31};

void ReadPhase(StateDayProperties& phase, int index, const Value& data)
{
    // A colour has to parse: value() offers no fallback.
    const auto color = [&](std::string_view key) { return Color::Parse(data[key].AsText()).value(); };
    phase.StateOfDateIndex = index;
    phase.EmissionColor = color("lamps");
    phase.EmissiveMatIntensity = data["lampIntensity"].AsFloat();
    phase.FogColor = color("fog");
    phase.CubeMapTransitionsValue = data["nightSky"].AsFloat();
    phase.SkyColor = color("ambient");
    phase.SkyboxTints = color("skyTint");
    phase.DirectionalSunLightColors = color("sun");
    phase.DirectionalSunIntensity = data["sunIntensity"].AsFloat();
    phase.DirectionalMoonLightColors = color("moon");
    phase.DirectionalMoonIntensity = data["moonIntensity"].AsFloat();
}

// The day is nine tenths of the turn, so the lights only circle the sun's best direction, and never set.
void AddLights(DayNightCycle& cycle, Light& sun)
{
    constexpr float Tilt = 9;
    // The axis takes over the sun's rotation before SetLocalEuler below replaces it with the tilt.
    Object& axis = cycle.GetObject().AddChild("LightAxis").SetRotation(sun.GetObject().Rotation());
    Object& pivot = axis.AddChild("LightPivot");
    sun.GetObject().SetParent(&pivot).SetLocalEuler({Tilt, 0, 0});
    cycle._directionalEmpty = pivot;
    cycle._directionalSunLight = sun;
    // Tilted the other way, the moonlight stays opposite the sunlight on the circle as the pivot
    // turns.
    cycle._directionalMoonLight = pivot.AddChild("Moonlight").SetLocalEuler({-Tilt, 0, 0}).Add<Light>();
}

// They wheel round a point of the horizon, for the avatar to look at.
void AddSunAndMoon(DayNightCycle& cycle)
{
    Object& pivot = cycle.GetObject().AddChild("SkyPivot").SetPosition({0, 0, 260});
    const auto addDisc = [&](std::string name, std::string_view sprite, float height) {
        auto& disc = pivot.AddChild(std::move(name)).SetLocalPosition({0, height, 0}).Add<SpriteRenderer>();
        disc._sprite = kit::SpriteNamed(sprite);
        disc._size = Vec2(36);
        disc._facesCamera = true;
    };
    // At time 0 the sun hangs 30 below the pivot and the moon 30 above it; at 0.5, after 180
    // degrees, they have changed places.
    addDisc("SunDisc", "world/sun", -30);
    addDisc("MoonDisc", "world/moon", 30);
    cycle._moonAndSunPivot = pivot;
}

void AddFireflies(Object& parent)
{
    ParticleSettings settings = particles::Motes(Color::Hex(0xf4ff8a), {24, 2, 22}, 30);
    // DayCycleParticulesEventRegister decides when they play.
    settings.playsWhenShown = false;
    settings.size = {0.3f, 0.55f};
    Object& fireflies = particles::Add(parent, "Fireflies", settings).GetObject();
    fireflies.SetPosition(IslandCentre + Vec3(0, 1.5f, 0)).Add<DayCycleParticulesEventRegister>();
}
} // namespace

DayNightCycle& AddDayAndNight(Object& scene, const IslandWorld& world)
{
    const Value& data = Assets::Get().Json("tuning/day");
    auto& cycle = scene.AddChild("DayNightCycle").Add<DayNightCycle>();
    cycle._secondsInAFullDay = data["seconds"].AsFloat();
    cycle._startDay = true;
    // The cycle's index starts at 0, which matches none of these, so the first phase shown raises
    // its event.
    ReadPhase(cycle._dawn, 1, data["dawn"]);
    ReadPhase(cycle._day, 2, data["day"]);
    ReadPhase(cycle._dusk, 3, data["dusk"]);
    ReadPhase(cycle._night, 4, data["night"]);
    cycle._environment = world.environment;
    // The cycle only sets the fog's colour, so the fog is switched on here.
    world.environment._atmosphere.fog = true;
    AddLights(cycle, world.sun);
    AddSunAndMoon(cycle);
    AddFireflies(cycle.GetObject());
    return cycle;
}
} // namespace tov
