/*
 * Turns stored settings into punch and shake tweens on an object; StrengthFor scales a punch by an
 * amount, for the caller to pass to Play.
 */
#include "game/player/effects/JuicinessUtils.h"

#include "engine/animation/Tweens.h"
#include "engine/scene/Object.h"

namespace tov::JuicinessUtils
{
Vec3 PunchScaleParams::StrengthFor(int amount) const
{
    // With the defaults, 25 of 50 gives a share of 0.5 and a strength of 0.25; amounts above 50
    // stay at 0.4. The max avoids a division by zero.
    const float share = static_cast<float>(amount) / static_cast<float>(std::max(PunchLerpDenominator, 1));
    const float blend = std::clamp(PunchScaleLerpCurve.Evaluate(share), 0.f, 1.f);
    const float strength = std::lerp(PunchScaleRange.x, PunchScaleRange.y, blend);
    return {strength, strength, 0};
}

void PunchScaleParams::Play(Object& object, Vec3 strength) const
{
    // Punches add up, so one that is under way gives place to this one.
    tween::Kill(object);
    // The duration is copied, as these settings may be gone when the punch ends.
    tween::PunchScale(object, strength, PunchScaleDuration, {PunchScaleVibrato, PunchScaleElasticity})
        .OnComplete([&object, seconds = EndScaleDuration] { tween::Scale(object, 1, seconds); });
}

void ShakeParams::Play(Object& object) const
{
    tween::ShakePosition(object, Strength, Duration, {Vibrato, Randomness, FadeOut}).SetSnapping(Snapping);
}
} // namespace tov::JuicinessUtils
