#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"
#include "game/player/PlayerCollectable.h"

namespace tov
{
class Button;
class Group;
class Image;
class Label;

// The panel that slides in while an item is placed or edited: it describes the item and holds the tools.
class BuildMode_ToolBar : public Component
{
public:
    static constexpr const char* TR_CANCEL_BUTTON_TEXT = "p_buildmode_cancel";
    // The panel's anchored position when it is in view; it hides at zero.
    static constexpr Vec2 OpenPosition{0, -1200};

    void OpenToolBarAnimation(const std::string& collectableId);
    void CloseToolBarAnimation();
    // From the start of the opening slide to the end of the closing one.
    bool IsOpen() const { return _isOpen; }
    Ref<Group> CanvasGroup() const { return _canvasGroup; }

    // Saves the current tile.
    void HandleValidationRequest();
    void HandleRotateRequest();
    void HandleHeightButtonRequest(int step);
    void HandleHeightRequest(int level);
    // Asks first for an impact building or a volunteer center.
    void HandleDeleteValidationRequest();
    void HandleDeleteRequest();
    void HandleDeleteAnnulation() { _annulationValidation->SetActive(false); }
    // One more copy: beside the current tile or, with none, in the middle of the screen.
    void HandleAddRequest();

    // The panel that slides; its parent is shown and hidden.
    Ref<Object> _animatedCollectableRectTransform;
    Ref<Group> _canvasGroup;
    Ref<Label> _name;
    Ref<Label> _description;
    Ref<Label> _cardCount;
    Ref<Image> _cardSlider;
    Ref<Object> _seedContainer;
    Ref<Label> _seedCost;
    Ref<Object> _starContainer;
    Ref<Label> _starCost;
    Ref<Label> _stock;
    Ref<Image> _visuel;
    // The question before a deletion.
    Ref<Object> _annulationValidation;
    Ref<Label> _annulationText;
    Ref<Label> _cancelButtonText;
    Ref<Button> _rotateButton;
    Ref<Button> _deleteButton;
    Ref<Button> _addButton;
    Ref<Button> _deleteValidationButton;
    Ref<Button> _deleteAnnulationButton;
    Ref<Button> _openInventoryEditModeButton;
    Ref<Button> _elevationUpButton;
    Ref<Button> _elevationDownButton;

private:
    void OnCreate() override;
    void OnUpdate() override;

    void PopulateCollectable();
    void ShowStock();
    Tween SlideTo(Vec2 position);

    // The item last shown, which stays after its tile is gone so that another copy can be added.
    CollectablePtr _currentCollectable;
    PlayerCollectablePtr _currentPlayerCollectable;
    bool _isOpen = false;
    Tween _tween;
};

class BuildMode_Interactions;
void BuildToolBarScreen(Object& parent, BuildMode_ToolBar& bar, BuildMode_Interactions& interactions);
} // namespace tov
