/*
 * Starts the build mode's parts one after the other, and holds the flag that tells whether the
 * mode is on.
 */
#include "game/island/build/BuildMode_Manager.h"

#include "core/Clock.h"
#include "game/island/build/BuildMode_Generator.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"

namespace tov
{
Task<> BuildMode_Manager::Initialize()
{
    // The start is captured once, so the times add up: the figure for step 2 includes steps 0 and
    // 1.
    const auto logTime = [start = Clock::Steady()](int step) {
        log::Info("BuildMode_Manager step {} took {:.3f}", step, Clock::Steady() - start);
    };
    _interactions->Initialize();
    logTime(0);
    co_await _generator->Initialize();
    logTime(1);
    co_await _inventory->Initialize();
    logTime(2);
}

void BuildMode_Manager::SetBuildMode(bool isOn)
{
    // Stored before the event, so that a listener asking BuildMode() gets the new value.
    _buildMode = isOn;
    (isOn ? OnBuildModeOn : OnBuildModeOff).Raise();
}

bool BuildMode_Manager::IsBusy() const
{
    return _buildMode || _inventory->IsOpen() || _toolBar->IsOpen();
}
} // namespace tov
