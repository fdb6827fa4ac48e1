/*
 * Shows, hides, destroys or locks objects that are found by identifier through
 * App_IdentifiedObject. The tracker calls RunAction each frame until the action is done, so an
 * action whose target has not registered yet can simply look again on the next run. Many of the
 * reveals end through the bus: they broadcast an event that is also their own response, and the
 * inherited handler marks them done. The delayed on3dUnlocked from the unlock action is what ends
 * the reveal that repeats itself. Hiding and destroying remember the target's earlier state in
 * Initialize and use it in Uninitialize.
 */
#include "game/tutorial/actions/RevealActions.h"

#include "core/Text.h"
#include "engine/animation/Tweens.h"
#include "engine/input/PanZoomCamera.h"
#include "engine/ui/Group.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/island/build/BuildMode_CameraMover.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/tile/DynTile_Replacer.h"
#include "game/services/App_Broadcast.h"
#include "game/services/App_IdentifiedObject.h"
#include "game/tutorial/Tutorial_Manager.h"
#include "game/tutorial/Tutorial_Tracker.h"
#include "game/tutorial/Tutorial_Utilities.h"

namespace tov
{
namespace
{
using Bus = App_Broadcast;

// The tile is searched for among the object's parents; an object that stands on none is left as it
// is.
void ShowTile(Object& object, bool visible)
{
    if (DynTile_Manager* tile = object.GetInParents<DynTile_Manager>())
        tile->Replacer()->ToggleVisibility(visible);
}

// Registers again the identified objects that lie on inactive objects, and so never registered themselves.
void RefreshForcedReferences()
{
    for (Force_IdentifiedObject_Referencement* forced :
         World::Get().FindAll<Force_IdentifiedObject_Referencement>(Inactive::Include))
        forced->Refresh();
}
} // namespace

// The state is read back after switching on, so a target that is still not active counts as not
// revealed and the caller announces nothing.
bool RevealIdentified(App_IdentifiedObject& target)
{
    Object& object = target.GetObject();
    object.SetActive(true);
    if (!target.Id.starts_with(Tutorial_Utilities::FoxIconPrefix))
        ShowTile(object, true);
    return object.IsActive();
}

Tutorial_Action_Reveal_Ui::Tutorial_Action_Reveal_Ui() : Tutorial_Action(BroadcastType::onUiRevealed) {}

// The broadcast is also this action's response event, so a successful look is what ends it. It is
// held back while the object is not active, which keeps the action running.
bool Tutorial_Action_Reveal_Ui::TryReveal()
{
    const Ref<App_IdentifiedObject> target = App_IdentifiedObject::GetById(_data);
    if (!target)
        return false;
    target->GetObject().SetActive(true);
    if (!target->GetObject().IsActive())
        return false;
    Bus::Broadcast(BroadcastType::onUiRevealed);
    return true;
}

// The costly search through inactive objects happens only after a plain look has failed, and a
// second look follows at once to use what it registered. The exchange is reached only when that
// look fails too, so the warning appears once per start of the step.
void Tutorial_Action_Reveal_Ui::RunAction()
{
    if (TryReveal())
        return;
    RefreshForcedReferences();
    // The step waits for it; once a step is enough to say so.
    if (!TryReveal() && !std::exchange(_warned, true))
        log::Warning("Tutorial_Action_Reveal_Ui : cant find the UI to reveal: {}", _data);
}

void Tutorial_Action_Reveal_Ui::Initialize()
{
    _warned = false;
    Tutorial_Action::Initialize();
}

// Done whether or not the object was found, so a missing one never holds up the step.
void Tutorial_Action_Reveal_Ui_Once::RunAction()
{
    TryReveal();
    _isDone = true;
}

Tutorial_Action_Reveal_3d::Tutorial_Action_Reveal_3d() : Tutorial_Action(BroadcastType::on3dRevealed) {}

void Tutorial_Action_Reveal_3d::RunAction()
{
    if (const Ref<App_IdentifiedObject> target = App_IdentifiedObject::GetById(_data);
        target && RevealIdentified(*target))
        Bus::Broadcast(BroadcastType::on3dRevealed);
}

// The response is on3dUnlocked while RunAction broadcasts on3dRevealed, so its own announcement
// does not end it and it keeps revealing until the unlock comes.
Tutorial_Action_Reveal_3d_once::Tutorial_Action_Reveal_3d_once() : Tutorial_Action(BroadcastType::on3dUnlocked) {}

void Tutorial_Action_Reveal_3d_once::Initialize()
{
    _target = App_IdentifiedObject::GetById(_data);
    Tutorial_Action::Initialize();
}

void Tutorial_Action_Reveal_3d_once::RunAction()
{
    // Looked up again on every run, as the target may register after the step began.
    _target = App_IdentifiedObject::GetById(_data);
    if (_target && RevealIdentified(*_target))
        Bus::Broadcast(BroadcastType::on3dRevealed);
}

Tutorial_Action_Reveal_3d_Fox::Tutorial_Action_Reveal_3d_Fox() : Tutorial_Action(BroadcastType::on3dRevealed) {}

void Tutorial_Action_Reveal_3d_Fox::Initialize()
{
    _target = App_IdentifiedObject::GetById(_data);
    Tutorial_Action::Initialize();
}

// Runs each frame until done, so the turn is checked again each time and a waiting fox appears on
// the first run after its turn comes.
void Tutorial_Action_Reveal_3d_Fox::RunAction()
{
    _target = App_IdentifiedObject::GetById(_data);
    if (!_target)
        return;
    Object& object = _target->GetObject();
    // Another fox has the player's attention: this one waits, hidden, for its turn.
    if (!IsItsTurn())
    {
        object.SetActive(false);
        return;
    }
    object.SetActive(true);
    // An object with a Rect is a fox icon in the interface, which the camera has no need to frame.
    if (!object.Get<Rect>())
        Tutorial_Utilities::LookAtFox(object);
    if (object.IsActive())
        Bus::Broadcast(BroadcastType::on3dRevealed);
}

// Compares the current step of the manager's fox flow with the step that owns this action. Without
// a manager or a fox flow it is nobody's turn, and the fox stays hidden.
bool Tutorial_Action_Reveal_3d_Fox::IsItsTurn() const
{
    const Ref<Tutorial_Manager> manager = Tutorial_Manager::Instance();
    const Ref<Tutorial_Tracker> turn = manager ? manager->Data->GetFoxFlow() : nullptr;
    return turn && turn->GetCurrentFlowStep() == StepRef;
}

// on3dRevealed is shared by several kinds of action, so the event alone proves nothing: the action
// ends only if its own target is active.
void Tutorial_Action_Reveal_3d_Fox::HandleResponse()
{
    // Another fox's appearance is not this one's.
    if (_target && _target->GetObject().IsActive())
        _isDone = true;
}

void Tutorial_Action_Reveal_3d_Fox::Uninitialize()
{
    Tutorial_Action::Uninitialize();
    if (_target)
        _target->GetObject().Destroy();
}

Tutorial_Action_Unlock_3d::Tutorial_Action_Unlock_3d() : Tutorial_Action(BroadcastType::on3dRevealed) {}

void Tutorial_Action_Unlock_3d::Initialize()
{
    // The flag is set by the first start even if the lookup finds nothing, so the object is
    // switched off at most once and a flow run again does not hide what it already unlocked.
    if (!std::exchange(_lookedUp, true))
        if (const Ref<App_IdentifiedObject> target = App_IdentifiedObject::GetById(_data))
            target->GetObject().SetActive(false);
    // At every start of the step, so that a flow run again still ends it.
    Tutorial_Action::Initialize();
}

// The reveal is announced even without a target, which ends this action at once. The unlock
// follows two seconds later and ends any "reveal_3d_once" that is listening then.
void Tutorial_Action_Unlock_3d::RunAction()
{
    if (const Ref<App_IdentifiedObject> target = App_IdentifiedObject::GetById(_data))
        target->GetObject().SetActive(true);
    Bus::Broadcast(BroadcastType::on3dRevealed);
    After(2, [] { Bus::Broadcast(BroadcastType::on3dUnlocked); });
}

Tutorial_Action_Reveal_Component::Tutorial_Action_Reveal_Component()
    : Tutorial_Action(BroadcastType::onComponentRevealed)
{
}

// The data serves both as identifier and as choice of component: "camera", "levelBtnUI", or a
// prefix, so that "selectGame_2" also counts as a game card. Other data changes nothing. The
// searches include inactive children, since the component may lie on a hidden object.
void Tutorial_Action_Reveal_Component::ToggleState(bool state)
{
    if (!_target)
        _target = App_IdentifiedObject::GetById(_data);
    if (!_target)
        return;
    Object& object = _target->GetObject();
    if (_data == "camera")
    {
        if (auto* camera = object.GetInChildren<PanZoomCamera>(Inactive::Include))
            camera->SetEnabled(state);
    }
    else if (_data == "levelBtnUI")
    {
        if (auto* button = object.GetInChildren<Button>(Inactive::Include))
            button->SetEnabled(state);
    }
    else if (_data.starts_with("selectGame"))
    {
        if (auto* button = object.GetInChildren<Button>(Inactive::Include))
            button->SetInteractable(state);
    }
}

void Tutorial_Action_Reveal_Component::RunAction()
{
    ToggleState(true);
    Bus::Broadcast(BroadcastType::onComponentRevealed);
}

Tutorial_Action_Hide::Tutorial_Action_Hide() = default;

void Tutorial_Action_Hide::Initialize()
{
    if (!_target)
        _target = App_IdentifiedObject::GetById(ActionFields(_data).front());
    // Remembered only once, because a second start could find the object already hidden by this
    // action and would then restore the wrong state.
    if (_target && !std::exchange(_remembered, true))
        _wasActive = _target->GetObject().IsActive();
    Tutorial_Action::Initialize();
}

void Tutorial_Action_Hide::RunAction()
{
    _isDone = true;
    if (!_target)
        _target = App_IdentifiedObject::GetById(ActionFields(_data).front());
    if (!_target)
        return;
    // A target that registered after its step began is remembered as it is now.
    if (!std::exchange(_remembered, true))
        _wasActive = _target->GetObject().IsActive();
    _target->GetObject().SetActive(false);
    Bus::Broadcast(BroadcastType::onUIHided);
}

// "menu;true" leaves the object hidden, while "menu", "menu;false" or an unreadable second field
// gives it back its remembered state. Without a remembered state nothing is touched.
void Tutorial_Action_Hide::Uninitialize()
{
    Tutorial_Action::Uninitialize();
    const std::vector<std::string> fields = ActionFields(_data);
    const bool keepHidden = fields.size() > 1 && text::ParseBool(text::Trim(fields[1])).value_or(false);
    if (!keepHidden && _target && _remembered)
        _target->GetObject().SetActive(_wasActive);
}

Tutorial_Action_Destroy::Tutorial_Action_Destroy() = default;

void Tutorial_Action_Destroy::Initialize()
{
    _target = App_IdentifiedObject::GetById(_data);
    if (_target)
        _wasActive = _target->GetObject().IsActive();
    Tutorial_Action::Initialize();
}

// One run is enough: a target found in Initialize is destroyed straight away, and otherwise one
// more lookup is made and the action is done even if that fails too.
void Tutorial_Action_Destroy::RunAction()
{
    if (!_target)
    {
        _target = App_IdentifiedObject::GetById(_data);
        _isDone = true;
    }
    if (!_target)
        return;
    _isDone = true;
    _target->GetObject().Destroy();
    Bus::Broadcast(BroadcastType::onUIHided);
}

void Tutorial_Action_Destroy::Uninitialize()
{
    Tutorial_Action::Uninitialize();
    // Reached with a living object when the step ends before the action ran; its state is then put
    // back.
    if (_target && !_target->GetObject().IsDestroyed())
        _target->GetObject().SetActive(_wasActive);
}

// "panel;true" makes the group interactable and ray-blocking at opacity 1, and "panel;false" takes
// both away and fades it to 0.7 over 0.3 seconds. A missing target, group or readable flag changes
// nothing, yet the action is done.
void Tutorial_Action_Lock_CanvasGroup::RunAction()
{
    _isDone = true;
    const std::vector<std::string> fields = ActionFields(_data);
    const Ref<App_IdentifiedObject> target = App_IdentifiedObject::GetById(fields.front());
    const std::optional<bool> locked = fields.size() > 1 ? text::ParseBool(text::Trim(fields[1])) : std::nullopt;
    Group* group = target ? target->GetObject().Get<Group>() : nullptr;
    if (!group || !locked)
        return;
    group->_interactable = group->_blocksRays = *locked;
    // Ends a fade still running on the group, so that two do not pull its opacity to different
    // values.
    tween::Kill(*group);
    tween::Fade(*group, *locked ? 1 : 0.7f, 0.3f);
}
} // namespace tov
