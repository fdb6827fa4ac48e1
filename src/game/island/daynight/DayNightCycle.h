#pragma once

#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "game/services/Singleton.h"

namespace tov
{
class ParticleEmitter;
struct IslandWorld;

// How the island is lit in one phase of the day.
struct StateDayProperties
{
    // Differs from phase to phase, and is never 0.
    int StateOfDateIndex = 0;
    // The glow of lamps and windows.
    Color EmissionColor;
    float EmissiveMatIntensity = 0;
    Color FogColor;
    // From 0, the day's sky, to 1, the night's.
    float CubeMapTransitionsValue = 0;
    // The ambient light.
    Color SkyColor;
    Color SkyboxTints;
    Color DirectionalSunLightColors;
    float DirectionalSunIntensity = 0;
    Color DirectionalMoonLightColors;
    float DirectionalMoonIntensity = 0;
    Event<> OnStateStart;
};

// Runs the island's short, endless day. Nothing of it is saved.
class DayNightCycle : public Current<DayNightCycle>
{
public:
    // One of "Day", "Dawn", "Night" and "Dusk".
    bool CheckStateOfDay(std::string_view StateToCheck) const;
    // The fraction of the day gone by.
    float CurrentTime() const { return _currentTime; }
    int StateOfDayIndex() const { return _stateOfDayIndex; }
    int DayCount() const { return _dayCount; }

    StateDayProperties& Day() { return _day; }
    StateDayProperties& Dawn() { return _dawn; }
    StateDayProperties& Night() { return _night; }
    StateDayProperties& Dusk() { return _dusk; }

    float _secondsInAFullDay = 20;
    float _timeMultiplier = 1;
    // Starts in the middle of the day rather than at dawn.
    bool _startDay = false;
    StateDayProperties _day;
    StateDayProperties _dawn;
    StateDayProperties _night;
    StateDayProperties _dusk;
    Ref<Light> _directionalSunLight;
    Ref<Light> _directionalMoonLight;
    // Both turn once a day about their z axis.
    Ref<Object> _directionalEmpty;
    Ref<Object> _moonAndSunPivot;
    Ref<Environment> _environment;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void UpdateLights();
    void Hold(const StateDayProperties& phase);
    void Blend(const StateDayProperties& from, const StateDayProperties& to, float progress,
               const StateDayProperties& phase);

    float _currentTime = 0;
    int _stateOfDayIndex = 0;
    int _dayCount = 0;
};

// Plays the particles on its object from dusk until dawn.
class DayCycleParticulesEventRegister : public Component
{
    void OnStart() override;
    void OnEnable() override;
    void Listen();

    Ref<ParticleEmitter> _particles;
    bool _isInit = false;
};

DayNightCycle& AddDayAndNight(Object& scene, const IslandWorld& world);
} // namespace tov
