/*
 * Spawns thunders on this object's layer and tweens them from a world position to the score. Both
 * ends are first converted to the layer's local space. Each thunder adds its points on arrival and
 * then destroys itself, so the score rises one thunder at a time.
 */
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoThunderManager.h"

#include "engine/animation/Tweens.h"
#include "engine/render/Camera.h"
#include "engine/ui/Rect.h"
#include "game/minigames/devov_ivavo/MiniGame_DevovIvavoManager.h"

namespace tov::ocean
{
void MiniGame_DevovIvavoThunderManager::AddThunders(Vec3 position, int count, Ref<Camera> camera)
{
    const Rect& layer = Rect::Of(GetObject());
    // A point that can't be converted falls back to the layer's origin.
    const Vec2 start = layer.ScreenToLocal((camera ? camera : _camera)->WorldToScreen(position)).value_or(Vec2());
    const Vec2 target = layer.ScreenToLocal(_targetScreenFactorPosition * _camera->PixelSize()).value_or(Vec2());
    for (int index = 0; index < count; ++index)
        Fly(Instantiate(_thunderTemplate, GetObject(), "Thunder"), start, target, index);
}

void MiniGame_DevovIvavoThunderManager::Fly(Object& thunder, Vec2 start, Vec2 target, int index) const
{
    // With the default delays, the first three thunders leave after 0.1, 0.2 and 0.3 seconds.
    const float delay = _baseDelay + _delayPerThunder * static_cast<float>(index);
    thunder.SetLocalPosition(Vec3(start, 0));
    tween::Scale(thunder, 1, _duration).From(0.f).SetDelay(delay).SetEase(_scaleAnimationCurve);
    // Y first backs away from the target by 6.6% of the distance, while X eases out on its own,
    // which bends the path. Both share delay and duration, so X's completion can end the flight.
    tween::MoveLocal(thunder, Axis::Y, target.y, _duration)
        .SetDelay(delay)
        .SetEase(Curve{{0, 0}, {0.1f, -0.066f}, {1, 1}});
    tween::MoveLocal(thunder, Axis::X, target.x, _duration)
        .SetDelay(delay)
        .SetEase(Ease::OutCubic)
        .OnComplete([&thunder] {
            MiniGame_DevovIvavoManager& game = *MiniGame_DevovIvavoManager::Instance();
            game.UpdateScore(game._scorePerThunder);
            thunder.Destroy();
        });
}
} // namespace tov::ocean
