#pragma once

#include "engine/animation/Tween.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorTarget.h"

namespace tov
{
class Button;
class Rect;
} // namespace tov

namespace tov::fruits
{
class MiniGame_ZirovUvodorLoader;

// A fruit that flies straight at its target and on past it. Stopped in time, it trembles, drops, and can be caught.
class MiniGame_ZirovUvodorPawnedFruit : public MiniGame_ZirovUvodorFruitAbstract
{
public:
    static constexpr int CatchScore = 11;

    // Starts its flight. Once it has been wholly inside `area`, it is lost as soon as it sticks out.
    void Initialize(MiniGame_ZirovUvodorTarget& target, Rect& area, MiniGame_ZirovUvodorLoader& loader);
    // Stops and scores it. Yields whether it was near enough.
    bool StopMovement();
    // In units of the world; endless without a target.
    float GetDistanceWithTarget() const;
    bool IsFlying() const { return _canMove; }
    bool IsDropping() const { return _moveDown; }

    Ref<Button> _button;
    // In units of the canvas a second. Each fruit draws one of the four, whatever its kind.
    std::array<float, KindCount> _moveSpeeds{300, 300, 300, 300};
    float _moveDownSpeed = 200;
    Vec2 _outlineSizeTarget{500, 500};
    bool _decreaseSpeedCloseToTarget = false;

private:
    void OnUpdate() override;
    void Move();
    void WatchAreaEdge();
    void EaseSpeedNearTarget();
    void OutsideOfCanvas();
    Routine TrembleAndDrop();
    void MoveDown();
    void DestroyBonus();
    Routine FadeOut(float seconds, float delay = 0);
    void DestroyFruit();

    Ref<MiniGame_ZirovUvodorLoader> _loader;
    Ref<MiniGame_ZirovUvodorTarget> _target;
    Ref<Rect> _areaTransform;
    Vec2 _normalizeDirection;
    float _initialMoveSpeed = 0;
    float _currentSpeed = 0;
    Tween _speedChange;
    bool _canMove = false;
    bool _moveDown = false;
    // It has been wholly inside the area.
    bool _canBeDestroy = false;
    bool _canDecreaseSpeed = true;
};
} // namespace tov::fruits
