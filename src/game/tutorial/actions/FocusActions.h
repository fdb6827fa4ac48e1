#pragma once

#include "engine/ui/controls/Button.h"
#include "game/services/Singleton.h"
#include "game/tutorial/flow/Tutorial_Action.h"

namespace tov
{
class App_IdentifiedObject;
class BuildMode_Inventory_Collectable_Item;

// Marks the canvas on which a focused element is drawn above the dimmed screen.
class FocusUICanvas : public Singleton<FocusUICanvas>
{
public:
    static constexpr const char* ClickCatcher = "click_catcher";
    // Whether the screen outside the focused element catches every click. Each step that points at something asks
    // for it and lets it go; it catches while any step still asks, so that a step which lets go after the next one
    // began does not leave that one's screen usable.
    void SetCatching(bool catching);

    // What a step points at in the world, with its arrow below it: the guide's bubble keeps off both.
    Ref<Object> _marked;

private:
    int _asks = 0;
};

// A marker over a UI element, which is lifted above the dimmed screen for its step: "id;angle".
class Tutorial_Action_Focus_Ui : public Tutorial_Action
{
public:
    Tutorial_Action_Focus_Ui();
    void Initialize() override;
    void Uninitialize() override;
    void RunAction() override;

private:
    // A step that goes without ending lets the screen go all the same.
    void OnDestroy() override;
    // Moves the lifted element as its place moves, when the window changes its size.
    void OnLateUpdate() override;
    Routine Lift();
    // Stands the marker's arrow beside an element of that size, on the side that the step's angle gives.
    void PlaceArrow(Object& arrow, Vec2 element);
    // Puts the lifted element back in its place and lets the screen be used again.
    void Release();

    // How far the ring swells as it pulses, the room between the arrow's tip and the element, and how far the arrow
    // bobs, in units.
    static constexpr float MarkerSwell = 12;
    static constexpr float ArrowGap = 16;
    static constexpr float ArrowBob = 30;

    Ref<Object> _marker;
    Ref<App_IdentifiedObject> identifiedCmpnt;
    Ref<Object> identifiedCmpntHierarchyParent;
    int identifiedCmpntHierarchySiblingIndex = 0;
    bool _lifted = false;
    // Whether this step asks the screen to catch clicks.
    bool _catching = false;
    // Holds the lifted element's place in its layout, so that its neighbours stay where they were.
    Ref<Object> _gap;
    // Where the gap and the holder were, on the focus layer, once the gap was first laid out.
    std::optional<Vec2> _gapAtLift;
    Vec2 _holderAtLift{};
    // The marker's ring, drawn behind the lifted element.
    Ref<Object> _ring;
    // Holds the lifted element, its ring and its marker on the focus layer.
    Ref<Object> _holder;
    // The lifted element's controls, each of which ends the focus when used.
    std::vector<std::pair<Ref<Button>, Subscription>> _liftedButtons;
    bool _isInit = false;
};

// A marker over a 3D object, which the camera frames: "id;zoom;angle;x;y;z;scale".
class Tutorial_Action_Focus_3d : public Tutorial_Action
{
public:
    Tutorial_Action_Focus_3d();
    void Uninitialize() override;
    void RunAction() override;

private:
    Ref<Object> _marker;
};

// A swipe hint that follows a UI element.
class Tutorial_Action_Swipe_Ui : public Tutorial_Action
{
public:
    Tutorial_Action_Swipe_Ui();
    void Initialize() override;
    void Uninitialize() override;
    void RunAction() override;

private:
    void OnLateUpdate() override;

    Ref<Object> _marker;
    Ref<App_IdentifiedObject> identifiedCmpnt;
    bool _isInit = false;
};

// Scrolls the build inventory to an item and keeps a marker on its card.
class Tutorial_Action_Focus_Inventory : public Tutorial_Action
{
public:
    Tutorial_Action_Focus_Inventory();
    void Initialize() override;
    void Uninitialize() override;
    void RunAction() override;

private:
    void OnLateUpdate() override;
    // Marks the item's card once the inventory lists it.
    void FocusCard();

    Ref<Object> _marker;
    Ref<BuildMode_Inventory_Collectable_Item> target;
    bool _isInit = false;
};

// Moves the camera to a point of the map: "zoom;x;z;startDelay;endDelay".
class Tutorial_Action_Focus_To_Position : public Tutorial_Action
{
public:
    Tutorial_Action_Focus_To_Position();
    void Uninitialize() override;
    void RunAction() override;

private:
    Task<> MoveCamera();

    Ref<Object> _tempfocusTarget;
    float _zoom = 1;
    float _endDelay = 0;
    float _startDelay = 0;
};

// The marker templates and the focus layer on the application root.
void RegisterFocusTemplates();
void AddFocusLayer(Object& appRoot);
} // namespace tov
