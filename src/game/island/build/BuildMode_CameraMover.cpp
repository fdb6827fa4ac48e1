/*
 * Moves the camera by tweens, one journey at a time. Most moves go through Glide, which cancels
 * the previous journey before it starts its own, so a turn, a gesture listener or a remembered
 * view must be set after it. The view from before an edit is kept until the build mode closes or
 * another move replaces it.
 */
#include "game/island/build/BuildMode_CameraMover.h"

#include "engine/animation/Tweens.h"
#include "engine/input/PanZoomCamera.h"
#include "game/impacts/buildings/Impact.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/tile/DynTile_Manager.h"

namespace tov
{
namespace
{
// Offsets are in the camera's own axes: this one stands 41 behind the focus and 6.2 above it.
constexpr Vec3 EditOffset{0, 6.2f, -41};
constexpr Vec3 CenterOffset{-0.5f, 4, -25};
// High enough on the screen for the whole building to clear its card.
constexpr Vec3 ImpactOffset{0, 1.2f, -25};
constexpr float LongMoveSeconds = 1.5f;

Vec3 FocusOf(const DynTile_Manager& tile)
{
    const int side = tile.Side();
    // The x half is rounded down and the z half is not: side 3 gives (1, 0, 1.5), side 2 gives (1,
    // 0, 1).
    const int wholeHalf = side / 2;
    return tile.GetObject().Position() + Vec3(wholeHalf, 0, side * 0.5f);
}
} // namespace

Vec3 BuildMode_CameraMover::Viewpoint(Vec3 focus, Vec3 offset) const
{
    return focus + _camera->Rotation() * offset;
}

void BuildMode_CameraMover::OnEnable()
{
    ListenWhileEnabled(BuildMode_Manager::OnBuildModeOff, &BuildMode_CameraMover::ReturnFromEdit);
}

// The edit's framing stands far back to leave room for the tool bar; the player's own view comes back with the island.
void BuildMode_CameraMover::ReturnFromEdit()
{
    if (const std::optional<Vec3> view = std::exchange(_viewBeforeEdit, std::nullopt))
        Glide(*view, 1);
}

void BuildMode_CameraMover::CancelTweens()
{
    // A new move gives up the way back to the player's view; only Tween restores it afterwards.
    _viewBeforeEdit.reset();
    _move.Kill();
    _turn.Kill();
    StopWatchingGestures();
}

void BuildMode_CameraMover::StopWatchingGestures()
{
    _camera->Require<PanZoomCamera>().Gestured.Remove(*this);
}

Tween BuildMode_CameraMover::Glide(Vec3 position, float seconds)
{
    CancelTweens();
    _move = tween::Move(*_camera, position, seconds).SetEase(Ease::InOutQuart);
    return _move;
}

Tween BuildMode_CameraMover::FaceNorth()
{
    // Clears the heading and keeps the other angles: (40, 130, 0) turns to (40, 0, 0).
    _turn = tween::Rotate(*_camera, _camera->Euler() * Vec3(1, 0, 1), LongMoveSeconds).SetEase(Ease::InOutQuart);
    return _turn;
}

void BuildMode_CameraMover::Tween(const DynTile_Manager& tile)
{
    // Read before Glide, which clears it. When the edit passes from tile to tile, the first view
    // is kept and not the framing of the previous tile.
    const Vec3 view = _viewBeforeEdit.value_or(_camera->Position());
    Glide(Viewpoint(FocusOf(tile), EditOffset), 1);
    _viewBeforeEdit = view;
}

void BuildMode_CameraMover::ClicOnCenterCam(bool absoluteMode)
{
    _startTimeResetCam = Time::Now();
    // Once home, the listener goes, so that a later gesture does not cancel anything.
    Glide(_startPosition, LongMoveSeconds).OnComplete(*this, &BuildMode_CameraMover::StopWatchingGestures);
    FaceNorth();
    if (!absoluteMode)
        _camera->Require<PanZoomCamera>().Gestured.Add(*this, &BuildMode_CameraMover::KillClicOnCenterCam);
}

void BuildMode_CameraMover::KillClicOnCenterCam()
{
    if (Time::Now() - _startTimeResetCam <= _delayBeforeKillable)
        return;
    _startTimeResetCam = 0;
    CancelTweens();
}

void BuildMode_CameraMover::MoveCamToPos(Vec3 position)
{
    CancelTweens();
    tween::Move(*_camera, position, LongMoveSeconds).SetEase(Ease::InOutQuart);
    FaceNorth();
}

void BuildMode_CameraMover::CenterDynTile(const DynTile_Manager& tile, float zoomFactor)
{
    Glide(Viewpoint(FocusOf(tile), CenterOffset * zoomFactor), 1);
    FaceNorth();
}

void BuildMode_CameraMover::CenterOn(const Object& target, float zoomFactor, Callback callBack)
{
    // The target's height is dropped, so the camera frames the point on the ground below it.
    Glide(Viewpoint(target.Position() * Vec3(1, 0, 1), CenterOffset * zoomFactor), 1);
    // The type needs its namespace here, because the method Tween hides it. The callback waits for
    // this turn, which outlasts the 1 s glide.
    const tov::Tween turn = FaceNorth();
    if (callBack)
        turn.OnComplete(std::move(callBack));
}

void BuildMode_CameraMover::MoveToImpact(const Impact& impact, Callback callback)
{
    const tov::Tween move = Glide(Viewpoint(FocusOf(*impact.DynTile), ImpactOffset), 0.75f).SetEase(Ease::InOutSine);
    if (callback)
        move.OnComplete(std::move(callback));
}

float BuildMode_CameraMover::TranslationToImpact(const Impact& impact)
{
    constexpr float Speed = 20;
    const Vec3 viewpoint = Viewpoint(FocusOf(*impact.DynTile), ImpactOffset);
    // At 20 units a second, 30 units take 1.5 s; anything under 10 still takes 0.5 s, and anything
    // over 50 takes 2.5 s.
    const float seconds = std::clamp(glm::distance(_camera->Position(), viewpoint) / Speed, 0.5f, 2.5f);
    Glide(viewpoint, seconds);
    return seconds;
}
} // namespace tov
