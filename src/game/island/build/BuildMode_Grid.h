#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Button;
class Label;

// Shows and hides the grid over the island, and the buttons that go with it.
class BuildMode_Grid : public Component
{
public:
    static constexpr const char* TR_CLOSE_BUTTON_TEXT = "p_buildmode_close";

    // The tutorial keeps the close button hidden.
    void ShowGrid(bool displayEditModeIndications);
    void HideGrid();
    void DisplayEditModeIndications(bool show) { _editModeIndications->SetActive(show); }

    Ref<Object> _grid;
    Ref<Object> _openBuildMode_Button;
    Ref<Object> _closeBuildMode_Button;
    Ref<Object> _openInventory_Button;
    Ref<Object> _editModeIndications;
    Ref<Label> _closeButtonText;

private:
    void OnStart() override { HideGrid(); }
};

// Opens and closes a grid panel, with one button for each.
class Builder_Inventory : public Component
{
public:
    void Initialize();

    Ref<Button> _inventoryOpenButton;
    Ref<Button> _inventoryCloseButton;
    Ref<Object> _gridGO;

private:
    void OnStart() override { Initialize(); }
    void Show(bool isOpen);
};
} // namespace tov
