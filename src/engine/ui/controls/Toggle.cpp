/*
 * Switches a toggle, and keeps its group to a single one that is on. Taps and calls from code both
 * go through SetOn, which updates the state, the rest of the group and the check mark before it
 * raises its own events. Switching another toggle off is a SetOn too, so that one updates its own
 * mark and listeners.
 */
#include "engine/ui/controls/Toggle.h"

namespace tov
{
Toggle& Toggle::SetOn(bool on, Notify notify)
{
    // Ends the calls to toggles that are already off, without events.
    if (on == _on)
        return *this;
    // Set before the others switch off, so that their listeners already find this one on.
    _on = on;
    if (on)
        SwitchOthersOff(notify);
    if (_mark)
        _mark->SetActive(_on);
    Shown.Raise(_on);
    if (notify == Notify::Yes)
        Changed.Raise(_on);
    return *this;
}

Toggle& Toggle::SetGroup(ToggleGroup& group)
{
    // Leaving first also prevents a second entry when the group is the same. References to toggles
    // that are gone are dropped on the way.
    if (_group)
        std::erase_if(_group->_toggles, [this](const Ref<Toggle>& toggle) { return !toggle || toggle.Get() == this; });
    _group = group;
    group._toggles.emplace_back(*this);
    // The newcomer wins over the one that was on, without raising Changed.
    if (_on)
        SwitchOthersOff(Notify::No);
    return *this;
}

Toggle& Toggle::SetCheckMark(Object& mark)
{
    _mark = mark;
    mark.SetActive(_on);
    return *this;
}

void Toggle::OnClick(const PointerEvent&)
{
    // This binds taps only: SetOn(false) from code can still leave the group with none.
    const bool mustStayOn = _on && _group && !_group->_allowsNone;
    if (IsUsable() && !mustStayOn)
        SetOn(!_on);
}

void Toggle::SwitchOthersOff(Notify notify)
{
    if (!_group)
        return;
    // A copy, since listeners may change the group.
    for (const Ref<Toggle>& other : std::vector(_group->_toggles))
    {
        if (other && other.Get() != this)
            other->SetOn(false, notify);
    }
}

Toggle* ToggleGroup::Chosen() const
{
    for (const Ref<Toggle>& toggle : _toggles)
    {
        if (toggle && toggle->IsOn())
            return toggle.Get();
    }
    return nullptr;
}
} // namespace tov
