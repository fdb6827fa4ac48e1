/*
 * Edits UTF-8 text through a caret and an anchor, either of which may come first. Insert and Erase
 * work on the range between them and then collapse it with MoveTo, which also keeps the caret
 * inside the text. Steps by character or word walk the bytes and stop only where a character
 * starts. What arrives through Insert is composed and filtered first, while SetText stores its
 * text untouched.
 */
#include "engine/ui/controls/TextEditor.h"

#include "core/Text.h"

#include <utf8proc.h>

#include <algorithm>
#include <vector>

namespace tov
{
namespace
{
bool StartsCharacter(char byte)
{
    // Later bytes of a UTF-8 character look like 10xxxxxx. "é" is C3 A9: C3 starts it, but A9 & C0
    // gives 80.
    return (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
}

bool IsBlank(char byte)
{
    return byte == ' ' || byte == '\n';
}

// The characters of a text, with accents joined to their letters.
std::u32string Composed(std::string_view text)
{
    const std::u32string decoded = text::Decode(text);
    std::vector<utf8proc_int32_t> characters(decoded.begin(), decoded.end());
    const auto count = utf8proc_normalize_utf32(characters.data(), std::ssize(characters), UTF8PROC_COMPOSE);
    // A failed normalization returns a negative count, which leaves no characters at all.
    return {characters.begin(), characters.begin() + std::max<utf8proc_ssize_t>(count, 0)};
}
} // namespace

void TextEditor::SetText(std::string text)
{
    _text = std::move(text);
    MoveTo(_text.size(), false);
}

std::string TextEditor::Selection() const
{
    return _text.substr(SelectionBegin(), SelectionEnd() - SelectionBegin());
}

void TextEditor::MoveTo(size_t offset, bool select)
{
    // Only the end is checked. An offset inside a character would stay there, so callers must pass
    // a boundary.
    _caret = std::min(offset, _text.size());
    if (!select)
        _anchor = _caret;
}

void TextEditor::Move(int direction, bool byWord, bool select)
{
    // A plain move with a selection collapses it to the edge on that side and steps no further.
    if (HasSelection() && !select)
        MoveTo(direction < 0 ? SelectionBegin() : SelectionEnd(), false);
    else
        MoveTo(byWord ? StepWord(_caret, direction) : Step(_caret, direction), select);
}

void TextEditor::SelectAll()
{
    _anchor = 0;
    _caret = _text.size();
}

void TextEditor::SelectWordAt(size_t offset)
{
    MoveTo(offset, false);
    // Going byte by byte is enough here: blanks are ASCII and never occur within a longer
    // character.
    while (_anchor > 0 && !IsBlank(_text[_anchor - 1]))
        --_anchor;
    while (_caret < _text.size() && !IsBlank(_text[_caret]))
        ++_caret;
}

void TextEditor::Insert(std::string_view text)
{
    const size_t begin = SelectionBegin();
    // The selection is about to go, so its characters count as room: with a limit of 5 and "ell"
    // selected in "hello", 2 are kept and 3 fit.
    const size_t kept = text::Length(_text) - text::Length(Selection());
    std::u32string characters;
    for (const char32_t character : Composed(text))
    {
        if (Allows(character) && (_maxLength == 0 || kept + characters.size() < _maxLength))
            characters += character;
    }
    const std::string accepted = text::Encode(characters);
    // When nothing is accepted the selection stays as it was.
    if (accepted.empty())
        return;
    _text.replace(begin, SelectionEnd() - begin, accepted);
    MoveTo(begin + accepted.size(), false);
}

void TextEditor::Erase(int direction, bool byWord)
{
    // Moving with the anchor left behind selects what is to be erased. At the end of the text that
    // is nothing.
    if (!HasSelection())
        Move(direction, byWord, true);
    const size_t begin = SelectionBegin();
    _text.erase(begin, SelectionEnd() - begin);
    MoveTo(begin, false);
}

size_t TextEditor::CountBefore(size_t offset) const
{
    return static_cast<size_t>(std::ranges::count_if(std::string_view(_text).substr(0, offset), StartsCharacter));
}

size_t TextEditor::OffsetOf(size_t count) const
{
    size_t offset = 0;
    for (; count > 0; --count)
        offset = Step(offset, 1);
    return offset;
}

size_t TextEditor::Step(size_t offset, int direction) const
{
    const size_t end = direction < 0 ? 0 : _text.size();
    while (offset != end)
    {
        offset = direction < 0 ? offset - 1 : offset + 1;
        // At the very end this reads the string's terminating null, which counts as a start and
        // stops the walk.
        if (StartsCharacter(_text[offset]))
            break;
    }
    return offset;
}

size_t TextEditor::StepWord(size_t offset, int direction) const
{
    const size_t end = direction < 0 ? 0 : _text.size();
    // Blanks first, then the word: from the end of "one two " a step to the left lands before
    // "two".
    for (const bool overBlanks : {true, false})
    {
        while (offset != end && IsBlank(_text[direction < 0 ? offset - 1 : offset]) == overBlanks)
            offset = Step(offset, direction);
    }
    return offset;
}

bool TextEditor::Allows(char32_t character) const
{
    // A line break is a control character too, so it has to be decided before the test below.
    if (character == U'\n')
        return _multiline;
    const bool isControl = utf8proc_category(static_cast<utf8proc_int32_t>(character)) == UTF8PROC_CATEGORY_CC;
    return !isControl && (!_filter || _filter(character));
}
} // namespace tov
