#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace tov
{
class DynTile_Manager;
class Impact;

// Glides the island's camera to what the game wants seen. A zoom factor above 1 stands further back.
class BuildMode_CameraMover : public Component
{
public:
    using Callback = std::function<void()>;

    // Frames the tile being edited, low enough to leave room for the tool bar. Once the build mode closes, the camera
    // glides back to where it stood before the first such framing, unless another move has taken over meanwhile.
    void Tween(const DynTile_Manager& tile);
    // Goes home. Unless `absoluteMode`, the player's own gesture stops it.
    void ClicOnCenterCam(bool absoluteMode);
    void KillClicOnCenterCam();
    // Puts the camera itself there. CancelTweens leaves this move running.
    void MoveCamToPos(Vec3 position);
    void CenterDynTile(const DynTile_Manager& tile, float zoomFactor);
    // Calls back after 1.5 s, unless another move has taken over by then.
    void CenterOn(const Object& target, float zoomFactor, Callback callBack = {});
    void MoveToImpact(const Impact& impact, Callback callback = {});
    // Yields the seconds that the move takes.
    float TranslationToImpact(const Impact& impact);
    void CancelTweens();

    // It carries the PanZoomCamera.
    Ref<Object> _camera;
    Vec3 _startPosition{30, 27, -12};
    // A gesture this soon after the start of a move home is still part of the double click that asked for it.
    float _delayBeforeKillable = 0.2f;

protected:
    void OnEnable() override;

private:
    void ReturnFromEdit();
    // Where the camera stands to have the focus at that offset in its own axes.
    Vec3 Viewpoint(Vec3 focus, Vec3 offset) const;
    tov::Tween Glide(Vec3 position, float seconds);
    tov::Tween FaceNorth();
    void StopWatchingGestures();

    // Where the player was looking when the build mode first framed a tile.
    std::optional<Vec3> _viewBeforeEdit;
    tov::Tween _move;
    tov::Tween _turn;
    double _startTimeResetCam = 0;
};
} // namespace tov
