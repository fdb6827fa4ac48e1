#include "backend/service/Names.h"

#include "core/Text.h"

#include <utf8proc.h>

#include <algorithm>
#include <iterator>

namespace tov::backend
{

namespace
{

// Letters of other alphabets, and Latin ones of other shapes, that are drawn like plain Latin letters, so that a word
// spelt with them reads as the word it shows. A capital and its small letter may look like different Latin ones.
constexpr std::pair<char32_t, char> Lookalikes[] = {
    {U'А', 'a'}, {U'В', 'b'}, {U'Е', 'e'}, {U'Ѕ', 's'}, {U'І', 'i'}, {U'Ј', 'j'}, {U'К', 'k'}, {U'М', 'm'}, {U'Н', 'h'},
    {U'О', 'o'}, {U'Р', 'p'}, {U'С', 'c'}, {U'Т', 't'}, {U'У', 'y'}, {U'Х', 'x'}, {U'Һ', 'h'}, {U'Ԁ', 'd'}, {U'Ԛ', 'q'},
    {U'Ԝ', 'w'}, {U'а', 'a'}, {U'в', 'b'}, {U'е', 'e'}, {U'ѕ', 's'}, {U'і', 'i'}, {U'ј', 'j'}, {U'к', 'k'}, {U'м', 'm'},
    {U'н', 'h'}, {U'о', 'o'}, {U'р', 'p'}, {U'с', 'c'}, {U'т', 't'}, {U'у', 'y'}, {U'х', 'x'}, {U'һ', 'h'}, {U'ԁ', 'd'},
    {U'ԛ', 'q'}, {U'ԝ', 'w'}, {U'Α', 'a'}, {U'Β', 'b'}, {U'Ε', 'e'}, {U'Ζ', 'z'}, {U'Η', 'h'}, {U'Ι', 'i'}, {U'Κ', 'k'},
    {U'Μ', 'm'}, {U'Ν', 'n'}, {U'Ο', 'o'}, {U'Ρ', 'p'}, {U'Τ', 't'}, {U'Υ', 'y'}, {U'Χ', 'x'}, {U'α', 'a'}, {U'β', 'b'},
    {U'ε', 'e'}, {U'ζ', 'z'}, {U'η', 'n'}, {U'ι', 'i'}, {U'κ', 'k'}, {U'μ', 'u'}, {U'ν', 'v'}, {U'ο', 'o'}, {U'ρ', 'p'},
    {U'τ', 't'}, {U'υ', 'u'}, {U'χ', 'x'}, {U'ᴀ', 'a'}, {U'ʙ', 'b'}, {U'ᴄ', 'c'}, {U'ᴅ', 'd'}, {U'ᴇ', 'e'}, {U'ꜰ', 'f'},
    {U'ɢ', 'g'}, {U'ʜ', 'h'}, {U'ɪ', 'i'}, {U'ᴊ', 'j'}, {U'ᴋ', 'k'}, {U'ʟ', 'l'}, {U'ᴍ', 'm'}, {U'ɴ', 'n'}, {U'ᴏ', 'o'},
    {U'ᴘ', 'p'}, {U'ʀ', 'r'}, {U'ꜱ', 's'}, {U'ᴛ', 't'}, {U'ᴜ', 'u'}, {U'ᴠ', 'v'}, {U'ᴡ', 'w'}, {U'ʏ', 'y'}, {U'ᴢ', 'z'},
    {U'ɑ', 'a'}, {U'ɡ', 'g'}, {U'ı', 'i'}, {U'ȷ', 'j'}, {U'ɦ', 'h'}};

// The Latin letter that a character is drawn as, or the character itself.
char32_t PlainLetterOf(char32_t c)
{
    // Letters in squares and circles and those that stand for regions.
    for (const char32_t from : {U'\U0001F130', U'\U0001F150', U'\U0001F170', U'\U0001F1E6'})
    {
        if (c >= from && c < from + 26)
            return U'a' + (c - from);
    }
    const auto* lookalike = std::ranges::find(Lookalikes, c, &std::pair<char32_t, char>::first);
    return lookalike == std::end(Lookalikes) ? c : static_cast<char32_t>(lookalike->second);
}

// As it reads: with the wide, bold, script and other variants of a letter as the letter itself, without accents, the
// letters that look like plain Latin ones as those, and in lower case.
std::string Fold(std::string_view name)
{
    std::u32string letters = text::Decode(text::WithoutAccents(text::Compatible(name)));
    std::ranges::transform(letters, letters.begin(), PlainLetterOf);
    return text::CaseFolded(text::Encode(letters));
}

// The runs of letters, joined by `separator` and with one at each end.
std::string JoinWords(const std::string& folded, std::string_view separator)
{
    std::string words(separator);
    for (const char c : folded + ' ')
    {
        if ((c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80)
            words += c;
        else if (!words.ends_with(separator))
            words += separator;
    }
    return words;
}

// The words of a list as a name is searched for them, folded and joined, kept for as long as the list stays the same:
// folding them again for every name checked cost more than the rest of the check.
class FoldedList
{
public:
    FoldedList(std::string_view list, std::string_view separator) : _list(list), _separator(separator) {}

    const std::vector<std::string>& Of(const Environment& environment)
    {
        std::vector<std::string> words = environment.List(_list);
        if (words != _words)
        {
            _folded.clear();
            for (const std::string& word : words)
                _folded.push_back(JoinWords(Fold(word), _separator));
            _words = std::move(words);
        }
        return _folded;
    }

    std::string_view Separator() const { return _separator; }

private:
    std::string_view _list;
    std::string_view _separator;
    std::vector<std::string> _words;
    std::vector<std::string> _folded;
};

bool IsBlocked(const Environment& environment, const std::string& folded)
{
    // Names are checked on the service's thread and beside it, each thread with lists of its own.
    thread_local FoldedList words("Names/BlockedWords", " ");
    thread_local FoldedList anywhere("Names/BlockedAnywhere", "");
    const auto holdsAny = [&](FoldedList& list) {
        const std::string name = JoinWords(folded, list.Separator());
        return std::ranges::any_of(list.Of(environment),
                                   [&](const std::string& blocked) { return name.find(blocked) != std::string::npos; });
    };
    return holdsAny(words) || holdsAny(anywhere);
}

// Characters that take a place in the line but draw nothing, and are neither spaces nor hidden by text: the letters of
// Hangul that stand for no sound, and the blank braille cell.
bool IsFiller(char32_t c)
{
    return c == 0x115f || c == 0x1160 || c == 0x3164 || c == 0xffa0 || c == 0x2800;
}

// Characters that draw nothing by themselves, such as those that change how an emoji looks, and that text shows as
// if they were not there.
bool IsIgnorable(char32_t c)
{
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->ignorable;
}

// Control characters, and those that turn the direction of the text around it or hide in it: every format character.
bool IsInvisibleOrControl(char32_t c)
{
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return c < U' ' || (c >= 0x7f && c <= 0x9f) || category == UTF8PROC_CATEGORY_CF || c == 0x180e || IsFiller(c) ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2060 && c <= 0x206f) || (c >= 0xfff9 && c <= 0xfffd) ||
           (c >= 0xe0000 && c <= 0xe007f);
}

// What a reader sees of the name: a word split by characters that draw nothing is still the word.
std::string Seen(const std::u32string& characters)
{
    std::u32string seen;
    std::ranges::copy_if(characters, std::back_inserter(seen), [](char32_t c) { return !IsIgnorable(c); });
    return text::Encode(seen);
}

bool IsCombiningMark(char32_t c)
{
    const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return category >= UTF8PROC_CATEGORY_MN && category <= UTF8PROC_CATEGORY_ME;
}

// More marks than any language puts on one letter pile up over the lines around the name.
bool HasMarksPiledUp(const std::u32string& characters)
{
    constexpr int MostMarksOnALetter = 3;
    int marks = 0;
    for (const char32_t c : characters)
    {
        marks = IsCombiningMark(c) ? marks + 1 : 0;
        if (marks > MostMarksOnALetter)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> NameFault(const Environment& environment, std::string_view name)
{
    // Checked before anything reads the whole of it.
    const auto maxLength = static_cast<size_t>(environment.PositiveSetting("Names/MaxLength"));
    if (!text::IsValidUtf8(name))
        return "The name is not allowed.";
    if (name.size() > 4 * maxLength || text::Length(name) > maxLength)
        return "The name is too long.";
    const std::u32string characters = text::Decode(name);
    if (std::ranges::none_of(characters, [](char32_t c) { return text::IsLetterOrDigit(c) && !IsFiller(c); }))
        return "The name is empty.";
    if (std::ranges::any_of(characters, IsInvisibleOrControl) || HasMarksPiledUp(characters) ||
        IsBlocked(environment, Fold(Seen(characters))))
        return "The name is not allowed.";
    return std::nullopt;
}

void CheckName(const Environment& environment, std::string_view name)
{
    if (const std::optional<std::string> fault = NameFault(environment, name))
        throw Error(ErrorCode::Invalid, *fault);
}

} // namespace tov::backend
