/*
 * Shows one chosen option and unfolds the others as a child object with its own canvas, built
 * afresh by each Open and destroyed by Close. Whether that child exists is the only record of
 * being open. A row's button leads to Choose, which closes the list and then sets the value; a
 * press or drag beside the rows just closes it. SetValue keeps the index within the options, which
 * the caption and the rows rely on.
 */
#include "engine/ui/controls/Dropdown.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"

#include <algorithm>

namespace tov
{
namespace
{
constexpr int ListOrder = 30000;
constexpr float ListGap = 8;
// Far enough around the control to cover any screen.
constexpr float BlockerReach = 10000;
} // namespace

Dropdown& Dropdown::SetOptions(std::vector<std::string> options)
{
    // Open rows carry indices into the old options, so they must go first.
    Close();
    _options = std::move(options);
    // Clamps the kept index to the new options without an event: 4 becomes 2 when three options
    // remain.
    return SetValue(_value, Notify::No);
}

Dropdown& Dropdown::SetValue(int index, Notify notify)
{
    // With no options the upper bound is 0 rather than -1, which keeps the clamp valid.
    index = std::clamp(index, 0, std::max(static_cast<int>(_options.size()) - 1, 0));
    const bool changed = index != _value;
    _value = index;
    ShowCaption();
    if (changed && notify == Notify::Yes)
        Changed.Raise(index);
    return *this;
}

Dropdown& Dropdown::SetCaption(Label& caption)
{
    _caption = caption;
    ShowCaption();
    return *this;
}

bool Dropdown::IsOpen() const
{
    return static_cast<bool>(_list);
}

void Dropdown::Open()
{
    const Canvas* canvas = GetRect().GetCanvas();
    // Empty options must stop here, because AddRows needs a chosen row to scroll to.
    if (IsOpen() || _options.empty() || !canvas)
        return;
    Object& list = GetObject().AddChild("List");
    _list = list;
    list.Add<Canvas>()._order = ListOrder;
    AddBlocker(list);

    Object& panel = list.AddChild("Panel");
    PlacePanel(Rect::Of(panel), Rect::Of(canvas->Root().GetObject()));
    if (_dressPanel)
        _dressPanel(panel);
    else
        panel.Add<Image>();
    AddRows(panel);
    Opened.Raise();
}

void Dropdown::Close()
{
    if (!_list)
        return;
    _list->SetActive(false);
    _list->Destroy();
    _list = nullptr;
}

void Dropdown::OnClick(const PointerEvent&)
{
    if (IsUsable())
        Open();
}

void Dropdown::OnDisable()
{
    Control::OnDisable();
    Close();
}

void Dropdown::AddBlocker(Object& list)
{
    // The list itself takes every press and drag beside its rows, so that none reaches what is behind it.
    Rect::Of(list).Stretch()._touchMargin = BlockerReach;
    auto& outside = list.Add<PointerEvents>();
    outside.Clicked.Add(*this, [this](const PointerEvent&) { Close(); });
    outside.DragBegan.Add(*this, [this](const PointerEvent&) { Close(); });
}

void Dropdown::PlacePanel(Rect& panel, const Rect& screen) const
{
    // By default three options take 3 * 100 + 2 * 12 = 324, while seven would take 724 and are
    // held to 700, where the list scrolls.
    const float height = std::min(static_cast<float>(_options.size()) * _rowHeight + 2 * _padding, _maxHeight);
    const Box2 own = GetRect().BoxIn(screen.GetObject());
    const float roomBelow = own.min.y - screen.LocalBox().min.y;
    const float roomAbove = screen.LocalBox().max.y - own.max.y;
    // Opens downwards if the panel and its gap fit there, 332 for a height of 324, or if there is
    // at least as much room below as above.
    const bool opensDown = roomBelow >= height + ListGap || roomBelow >= roomAbove;
    panel.Dock(opensDown ? Edge::Bottom : Edge::Top, height);
    panel.SetAnchoredPosition({0, (height + ListGap) * (opensDown ? -1.0f : 1.0f)});
}

void Dropdown::AddRows(Object& panel)
{
    auto& view = panel.AddChild("Options").Add<ScrollView>();
    view.GetRect().Stretch(_padding);
    view._elastic = false;
    Layout::Column(view.Content());
    Rect* chosen = nullptr;
    for (int index = 0; index < static_cast<int>(_options.size()); ++index)
    {
        Object& row = view.Content().AddChild("Option" + std::to_string(index));
        Rect& rect = Rect::Of(row).SetHeight(_rowHeight);
        // The index is captured by value, since the loop variable is gone by the time a row is
        // clicked.
        row.Add<Button>().Clicked.Add(*this, [this, index] { Choose(index); });
        if (_dressRow)
            _dressRow(row, _options[index], index == _value);
        else
            row.Add<Label>().SetText(_options[index]).SetColor({0, 0, 0, 1});
        if (index == _value)
            chosen = &rect;
    }
    // Never null here: Open refuses empty options, and the value is kept in range.
    view.FocusOn(*chosen);
}

void Dropdown::Choose(int index)
{
    // Closed before the value changes, so Changed listeners see the list shut. Choosing the
    // current option raises nothing.
    Close();
    SetValue(index);
}

void Dropdown::ShowCaption()
{
    if (_caption)
        _caption->SetText(_options.empty() ? std::string() : _options[_value]);
}
} // namespace tov
