#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class BuildMode_CameraMover;
class BuildMode_Generator;
class BuildMode_Grid;
class BuildMode_Interactions;
class BuildMode_Inventory;
class BuildMode_TileSpawner;
class BuildMode_ToolBar;

// The root of the island's editing mode: it says whether the mode is on, and leads to its parts.
class BuildMode_Manager : public Singleton<BuildMode_Manager>
{
public:
    // Binds the buttons, rebuilds the island and readies the inventory.
    Task<> Initialize();

    bool BuildMode() const { return _buildMode; }
    // Raises its event even when nothing changes.
    void SetBuildMode(bool isOn);
    // Whether the mode is on, or its inventory or tool bar is open.
    bool IsBusy() const;

    Ref<BuildMode_Generator> Generator() const { return _generator; }
    Ref<BuildMode_TileSpawner> TileSpawner() const { return _tileSpawner; }
    Ref<BuildMode_ToolBar> ToolBar() const { return _toolBar; }
    Ref<BuildMode_Inventory> Inventory() const { return _inventory; }
    Ref<BuildMode_Grid> Grid() const { return _grid; }
    Ref<BuildMode_Interactions> Interactions() const { return _interactions; }
    Ref<BuildMode_CameraMover> CameraMover() const { return _cameraMover; }

    static inline Event<> OnBuildModeOn;
    static inline Event<> OnBuildModeOff;

    Ref<BuildMode_Generator> _generator;
    Ref<BuildMode_TileSpawner> _tileSpawner;
    Ref<BuildMode_ToolBar> _toolBar;
    Ref<BuildMode_Inventory> _inventory;
    Ref<BuildMode_Grid> _grid;
    Ref<BuildMode_Interactions> _interactions;
    Ref<BuildMode_CameraMover> _cameraMover;

private:
    bool _buildMode = false;
};
} // namespace tov
