/*
 * Ties the island's camera to game events: it is placed once initialisation is done, frozen while
 * a tile is dragged, and centred on a double click.
 */
#include "game/island/camera/CameraComponents.h"

#include "engine/input/PanZoomCamera.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/tile/DynTile_Drag.h"
#include "game/island/camera/DoubleClickListener.h"
#include "game/player/PlayerManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
void CameraStartPosition::OnEnable()
{
    ListenWhileEnabled(IslandBuilder_SceneManager::OnInitDone, &CameraStartPosition::Place);
}

void CameraStartPosition::Place()
{
    // With the default threshold of 7, levels up to 6 get the tutorial position and 7 and above
    // the general one.
    GetObject().SetPosition(PlayerLevel() < _levelThreshold ? _tutorialStartPosition : _generalStartPosition);
}

void CameraActivator::OnEnable()
{
    ListenWhileEnabled(DynTile_Drag::OnDraggingStarts, [this] { SetFrozen(true); });
    ListenWhileEnabled(DynTile_Drag::OnDraggingEnds, [this] { After(0.25f, [this] { SetFrozen(false); }); });
}

void CameraActivator::SetFrozen(bool isFrozen)
{
    // The end of the last drag must not free the camera in the middle of this one.
    CancelCalls();
    // Thawing writes 15, whatever the factor was before the drag.
    _cameraScript->_followFactor = isFrozen ? 0 : 15;
    _cameraScript->SetEnabled(!isFrozen);
}

void ReinitCameraPositionOnDoubleClick::OnStart()
{
    if (!_doubleClickListener)
        _doubleClickListener = GetObject().Require<DoubleClickListener>();
    _doubleClickListener->OnDoubleClick.Add(*this, [] {
        // Checked at each double click, so the gesture works again as soon as the flow ends.
        if (!Tutorial_Manager::IsFlowRunning())
            BuildMode_Manager::Instance()->CameraMover()->ClicOnCenterCam(false);
    });
}
} // namespace tov
