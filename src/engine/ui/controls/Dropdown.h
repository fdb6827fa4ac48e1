#pragma once

#include "engine/ui/controls/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace tov
{
class Label;

// One choice among several. A tap opens the child "List", above everything, with the buttons "Option0", "Option1"...
class Dropdown : public Control
{
public:
    const std::vector<std::string>& Options() const { return _options; }
    Dropdown& SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    Dropdown& SetValue(int index, Notify notify = Notify::Yes);
    // The label that shows the chosen option.
    Dropdown& SetCaption(Label& caption);

    bool IsOpen() const;
    void Open();
    void Close();

    Event<int> Changed;
    // Raised when a tap has unfolded the list.
    Event<> Opened;

    // The look: the first draws the list's panel, the second one row, which is already a button.
    std::function<void(Object& panel)> _dressPanel;
    std::function<void(Object& row, const std::string& text, bool chosen)> _dressRow;
    float _rowHeight = 100;
    float _padding = 12;
    // A longer list scrolls.
    float _maxHeight = 700;

protected:
    void OnClick(const PointerEvent& event) override;
    void OnDisable() override;

private:
    void AddBlocker(Object& list);
    void PlacePanel(Rect& panel, const Rect& screen) const;
    void AddRows(Object& panel);
    void Choose(int index);
    void ShowCaption();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Label> _caption;
    Ref<Object> _list;
};
} // namespace tov
