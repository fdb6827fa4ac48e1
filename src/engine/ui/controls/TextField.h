#pragma once

#include "engine/ui/controls/Control.h"
#include "engine/ui/controls/TextEditor.h"

namespace tov
{
class Label;
struct Keystroke;

// A text that the player edits. It makes its own masked child "Area", with the labels "Text" and "Placeholder".
class TextField : public Control
{
public:
    const std::string& Text() const { return _editor.Text(); }
    TextField& SetText(std::string text, Notify notify = Notify::Yes);
    // To be styled; the caret takes the text's colour.
    Label& TextLabel() const;
    Label& Placeholder() const;
    TextField& SetPadding(Margins padding);
    // Shows a dot for each character, and keeps the text out of the clipboard.
    TextField& SetMasked(bool masked);
    bool IsMasked() const { return _masked; }
    // Wraps, and Enter starts a new line.
    TextField& SetMultiline(bool multiline);
    // Both apply to what is typed or pasted. The length is in characters; zero means no limit.
    TextField& SetMaxLength(size_t length);
    TextField& SetFilter(TextEditor::Filter filter);

    bool IsFocused() const;
    void Focus();
    void Unfocus();

    Event<const std::string&> Changed;
    // Enter, in a field of one line. The focus leaves first.
    Event<const std::string&> Submitted;
    Event<bool> FocusChanged;

    Color _selectionColor{0.36f, 0.78f, 0.95f, 0.5f};

protected:
    void OnAttach() override;
    void OnDisable() override;
    bool TakesDrag(const PointerEvent& event) const override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnClick(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    friend class Ui;
    class Marks;

    void OnFocusChanged(bool focused);
    void StepFocused();
    void Take(const Keystroke& keystroke);
    void Edit(const Keystroke& keystroke);
    void RunShortcut(char letter);
    void MoveCaretBy(Vec2 distance, bool select);
    void FocusNext(int direction);

    size_t ToShown(size_t offset) const;
    size_t FromShown(size_t offset) const;
    size_t OffsetAt(Vec2 screenPoint) const;
    Box2 CaretBox() const;
    void Show();
    void PlaceLabel();

    TextEditor _editor;
    Ref<Rect> _area;
    Ref<Label> _label;
    Ref<Label> _placeholder;
    bool _masked = false;
    // Since the caret last moved: it blinks from then.
    float _idleSeconds = 0;
};
} // namespace tov
