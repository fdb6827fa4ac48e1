#pragma once

#include "engine/animation/Curve.h"
#include "game/services/Singleton.h"

namespace tov
{
class Camera;
}

namespace tov::ocean
{
// Flies thunders to the score, on its own layer of the canvas. Each brings its points as it arrives.
class MiniGame_DevovIvavoThunderManager : public Singleton<MiniGame_DevovIvavoThunderManager>
{
public:
    // One after another, from a place of the world as that camera sees it, or else the default one.
    void AddThunders(Vec3 position, int count, Ref<Camera> camera = {});

    Template _thunderTemplate;
    Ref<Camera> _camera;
    // As fractions of the screen.
    Vec2 _targetScreenFactorPosition;
    // Of one thunder's flight, in seconds.
    float _duration = 1;
    float _baseDelay = 0.1f;
    float _delayPerThunder = 0.1f;
    Curve _scaleAnimationCurve;

private:
    void Fly(Object& thunder, Vec2 start, Vec2 target, int index) const;
};
} // namespace tov::ocean
