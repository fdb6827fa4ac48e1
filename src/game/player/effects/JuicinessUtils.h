#pragma once

#include "engine/animation/Tween.h"

namespace tov
{
class Object;
}

// The settings of the punches and shakes that answer a gain or a loss.
namespace tov::JuicinessUtils
{
// A swell that grows with the amount gained.
struct PunchScaleParams
{
    Vec3 StrengthFor(int amount) const;
    // Punches the object, then brings its scale back to 1.
    void Play(Object& object, Vec3 strength) const;
    void Play(Object& object) const { Play(object, {PunchScaleRange.x, PunchScaleRange.x, 0}); }

    // The weakest and the strongest punch, which an amount of the denominator earns.
    Vec2 PunchScaleRange{0.1f, 0.4f};
    Curve PunchScaleLerpCurve = Curve::Line(0, 1);
    int PunchLerpDenominator = 50;
    float PunchScaleDuration = 0.2f;
    int PunchScaleVibrato = 5;
    float PunchScaleElasticity = 1;
    float EndScaleDuration = 0.1f;
};

// A tremble of an object's position.
struct ShakeParams
{
    void Play(Object& object) const;

    Vec3 Strength{8, 0, 0};
    float Duration = 0.3f;
    int Vibrato = 10;
    float Randomness = 90;
    bool Snapping = false;
    bool FadeOut = true;
};
} // namespace tov::JuicinessUtils
