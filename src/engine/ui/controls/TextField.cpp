/*
 * Turns keystrokes and pointer events into edits of a TextEditor, and shows the result in a label.
 * Take handles the keys that move the focus or submit, and leaves the others to Edit; when the
 * text has changed, Show rebuilds the label and Changed is raised. The editor counts bytes of the
 * real text while the label counts bytes of what is shown, so offsets pass through ToShown and
 * FromShown on their way between them. PlaceLabel scrolls the label under its mask to keep the
 * caret in view. Who has the focus is known to Ui alone.
 */
#include "engine/ui/controls/TextField.h"

#include "engine/Window.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/paint/Painter.h"
#include "engine/ui/paint/RoundedBox.h"

#include <algorithm>
#include <cmath>

namespace tov
{
namespace
{
// Its size in bytes is the factor between characters and shown offsets in a masked field.
constexpr std::string_view Dot = "•";
constexpr float CaretWidth = 4;
constexpr float BlinkSeconds = 1;
} // namespace

// Draws the selection and the caret, behind the text.
class TextField::Marks : public Graphic
{
public:
    Ref<TextField> _field;

    void Draw(Painter& painter) override
    {
        if (!_field || !_field->IsFocused())
            return;
        const TextField& field = *_field;
        const Label& label = *field._label;
        const auto paint = [&](const Box2& inText, Color color) {
            // The text block measures from the rectangle's lowest corner, but the painter from the
            // object's origin.
            const Vec2 origin = GetRect().LocalBox().min;
            const Box2 box{origin + inText.min, origin + inText.max};
            RoundedBox{.box = box, .top = color, .bottom = color}.Paint(painter, box);
        };
        for (const Box2& box : label.Block().BoxesOf(GetRect().Size(), field.ToShown(field._editor.SelectionBegin()),
                                                     field.ToShown(field._editor.SelectionEnd())))
            paint(box, field._selectionColor);
        // Visible in the first half of each blink, so resetting the idle time shows the caret at
        // once. A selection hides it.
        if (!field._editor.HasSelection() && std::fmod(field._idleSeconds, BlinkSeconds) < BlinkSeconds / 2)
            paint(Margins(-CaretWidth / 2, 0).Inside(field.CaretBox()), label._color);
    }
};

TextField& TextField::SetText(std::string text, Notify notify)
{
    // The same text again raises nothing and leaves the caret where it is.
    if (text == Text())
        return *this;
    _editor.SetText(std::move(text));
    Show();
    // The event gets a copy, so a listener that sets the text anew does not change the argument
    // under the next one.
    if (notify == Notify::Yes)
        Changed.Raise(std::string(Text()));
    return *this;
}

Label& TextField::TextLabel() const
{
    return *_label;
}

Label& TextField::Placeholder() const
{
    return *_placeholder;
}

TextField& TextField::SetPadding(Margins padding)
{
    _area->Stretch(padding);
    return *this;
}

TextField& TextField::SetMasked(bool masked)
{
    _masked = masked;
    Show();
    return *this;
}

TextField& TextField::SetMultiline(bool multiline)
{
    _editor._multiline = multiline;
    // Both labels must exist by now, which is why OnAttach calls this last.
    for (Label* label : {_label.Get(), _placeholder.Get()})
        label->SetWrap(multiline).SetAlign(multiline ? Align::TopLeft : Align::Left);
    return *this;
}

TextField& TextField::SetMaxLength(size_t length)
{
    _editor._maxLength = length;
    return *this;
}

TextField& TextField::SetFilter(TextEditor::Filter filter)
{
    _editor._filter = std::move(filter);
    return *this;
}

bool TextField::IsFocused() const
{
    return Ui::Get().FocusedField() == this;
}

void TextField::Focus()
{
    if (IsUsable())
        Ui::Get().SetFocus(this);
}

void TextField::Unfocus()
{
    if (IsFocused())
        Ui::Get().SetFocus(nullptr);
}

void TextField::OnAttach()
{
    Control::OnAttach();
    Object& area = GetObject().AddChild("Area");
    area.Add<Mask>()._margins = -CaretWidth;
    _area = Rect::Of(area).Stretch({28, 12});
    _placeholder = area.AddChild("Placeholder").Add<Label>().SetColor({0, 0, 0, 0.4f});

    Object& text = area.AddChild("Text");
    // The marks share the label's object and so its rectangle: when PlaceLabel scrolls the text,
    // selection and caret move along.
    Marks& marks = text.Add<Marks>();
    marks._field = *this;
    marks._rayTarget = false;
    _label = text.Add<Label>().SetRich(false).SetColor({0, 0, 0, 1});
    SetMultiline(false);
}

void TextField::OnDisable()
{
    Control::OnDisable();
    Unfocus();
}

// Only a focused field selects by dragging. With several lines it takes every direction, with one
// line only a mostly sideways drag.
bool TextField::TakesDrag(const PointerEvent& event) const
{
    // Up and down belongs to the list that a one-line field is in.
    return IsFocused() && (_editor._multiline || std::abs(event.delta.x) > std::abs(event.delta.y));
}

void TextField::OnPointerDown(const PointerEvent& event)
{
    Control::OnPointerDown(event);
    if (!IsUsable())
        return;
    // The offset is found before the focus changes, since gaining focus may scroll the label away
    // from where it was pressed.
    _editor.MoveTo(OffsetAt(event.position), false);
    _idleSeconds = 0;
    Focus();
}

void TextField::OnClick(const PointerEvent& event)
{
    if (event.tapCount < 2 || !IsFocused())
        return;
    // The press has already put the caret under the pointer. In a masked text a word's ends would
    // betray its blanks, so there a double tap selects everything, as a third tap does elsewhere.
    if (event.tapCount == 2 && !_masked)
        _editor.SelectWordAt(_editor.Caret());
    else
        _editor.SelectAll();
}

void TextField::OnDrag(const PointerEvent& event)
{
    // The anchor stays where the press put it, and only the caret follows the pointer.
    _editor.MoveTo(OffsetAt(event.position), true);
}

void TextField::OnFocusChanged(bool focused)
{
    _idleSeconds = 0;
    // The label is missing before OnAttach has made it. Without focus, PlaceLabel brings the text
    // back to its start.
    if (_label)
        PlaceLabel();
    FocusChanged.Raise(focused);
}

void TextField::StepFocused()
{
    if (!IsUsable())
        return Unfocus();
    _idleSeconds += Time::RealDelta();
    // A key that only moves the caret makes Take return before Show, so it is this call that
    // scrolls to the new place.
    PlaceLabel();
}

void TextField::Take(const Keystroke& keystroke)
{
    _idleSeconds = 0;
    if (keystroke.key == Key::Tab)
        return FocusNext(keystroke.shift ? -1 : 1);
    if (keystroke.key == Key::Escape)
        return Unfocus();
    if (keystroke.key == Key::Enter && !_editor._multiline)
    {
        Unfocus();
        return Submitted.Raise(std::string(Text()));
    }

    // Comparing the whole text also covers edits that came to nothing, such as a refused character
    // or Backspace at the start.
    const std::string before = Text();
    Edit(keystroke);
    if (Text() == before)
        return;
    Show();
    Changed.Raise(std::string(Text()));
}

void TextField::Edit(const Keystroke& keystroke)
{
    // Farther than a line reaches, so the nearest offset is the line's first or last. With no
    // height added it stays on the caret's own line, also where the text is wrapped.
    constexpr float WholeLine = 1e7f;
    switch (keystroke.key)
    {
    case Key::None: return _editor.Insert(keystroke.text);
    case Key::Enter: return _editor.Insert("\n");
    case Key::Backspace: return _editor.Erase(-1, keystroke.control);
    case Key::Delete: return _editor.Erase(1, keystroke.control);
    case Key::Left: return _editor.Move(-1, keystroke.control, keystroke.shift);
    case Key::Right: return _editor.Move(1, keystroke.control, keystroke.shift);
    // Up is positive here. One caret height from the caret's centre lands in the neighbouring
    // line.
    case Key::Up: return MoveCaretBy({0, CaretBox().Height()}, keystroke.shift);
    case Key::Down: return MoveCaretBy({0, -CaretBox().Height()}, keystroke.shift);
    case Key::Home: return MoveCaretBy({-WholeLine, 0}, keystroke.shift);
    case Key::End: return MoveCaretBy({WholeLine, 0}, keystroke.shift);
    default:
        // The cast relies on letter keys having the code of their capital letter.
        if (keystroke.control)
            RunShortcut(static_cast<char>(keystroke.key));
    }
}

void TextField::RunShortcut(char letter)
{
    if (letter == 'A')
        _editor.SelectAll();
    if (letter == 'V')
        _editor.Insert(Window::Get().Clipboard());
    // Beyond this point the letter is C or X, and there is something selected to copy.
    if ((letter != 'C' && letter != 'X') || !_editor.HasSelection() || _masked)
        return;
    Window::Get().SetClipboard(_editor.Selection());
    // With a selection Erase ignores the direction.
    if (letter == 'X')
        _editor.Erase(1, false);
}

void TextField::MoveCaretBy(Vec2 distance, bool select)
{
    // The target is sought in the shown layout, from the caret's centre, and then turned back into
    // an offset of the real text.
    _editor.MoveTo(FromShown(_label->Block().OffsetAt(_label->GetRect().Size(), CaretBox().Center() + distance)),
                   select);
}

void TextField::FocusNext(int direction)
{
    const Canvas* canvas = GetRect().GetCanvas();
    if (!canvas)
        return;
    std::vector<TextField*> fields = canvas->GetObject().GetAllInChildren<TextField>();
    std::erase_if(fields, [](const TextField* field) { return !field->IsUsable(); });
    const int own = static_cast<int>(std::ranges::find(fields, this) - fields.begin());
    // Past either end it goes on from the other: among three fields, 2 + 1 leads to 0 and 0 - 1 to
    // 2.
    TextField& next = *fields[Wrap(own + direction, static_cast<int>(fields.size()))];
    next._editor.SelectAll();
    next.Focus();
}

size_t TextField::ToShown(size_t offset) const
{
    // In a masked "né", offset 3 is after two characters, and as a dot takes three bytes it is
    // shown at 6. FromShown goes back: 6 / 3 is two characters, which end at 3.
    return _masked ? _editor.CountBefore(offset) * Dot.size() : offset;
}

size_t TextField::FromShown(size_t offset) const
{
    return _masked ? _editor.OffsetOf(offset / Dot.size()) : offset;
}

size_t TextField::OffsetAt(Vec2 screenPoint) const
{
    const Rect& rect = _label->GetRect();
    const std::optional<Vec2> local = rect.ScreenToLocal(screenPoint);
    // Where the screen point has no place on the rectangle, the caret stays put.
    return local ? FromShown(_label->Block().OffsetAt(rect.Size(), *local - rect.LocalBox().min)) : _editor.Caret();
}

Box2 TextField::CaretBox() const
{
    return _label->Block().CaretAt(_label->GetRect().Size(), ToShown(_editor.Caret()));
}

void TextField::Show()
{
    std::string shown = _masked ? std::string() : Text();
    for (size_t count = _masked ? _editor.CountBefore(Text().size()) : 0; count > 0; --count)
        shown += Dot;
    _label->SetText(std::move(shown));
    _placeholder->GetObject().SetActive(Text().empty());
    // Comes after the label has its new text, whose layout it measures.
    PlaceLabel();
}

void TextField::PlaceLabel()
{
    Rect& rect = _label->GetRect();
    Vec2 shift(0);
    if (IsFocused())
    {
        // No further than the text reaches, and then as far as the caret needs.
        const Box2 caret = CaretBox();
        // The caret is included because it can lie outside the bounds of the text, as after a
        // trailing blank.
        const Box2 reach = _label->Block().Arrange(rect.Size()).bounds.Union(caret);
        const int axis = _editor._multiline ? 1 : 0;
        const float view = rect.Size()[axis];
        // The zeros keep the lower limit from passing the upper, as clamp requires. They also draw
        // the text back once it has shrunk: in a view of 200, a shift of -100 becomes 0 when only
        // 150 is left.
        shift[axis] = std::clamp(rect.AnchoredPosition()[axis], std::min(view - reach.max[axis], 0.0f),
                                 std::max(-reach.min[axis], 0.0f));
        // With a view of 200 and the caret at 280, a shift of 0 becomes -80, which puts the caret
        // at the right edge.
        shift[axis] = std::min(std::max(shift[axis], -caret.min[axis]), view - caret.max[axis]);
    }
    rect.SetAnchoredPosition(shift);
}
} // namespace tov
