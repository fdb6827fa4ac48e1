#pragma once

#include "game/island/build/tile/DynTile_Manager.h"

namespace tov
{
class Animator;
class BoxCollider;

// Makes a tile answer taps, and marks it while it is selected.
class DynTile_Selector : public TilePart
{
public:
    DynTile_Selector(DynTile_Manager& tile, Object& markerParent) : TilePart(tile), _markerParent(markerParent) {}

    void Initialize();
    // While the marker shows, the tap box is tall, so that the item is easy to grab.
    void ShowSelector(bool show);
    // "normal", "good" or "wrong".
    void SetSelectorState(std::string_view state);

    // Selects the tile, if the build mode allows it now. `force` ignores any interface under the pointer.
    void HandleClic(bool force);
    // Brings back a tool bar that a drag has left invisible.
    void RestoreToolBar();

    // Ends the edit of a placed item, and destroys a new one.
    void DeselectTile();
    // Ends the edit, with the item placed.
    void ValidateTile();
    void DestroyTile() { GetObject().Destroy(); }
    void SetWipModifState() { Select(DynTile_Manager::StateEnum::wipmodif); }
    void SetWipBuildState() { Select(DynTile_Manager::StateEnum::wipbuild); }

    static inline Event<DynTile_Manager&> OnSelection;
    float DoubleClickTimeout = 0.2f;

private:
    void HandleTap();
    Routine TrapDoubleClicks(float seconds);
    void Select(DynTile_Manager::StateEnum state);
    void SetTapBoxHeight(float center, float height);
    void FitModelBox();

    Ref<Object> _markerParent;
    Ref<Animator> _marker;
    Ref<BoxCollider> _tapBox;
    // In build mode a tap on the model counts too, and not only one on the ground under it.
    Ref<BoxCollider> _modelBox;
    RoutineHandle _doubleClickWatch;
};
} // namespace tov
