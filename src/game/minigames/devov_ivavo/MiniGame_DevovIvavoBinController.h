#pragma once

#include "engine/animation/effects/ParticleSettings.h"
#include "game/services/Singleton.h"

namespace tov
{
class Camera;
class ParticleEmitter;
class WorldText;
} // namespace tov

namespace tov::ocean
{
// The bin in which the pairs pile up, out of sight, and the few seconds in which the player taps it empty.
class MiniGame_DevovIvavoBinController : public Singleton<MiniGame_DevovIvavoBinController>
{
public:
    void AddObjectToBin(Object& object);
    void StartBinGameplay(std::function<void()> atEnd);

    // Orthographic. The bin grows and shrinks by this camera's zoom, which leaves the bodies in it undisturbed.
    Ref<Camera> _physicBinCamera;
    Ref<Object> _objectSpawnPosition;
    Ref<Object> _timerImage;
    Ref<WorldText> _timerText;
    ParticleSettings _poofParticleTemplate;
    Ref<ParticleEmitter> _warningParticleSystem;
    // In seconds left.
    float _warningStartAt = 3;

private:
    void OnUpdate() override;
    void ZoomBin(float from, float to);
    void StartWarning();
    void Tap();
    void Poof(Object& object);
    void EndBinGameplay();
    void OnGameplayEnd();

    // In the order they came.
    std::vector<Ref<Object>> _binObjects;
    std::function<void()> _onBinGameplayEndCallback;
    float _elapsedTime = 0;
    int _ticksPlayed = 0;
    bool _started = false;
    bool _warningStarted = false;
    RoutineHandle _ending;
};
} // namespace tov::ocean
