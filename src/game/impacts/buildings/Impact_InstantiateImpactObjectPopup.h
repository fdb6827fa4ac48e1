#pragma once

#include "game/impacts/buildings/GiveButton.h"
#include "game/services/Singleton.h"

namespace tov
{
// One building of the list, which can be taken a step further from here.
class Impact_ObjectInstantiateDisplay : public Component
{
public:
    void Initialize(Impact& impact);
    void LevelUpButtonListener();

    Ref<Label> _collectableName;
    Ref<Label> _collectableLevel;
    Ref<Label> _collectableLocation;
    Ref<Label> _collectableRealImpactDescription;
    Ref<Image> _impactRender;
    GiveButton _give;
    Ref<Object> _fullLevelObject;

private:
    void Complete();

    Ref<Impact> _impact;
};

// The list of the player's buildings: those in progress or those completed, of one cause or of all.
class Impact_InstantiateImpactObjectPopup : public Singleton<Impact_InstantiateImpactObjectPopup>
{
public:
    void Initialize();
    void Initialize(bool inProgress);
    void UpdateImpactProgressionList(bool inProgress);
    // With a type's name, or "all".
    void InitializeList(std::string type);
    void CloseWithCloseButton();
    // Hides it, but it still counts as open.
    void ClosePanel() { _holder->SetActive(false); }
    void DisplayCongrats(Impact& impact, float seconds);

    bool Open = false;

    Ref<Object> _holder;
    Ref<Object> _impactListHolder;
    Ref<Object> _emptyMessage;
    Ref<Button> _inProgressTab;
    Ref<Button> _completedTab;

private:
    bool _inProgress = true;
    std::string _currentImpactType = "all";
};

Impact_InstantiateImpactObjectPopup& AddBuildingList(Object& scene);
} // namespace tov
