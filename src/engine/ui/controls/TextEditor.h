#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace tov
{
// The text, caret and selection of a field. Positions are byte offsets, always between two characters.
class TextEditor
{
public:
    using Filter = std::function<bool(char32_t character)>;

    const std::string& Text() const { return _text; }
    // Takes the text as it is, with the caret at its end.
    void SetText(std::string text);
    size_t Caret() const { return _caret; }
    size_t SelectionBegin() const { return std::min(_caret, _anchor); }
    size_t SelectionEnd() const { return std::max(_caret, _anchor); }
    bool HasSelection() const { return _caret != _anchor; }
    std::string Selection() const;

    void MoveTo(size_t offset, bool select);
    // One character or word to the left (-1) or the right (1).
    void Move(int direction, bool byWord, bool select);
    void SelectAll();
    void SelectWordAt(size_t offset);
    // Replaces the selection with those of the characters that are allowed and have room.
    void Insert(std::string_view text);
    // Erases the selection or, with none, what Move would pass.
    void Erase(int direction, bool byWord);

    // Between byte offsets and counts of characters.
    size_t CountBefore(size_t offset) const;
    size_t OffsetOf(size_t count) const;

    Filter _filter;
    // In characters; zero means no limit.
    size_t _maxLength = 0;
    bool _multiline = false;

private:
    size_t Step(size_t offset, int direction) const;
    size_t StepWord(size_t offset, int direction) const;
    bool Allows(char32_t character) const;

    std::string _text;
    size_t _caret = 0;
    // The other end of the selection.
    size_t _anchor = 0;
};
} // namespace tov
