#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class Button;
class DynTile_Manager;
class Impact;

// Turns the player's taps into the build mode's actions.
class BuildMode_Interactions : public Singleton<BuildMode_Interactions>
{
public:
    // Binds the buttons.
    void Initialize();

    // The two that open are refused while an impact building is levelling up.
    void HandleClicOnOpenBuildMode();
    void HandleClicOnCloseBuildMode();
    void HandleClicOnOpenInventory();
    void HandleClicOnCloseInventory();
    void HandleClicOnCloseToolBar();
    void HandleClicOnInventoryInEditMode();

    // Places a new copy in front of the camera, unless it is given a position.
    void HandleClicOnCollectable(const std::string& collectableId, std::optional<Vec3> spawnPosition = {});
    void HandleClicOnTile(DynTile_Manager& tile);
    void HandleDoubleClicOnImpact(Impact& impact) { OnDoubleClicOnTile.Raise(impact); }

    // The button that completes the tutorial's placement for a player who is stuck.
    void ShowAutoCompleteButton();
    void HideAutoComplete();
    void CompleteTutorial();

    static inline Event<> OnInventoryOpened;
    Event<Impact&> OnDoubleClicOnTile;

    Ref<Button> _closeInventory_Button;
    Ref<Button> _openBuildMode_Button;
    Ref<Button> _closeBuildMode_Button;
    Ref<Button> _closeToolbar_Button;
    Ref<Button> _editMode_OpenInventory_Button;
    Ref<Button> _tutorialAutoCompleteButton;
    Ref<Object> MainUI;

private:
    void OnEnable() override;

    void Enter(bool displayEditModeIndications);
    void HandleBuildModeOn();
};

// The cell for a new item that should appear at this point of the main camera's viewport.
Vec3 DropCellAt(Vec2 viewportPoint);
} // namespace tov
