/*
 * Switches the build mode's objects between two states: grid shown with its buttons, or hidden
 * with only the open button left. The panel component below does the same for a panel and its pair
 * of buttons.
 */
#include "game/island/build/BuildMode_Grid.h"

#include "engine/ui/controls/Button.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
void BuildMode_Grid::ShowGrid(bool displayEditModeIndications)
{
    _grid->SetActive(true);
    // During the tutorial the button keeps its state, which is hidden after HideGrid.
    if (!Tutorial_Manager::IsFlowRunning())
        _closeBuildMode_Button->SetActive(true);
    _openBuildMode_Button->SetActive(false);
    _openInventory_Button->SetActive(true);
    DisplayEditModeIndications(displayEditModeIndications);
    // Set at each opening, so a caption changed in the meantime does not stay.
    SetTranslatedText(*_closeButtonText, TR_CLOSE_BUTTON_TEXT);
}

void BuildMode_Grid::HideGrid()
{
    for (const Ref<Object>& object : {_grid, _closeBuildMode_Button, _editModeIndications, _openInventory_Button})
        object->SetActive(false);
    _openBuildMode_Button->SetActive(true);
}

void Builder_Inventory::Initialize()
{
    Show(false);
    _inventoryOpenButton->Clicked.Add(*this, [this] { Show(true); });
    _inventoryCloseButton->Clicked.Add(*this, [this] { Show(false); });
}

void Builder_Inventory::Show(bool isOpen)
{
    _gridGO->SetActive(isOpen);
    _inventoryOpenButton->GetObject().SetActive(!isOpen);
    _inventoryCloseButton->GetObject().SetActive(isOpen);
}
} // namespace tov
