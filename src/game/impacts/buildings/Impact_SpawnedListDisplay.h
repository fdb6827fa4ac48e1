#pragma once

#include "engine/ui/Pointer.h"
#include "game/impacts/buildings/GiveButton.h"
#include "game/services/Singleton.h"

namespace tov
{
class Animator;
class Impact_InstantiateImpactObjectPopup;
class UINoImpact;
struct IslandScene;

// The island's card for the buildings that still have something to do, one at a time. With none left, it points to
// where the next may come from.
class Impact_SpawnedListDisplay : public Singleton<Impact_SpawnedListDisplay>
{
public:
    Task<> Initialize();
    void UpdateCollectableDisplay();
    // Steps round the list; 0 selects anew.
    void NextCollectable(int offset);
    void DisplayByImpact(Impact& impact);
    void SetCurrentImpactCanvasStatus(bool enabled);
    void OnPointerDown(const PointerEvent& pointer);
    void OnPointerUp(const PointerEvent& pointer);
    void Swipe();
    void FocusOrb();

    Ref<Impact> CurrentImpact;

    Ref<Group> _currentImpactCanvas;
    Ref<Object> _impactListContainer;
    Ref<Label> _collectableName;
    Ref<Label> _collectableLevel;
    Ref<Image> _levelGauge;
    Ref<Image> _impactRender;
    Ref<Button> _impactRenderButton;
    GiveButton _give;
    Ref<Animator> _giveAnimator;
    Ref<Object> _levelUpParticleSystem;
    Ref<Button> _leftButton;
    Ref<Button> _rightButton;
    // Shown while seeds are short. The twin follows the first, for the tutorial to point at.
    std::vector<Ref<Object>> _noMoreSeedsButtons;
    Ref<Object> _noMoreSeedsTutoButton;
    Ref<Object> _orbRewardParent;
    Ref<Button> ImpactPopUpButton;
    Ref<Impact_InstantiateImpactObjectPopup> _instantiateImpactObjectPopup;

    Ref<Object> _impactListEmptyContainer;
    Ref<Button> _impactEmptyButton;
    Ref<Image> _impactEmptyButtonIcon;
    Ref<UINoImpact> _uiNoImpact;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void Select(Impact* impact);
    void ShowEmptyState();
    void ShowBuilding(int listSize);

    bool _isInitialized = false;
    int _currentImpactListIndex = 0;
    Vec2 _fingerDown;
    Vec2 _fingerUp;
};

// The manager, the card and the popups of the impact buildings.
void AddImpactBuildings(IslandScene& scene);
} // namespace tov
