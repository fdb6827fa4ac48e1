/*
 * Turns presses on a tile into a selection and moves the tile between its editing states.
 * Sub-tiles pass their presses to the main tile's selector, where HandleClic filters them and
 * hands the accepted ones to the build mode's interactions. Select makes the tile current, enables
 * its drag, shows the marker and tells the listeners; DeselectTile ends that by keeping or
 * destroying the item. Initialize has to come first, since ShowSelector resizes the tap box
 * created there.
 */
#include "game/island/build/tile/DynTile_Selector.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Pressable.h"
#include "engine/render/model/Models.h"
#include "engine/ui/Group.h"
#include "engine/ui/Ui.h"
#include "game/island/build/BuildMode_Interactions.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/inventory/BuildMode_Inventory.h"
#include "game/island/build/tile/DynTile.h"
#include "game/island/build/toolbar/BuildMode_ToolBar.h"
#include "game/island/world/IslandWorld.h"
#include "game/kit/Theme.h"
#include "game/services/DB.h"

namespace tov
{
namespace
{
using State = DynTile_Manager::StateEnum;

Clip MarkerClip(Color color, float period)
{
    return Clip::Looping(period)
        .Tint("Frame", {{0, color}})
        .Tint("Arrow", {{0, color}})
        .Breathe("Frame", {0.04f, 0, 0.04f})
        .Bob("Arrow", {0, 0.12f, 0});
}

// A frame round the item's cells and an arrow above it, coloured by whether it may stay.
Animator& AddMarker(Object& parent, int side)
{
    const BuildScope scope;
    // The parent's origin is the centre of the first cell, so the middle lies (side - 1) / 2 away:
    // 0 for one cell, 0.5 for two, 1 for three.
    const float middle = (side - 1) * 0.5f;
    Object& marker = LoadModel(parent, "island/marker").SetLocalPosition({middle, GroundHeight + 0.05f, middle});
    marker.Find("Frame")->SetScale({side, 1, side});
    marker.Find("Arrow")->SetLocalPosition({0, 1.7f + 0.5f * side, 0});
    return marker.Add<Animator>()
        .Add("normal", MarkerClip(palette::Gold, 1))
        .Add("good", MarkerClip(palette::White, 1))
        .Add("wrong", MarkerClip(palette::Red, 0.45f));
}

BoxCollider& AddTrigger(Object& object)
{
    auto& box = object.Add<BoxCollider>();
    box._isTrigger = true;
    return box;
}
} // namespace

void DynTile_Selector::Initialize()
{
    // Done before the early return, so that sub-tiles answer too. They get no boxes of their own,
    // so ShowSelector is meant for the main tile.
    GetObject().Require<Pressable>().Clicked.Add(*_manager->MainTile->Selector(), &DynTile_Selector::HandleTap);
    if (_manager->IsSubTile())
        return;
    _tapBox = AddTrigger(GetObject());
    // Gives the tap box its first, flat size. The model box does not exist yet, so it is not
    // fitted here.
    ShowSelector(false);
    if (_manager->IsGround())
        return;
    _modelBox = AddTrigger(*_markerParent);
    _modelBox->SetEnabled(false);
    BuildMode_Manager::OnBuildModeOn.Add(*this, &DynTile_Selector::FitModelBox);
    BuildMode_Manager::OnBuildModeOff.Add(*this, &DynTile_Selector::FitModelBox);
}

void DynTile_Selector::SetTapBoxHeight(float center, float height)
{
    const float side = _manager->Side();
    // For a side of 2 the centre is 0.5 and the width 1.8, which leaves a margin of 0.1 at each
    // edge.
    _tapBox->_center = {0.5f * side - 0.5f, center, 0.5f * side - 0.5f};
    _tapBox->_size = {0.9f * side, height, 0.9f * side};
}

void DynTile_Selector::FitModelBox()
{
    _modelBox->SetEnabled(BuildMode_Manager::Instance()->BuildMode());
    if (!_modelBox->IsEnabled())
        return;
    const float side = _manager->Side();
    const float floor = GroundHeight + _markerParent->Position().y;
    // Measured from the raised ground, limited to side + 1, then cut to 80%. With a side of 2, a
    // model reaching 5 above the floor is limited to 3 and gets a box 2.4 high.
    const float height = std::clamp(ModelBounds(*_markerParent).max.y - floor, 0.f, side + 1) * 0.8f;
    _modelBox->_center = {_tapBox->_center.x, GroundHeight + height / 2, _tapBox->_center.z};
    _modelBox->_size = {0.65f * side, height, 0.65f * side};
}

void DynTile_Selector::ShowSelector(bool show)
{
    // The marker is made the first time it is shown, so tiles that are never selected don't load
    // one.
    if (show && !_marker)
        _marker = AddMarker(*_markerParent, _manager->Side());
    if (_marker)
        _marker->GetObject().SetActive(show);
    // Centre 5 and height 8 cover heights from 1 to 9; the flat box covers 0 to GroundHeight.
    if (show)
        SetTapBoxHeight(5, 8);
    else
        SetTapBoxHeight(GroundHeight / 2, GroundHeight);
    if (!show && _modelBox)
        FitModelBox();
}

void DynTile_Selector::SetSelectorState(std::string_view state)
{
    // Without a visible marker the state is dropped, so TakePlace can report "good" for a tile
    // that is not selected.
    if (_marker && _marker->GetObject().IsActive())
        _marker->Play(state);
}

void DynTile_Selector::HandleTap()
{
    // The watch runs outside build mode, one at a time. The tap itself still goes on to
    // HandleClic.
    if (!BuildMode_Manager::Instance()->BuildMode() && !_doubleClickWatch)
        _doubleClickWatch = Start(TrapDoubleClicks(DoubleClickTimeout));
    HandleClic(false);
}

Routine DynTile_Selector::TrapDoubleClicks(float seconds)
{
    for (const double end = Time::Now() + seconds; Time::Now() < end; co_await NextFrame())
    {
        if (!Input::Get().PointerPressed())
            continue;
        DB::Log("Double click!");
        if (_manager->Impact_Ref)
            BuildMode_Manager::Instance()->Interactions()->HandleDoubleClicOnImpact(*_manager->Impact_Ref);
        // The handle stays busy during this wait, so the second tap of the pair does not start a
        // new watch.
        co_await Seconds(0.4);
        co_return;
    }
}

void DynTile_Selector::HandleClic(bool force)
{
    const Ref<BuildMode_Manager> build = BuildMode_Manager::Instance();
    const Ref<DynTile_Manager> current = Spawner().CurrentTile;
    // A current tile that is Occupied blocks every new selection until its place is settled, and
    // this holds even when `force` is set.
    const bool isCovered = !force && Ui::Get().IsPointerOverUi();
    if (isCovered || (current && current->Replacer()->Occupied) || build->Inventory()->IsOpen())
        return;
    // Happens before the next check, so a tap on another tile ends the present edit even if that
    // tile then cannot be selected.
    if (current && current != _manager)
        Spawner().Annulation();
    if (!build->BuildMode() || _manager->State != State::placed)
        return;
    DB::Log("SELECTTEST 1");
    build->Interactions()->HandleClicOnTile(*_manager);
    DB::Log("SELECTTEST 2");
}

void DynTile_Selector::RestoreToolBar()
{
    Group& bar = *ToolBar().CanvasGroup();
    if (bar._opacity > 0)
        return;
    bar._opacity = 1;
    BuildMode_Manager::Instance()->Interactions()->HandleClicOnTile(*_manager);
}

void DynTile_Selector::DeselectTile()
{
    // A tile that is already placed matches neither branch and is left alone.
    if (_manager->State == State::wipmodif)
        ValidateTile();
    else if (_manager->State == State::wipbuild || _manager->State == State::unavailable)
        DestroyTile();
}

void DynTile_Selector::ValidateTile()
{
    _manager->State = State::placed;
    _manager->Drag()->ActiveDrag(false);
    ShowSelector(false);
}

void DynTile_Selector::Select(State state)
{
    // The current tile and its state are set first, so that listeners of OnSelection find both up
    // to date.
    Spawner().CurrentTile = _manager;
    _manager->State = state;
    _manager->Drag()->ActiveDrag(true);
    ShowSelector(true);
    OnSelection.Raise(*_manager);
}
} // namespace tov
