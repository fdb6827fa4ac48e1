/*
 * Turns elapsed time into a fraction of the day, and that fraction into the angle of the lights
 * and a mix of two phases, written to the environment's atmosphere and the two lights.
 * _stateOfDayIndex remembers the phase last shown, and a change of it raises that phase's
 * OnStateStart. The particle component plays and stops on those events, and needs the cycle's
 * instance to exist by its own OnStart.
 */
#include "game/island/daynight/DayNightCycle.h"

#include "engine/animation/effects/ParticleEmitter.h"

namespace tov
{
namespace
{
constexpr float Midday = 0.524f;
}

void DayNightCycle::OnCreate()
{
    if (Instance())
        log::Info("There is already a DayNighCycle's instance");
    else
        BecomeInstance();
}

void DayNightCycle::OnStart()
{
    if (!_startDay)
        return;
    _currentTime = Midday;
    Hold(_day);
}

void DayNightCycle::OnUpdate()
{
    UpdateLights();
    // With the default 20 seconds, a frame of 0.1 s adds 0.005, so the blend from dawn to day,
    // 0.01 wide, lasts 0.2 s.
    _currentTime += Time::Delta() / _secondsInAFullDay * _timeMultiplier;
    if (_currentTime >= 1)
    {
        _currentTime = 0;
        ++_dayCount;
    }
}

void DayNightCycle::UpdateLights()
{
    const float time = _currentTime;
    _directionalEmpty->SetLocalEuler({0, 0, time * 360});
    _moonAndSunPivot->SetLocalEuler({0, 0, time * 360});

    // The last band reaches full dawn at 1, and this one keeps it there after the wrap to 0, so
    // the colours do not jump.
    if (time < 0.005f)
        Blend(_night, _dawn, 1, _dawn);
    else if (time < 0.015f)
        Blend(_dawn, _day, InverseLerp(0.005f, 0.015f, time), _dawn);
    else if (time < 0.915f)
        Hold(_day);
    else if (time < 0.925f)
        Blend(_day, _dusk, InverseLerp(0.915f, 0.925f, time), _dusk);
    else if (time < 0.93f)
        Blend(_dusk, _night, InverseLerp(0.925f, 0.93f, time), _dusk);
    else if (time < 0.995f)
        Hold(_night);
    else
        Blend(_night, _dawn, InverseLerp(0.995f, 1, time), _dawn);
}

void DayNightCycle::Hold(const StateDayProperties& phase)
{
    // Blending a phase with itself writes its plain values. Once is enough: the index then
    // matches, and later frames skip the work until another phase has been shown.
    if (_stateOfDayIndex != phase.StateOfDateIndex)
        Blend(phase, phase, 1, phase);
}

void DayNightCycle::Blend(const StateDayProperties& from, const StateDayProperties& to, float progress,
                          const StateDayProperties& phase)
{
    const auto mix = [&](auto property) { return Lerp(from.*property, to.*property, progress); };
    Atmosphere& atmosphere = _environment->_atmosphere;
    atmosphere.ambient = mix(&StateDayProperties::SkyColor);
    atmosphere.fogColor = mix(&StateDayProperties::FogColor);
    atmosphere.skyTint = mix(&StateDayProperties::SkyboxTints);
    atmosphere.skyBlend = mix(&StateDayProperties::CubeMapTransitionsValue);
    // Lamps are switched, not dimmed.
    atmosphere.lampGlow = (to.EmissionColor * to.EmissiveMatIntensity).WithAlpha(1);
    _directionalSunLight->_color = mix(&StateDayProperties::DirectionalSunLightColors);
    _directionalSunLight->_intensity = mix(&StateDayProperties::DirectionalSunIntensity);
    _directionalMoonLight->_color = mix(&StateDayProperties::DirectionalMoonLightColors);
    _directionalMoonLight->_intensity = mix(&StateDayProperties::DirectionalMoonIntensity);

    // The index changes before the event goes out, so a listener that calls CheckStateOfDay
    // already gets the new phase.
    if (std::exchange(_stateOfDayIndex, phase.StateOfDateIndex) != phase.StateOfDateIndex)
        phase.OnStateStart.Raise();
}

bool DayNightCycle::CheckStateOfDay(std::string_view StateToCheck) const
{
    for (const auto& [name, phase] : {std::pair{"Day", &_day}, {"Dawn", &_dawn}, {"Night", &_night}, {"Dusk", &_dusk}})
        if (StateToCheck == name)
            return _stateOfDayIndex == phase->StateOfDateIndex;
    log::Info("DayNightCycle error, wrong passed string statetoCheck");
    return false;
}

void DayCycleParticulesEventRegister::OnStart()
{
    _particles = GetObject().Require<ParticleEmitter>();
    const DayNightCycle& cycle = *DayNightCycle::Instance();
    // Catches up with a dusk or night that began before this component was listening.
    if (cycle.CheckStateOfDay("Dusk") || cycle.CheckStateOfDay("Night"))
        _particles->Play();
    Listen();
    _isInit = true;
}

void DayCycleParticulesEventRegister::OnEnable()
{
    // Before OnStart has found _particles there is nothing to connect, so OnStart makes the first
    // connections itself.
    if (_isInit)
        Listen();
}

void DayCycleParticulesEventRegister::Listen()
{
    DayNightCycle& cycle = *DayNightCycle::Instance();
    ListenWhileEnabled(cycle.Dusk().OnStateStart, *_particles, &ParticleEmitter::Play);
    ListenWhileEnabled(cycle.Night().OnStateStart, *_particles, &ParticleEmitter::Play);
    ListenWhileEnabled(cycle.Dawn().OnStateStart, *_particles, &ParticleEmitter::Stop);
    ListenWhileEnabled(cycle.Day().OnStateStart, *_particles, &ParticleEmitter::Stop);
}
} // namespace tov
