/*
 * Carries one fruit from launch to removal: each update moves it, watches the edge of its area
 * and, if so set, slows it near the target. The flight ends at the edge as a loss, or in
 * StopMovement, which scores it by distance. A hit snaps to its target, trembles and falls, and
 * can be pressed for a bonus on the way down. Initialize must run before the first update, which
 * uses the area and the loader.
 */
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorPawnedFruit.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "game/app/widgets/ObjectSearch.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/minigames/zirov_uvodor/MiniGame_ZirovUvodorLoader.h"
#include "game/services/Audio_Manager.h"

namespace tov::fruits
{
namespace
{
// Added once an update: from a drop speed of 200, the first update falls at 225 and the second at
// 250.
constexpr float DropGainPerFrame = 25;
constexpr float SlowDownDistance = 0.3f;
// A backstop beyond the usual ends: a miss fades in 1 second, and a hit takes 0.3 + 0.7 + 0.5 + 1
// = 2.5 seconds.
constexpr float LongestLifeOnceStopped = 5;
} // namespace

void MiniGame_ZirovUvodorPawnedFruit::Initialize(MiniGame_ZirovUvodorTarget& target, Rect& area,
                                                 MiniGame_ZirovUvodorLoader& loader)
{
    const FruitSprites& look = loader._fruitSpriteList.at(GetFruitIndex(target.Type()));
    Dress(target.Type(), look._fruitSprite, look);
    // Locked during the flight, when only the kind's button may stop the fruit. MoveDown unlocks
    // it.
    _button->SetInteractable(false);
    _button->Clicked.Add(*this, &MiniGame_ZirovUvodorPawnedFruit::DestroyBonus);
    _loader = loader;
    _areaTransform = area;
    _target = target;
    target.AddFruit(*this);

    _initialMoveSpeed = random::Pick(_moveSpeeds);
    _currentSpeed = _initialMoveSpeed;
    // Taken once from the starting position, so the fruit must be placed before this call. It does
    // not steer afterwards, which is why it flies on past the target.
    _normalizeDirection = Normalized(Vec2(target.GetObject().Position() - GetObject().Position()));
    _canMove = true;
}

float MiniGame_ZirovUvodorPawnedFruit::GetDistanceWithTarget() const
{
    if (!_target)
        return std::numeric_limits<float>::infinity();
    return glm::length(Vec2(_target->GetObject().Position() - GetObject().Position()));
}

void MiniGame_ZirovUvodorPawnedFruit::OnUpdate()
{
    if (MiniGame::GameInPause())
        return;
    Move();
    WatchAreaEdge();
    EaseSpeedNearTarget();
}

void MiniGame_ZirovUvodorPawnedFruit::Move()
{
    Vec2 velocity;
    if (_target && _canMove)
        velocity = _normalizeDirection * _currentSpeed * _loader->SpeedFactor();
    if (_moveDown)
    {
        _moveDownSpeed += DropGainPerFrame;
        velocity.y -= _moveDownSpeed;
    }
    GetObject().SetLocalPosition(GetObject().LocalPosition() + Vec3(velocity * Time::Delta(), 0));
}

void MiniGame_ZirovUvodorPawnedFruit::WatchAreaEdge()
{
    // Only the change from inside to outside counts. A fruit that starts across the edge is
    // therefore not lost before it has flown in.
    const bool isInside = RectTransformExtensions::FullyContains(*_areaTransform, Rect::Of(GetObject()));
    const bool wasInside = std::exchange(_canBeDestroy, isInside);
    if (wasInside && !isInside)
        OutsideOfCanvas();
}

void MiniGame_ZirovUvodorPawnedFruit::EaseSpeedNearTarget()
{
    const bool isSlowZone = _decreaseSpeedCloseToTarget && GetDistanceWithTarget() <= SlowDownDistance;
    // The flag lets the fruit slow down once, to half its speed. Outside the zone it returns to
    // its first speed, after any running change has ended.
    if (isSlowZone && std::exchange(_canDecreaseSpeed, false))
        _speedChange = tween::Field(*this, _currentSpeed, _currentSpeed / 2, 0.25f);
    else if (!isSlowZone && _currentSpeed != _initialMoveSpeed && !_speedChange.IsActive())
        _speedChange = tween::Field(*this, _currentSpeed, _initialMoveSpeed, 0.25f);
}

void MiniGame_ZirovUvodorPawnedFruit::OutsideOfCanvas()
{
    // Off its button at once, or a press during the fade would cost the same fruit again.
    _loader->ForgetFruit(*this);
    Start(FadeOut(0.5f));
    PlaySound("FruitDisappear");
    // A dropping fruit was already scored at its stop, so leaving the area costs nothing.
    if (!_moveDown)
        _loader->UpdateScore(_loader->_loseScore, {});
}

bool MiniGame_ZirovUvodorPawnedFruit::StopMovement()
{
    _canMove = false;
    After(LongestLifeOnceStopped, &MiniGame_ZirovUvodorPawnedFruit::DestroyFruit);
    // Measured before the snap below moves the fruit. Points also imply that the target still
    // exists, as a missing one gives an infinite distance.
    const std::optional<int> points = _loader->ScoreAtDistance(GetDistanceWithTarget());
    if (points)
    {
        tween::Move(GetObject(), _target->GetObject().Position(), 0.15f);
        Start(TrembleAndDrop());
    }
    else
    {
        PlaySound("FruitMiss");
        Start(FadeOut(1));
    }
    _loader->UpdateScore(points.value_or(_loader->_loseScore), minigame::ScreenPositionOf(GetObject()));
    return points.has_value();
}

Routine MiniGame_ZirovUvodorPawnedFruit::TrembleAndDrop()
{
    // Outlasts the 0.15 second snap, so the shake does not compete with it for the position.
    co_await Seconds(0.3);
    co_await tween::ShakePosition(GetObject(), 30, 0.7f, {.vibrato = 11, .randomness = 0});
    MoveDown();
}

void MiniGame_ZirovUvodorPawnedFruit::MoveDown()
{
    _moveDown = true;
    _button->SetInteractable(true);
    Object& picture = _image->GetObject();
    tween::PunchScale(picture, Vec3(0.4f, 0.4f, 0), 0.2f).OnComplete([&picture] {
        tween::PunchScale(picture, Vec3(0.25f, 0.25f, 0), 0.1f).Forever();
    });
    _outlineImage->GetObject().SetActive(true);
    tween::Resize(_outlineImage->GetObject(), _outlineSizeTarget, 0.75f).Forever(Loop::BackAndForth);
    // The catch is open for up to 1.5 seconds: half a second in full view, then the fade.
    Start(FadeOut(1, 0.5f));
}

void MiniGame_ZirovUvodorPawnedFruit::DestroyBonus()
{
    PlaySound("FruitReclick");
    // Adds to the score and the combo, but not to the stage's count of stops.
    _loader->UpdateScore(CatchScore, minigame::ScreenPositionOf(GetObject()));
    DestroyFruit();
}

Routine MiniGame_ZirovUvodorPawnedFruit::FadeOut(float seconds, float delay)
{
    co_await tween::Fade(Group::Of(GetObject()), 0, seconds).SetDelay(delay);
    DestroyFruit();
}

void MiniGame_ZirovUvodorPawnedFruit::DestroyFruit()
{
    // The target stays assigned until this point, long after the kind was freed. The object goes
    // last, since the calls before it still use the fruit.
    if (_target)
        _target->RemoveFruit(*this);
    _loader->OnFruitDespawned.Raise(*this);
    GetObject().DestroyNow();
}
} // namespace tov::fruits
