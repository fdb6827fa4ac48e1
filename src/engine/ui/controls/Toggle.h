#pragma once

#include "engine/ui/controls/Control.h"

#include <vector>

namespace tov
{
class ToggleGroup;

// A switch, a check box or a tab.
class Toggle : public Control
{
public:
    bool IsOn() const { return _on; }
    Toggle& SetOn(bool on, Notify notify = Notify::Yes);
    Toggle& SetGroup(ToggleGroup& group);
    ToggleGroup* Group() const { return _group.Get(); }
    // An object that is active only while the toggle is on.
    Toggle& SetCheckMark(Object& mark);

    Event<bool> Changed;
    // Raised at every change, even a silent one: for the look.
    Event<bool> Shown;

protected:
    void OnClick(const PointerEvent& event) override;

private:
    void SwitchOthersOff(Notify notify);

    bool _on = false;
    Ref<ToggleGroup> _group;
    Ref<Object> _mark;
};

// Keeps at most one of its toggles on.
class ToggleGroup : public Component
{
public:
    // Whether a tap may switch off the toggle that is on.
    bool _allowsNone = false;

    // The toggle that is on, if any.
    Toggle* Chosen() const;

private:
    friend class Toggle;

    std::vector<Ref<Toggle>> _toggles;
};
} // namespace tov
