/*
 * Checks the path from marked-up text to placed glyphs, and the editor that changes text. Tags are
 * stripped or parsed into styled spans, a block breaks and sizes its text to a box, and carets are
 * mapped to positions and back. The wrapping cases size their box from the measured width of a
 * sample string, so they name no pixel widths. Their result is read back as one string with bars
 * between lines, which shows empty lines too.
 */
#include "core/Text.h"
#include "engine/ui/controls/TextEditor.h"
#include "engine/ui/text/TextBlock.h"
#include "engine/ui/text/Typeface.h"

#include <gtest/gtest.h>

namespace tov
{
namespace
{
TextBlock MakeBlock(std::string text, TextFormat format = {})
{
    TextBlock block;
    block.SetText(std::move(text));
    block.SetFormat(format);
    return block;
}

// Measured in the default format, so the result suits only boxes for blocks that keep the default
// font and size.
float WidthOf(std::string text)
{
    return MakeBlock(std::move(text)).Measure().x;
}

// The lines as they read in a box, joined by bars.
std::string LinesOf(const TextBlock& block, Vec2 box)
{
    const TextBlock::Arrangement& arranged = block.Arrange(box);
    std::vector<std::string> lines;
    for (const TextBlock::Line& line : arranged.lines)
    {
        std::u32string characters;
        // A line is a half-open range of indexes into the glyphs of the whole block, so an empty
        // line has first equal to last.
        for (size_t i = line.first; i < line.last; ++i)
            characters += arranged.glyphs[i].glyph.character;
        // Trimming takes off the space left at a break, so a line ending in "two " compares as
        // "two".
        lines.push_back(text::Trim(text::Encode(characters)));
    }
    return text::Join(lines, "|");
}
} // namespace

TEST(RichText, KnownTagsGoAndAnythingElseStaysAsWritten)
{
    // A tag with a bad value, an unknown name or no closing bracket is kept as text, so a size of
    // 0 stays. A closing tag with nothing to close is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a</b><color=#FF0000>b</color><size=150%>c</size>", "abc"},
        {"<link=\"terms\"><u>a</u></link><br>b<sprite=ui/seed>", "a\nb"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<<b>a", "<a"},
        {"<color=nope>a<size=0>b<blink>c<b", "<color=nope>a<size=0>b<blink>c<b"},
        {"a</b></color>", "a"}};
    for (const auto& [source, plain] : cases)
    {
        EXPECT_EQ(StripTags(source), plain);
        // Escaping must protect even valid tags: stripping the escaped text gives back the source,
        // not the plain text.
        EXPECT_EQ(StripTags(EscapeTags(source)), source);
    }
}

TEST(RichText, ClosingATagRestoresTheStyleAroundIt)
{
    // Each letter lands in a span of its own, a to e. The letter d lies past both colours but
    // still inside the bold, and size 80 over the base of 40 gives e a scale of 2.
    const auto spans = ParseRichText("<color=#ff0000>a<b><color=#0000ff>b</color>c</color>d</b><size=80>e", 40);
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[1].color, Color::Hex(0x0000ff));
    EXPECT_EQ(spans[2].color, Color::Hex(0xff0000));
    EXPECT_TRUE(!spans[3].color && spans[3].bold);
    EXPECT_TRUE(!spans[4].bold && spans[4].scale == 2);
}

TEST(TextBlock, BreaksLinesWhereAReaderExpects)
{
    struct Case
    {
        const char* text;
        // The box is one unit wider than this string, so the string itself fits. Its height of 0
        // sets no limit, as the rows with several lines show.
        const char* roomFor;
        const char* lines;
    };
    // A hyphen allows a break in "arc-en-ciel", yet "e-mail" moves down whole although "e-" would
    // fit. French punctuation stays with its word, a final newline adds an empty line, and a word
    // wider than the box is split between letters.
    const Case cases[] = {{"one two three", "one two", "one two|three"},
                          {"one two three", "one two three", "one two three"},
                          {"one\n\ntwo\n", "one two", "one||two|"},
                          {"arc-en-ciel", "arc-en-", "arc-en-|ciel"},
                          {"une adresse e-mail", "une adresse e-", "une adresse|e-mail"},
                          {"Bravo à toi !", "Bravo à toi", "Bravo à|toi !"},
                          {"Il dit « oui »", "Il dit « o", "Il dit|« oui »"},
                          {"mmmmm", "mm", "mm|mm|m"}};
    for (const Case& row : cases)
        EXPECT_EQ(LinesOf(MakeBlock(row.text), {WidthOf(row.roomFor) + 1, 0}), row.lines);
}

TEST(TextBlock, AnApostropheKeepsClearOfTheAccentAfterIt)
{
    for (const Font font : {Font::Bold, Font::ExtraBold})
    {
        for (const char* text : {"l'île", "l’île", "d'Île"})
        {
            const TextBlock block = MakeBlock(text, {.font = font, .size = 100});
            const std::vector<TextBlock::Placed>& glyphs = block.Arrange({}).glyphs;
            // Glyph 1 is the apostrophe and glyph 2 the accented letter, so both must exist before
            // they are indexed.
            ASSERT_GE(glyphs.size(), 3u);
            const auto inkOf = [](const TextBlock::Placed& placed) {
                // The ink box is relative to a font size of 1. Multiplying by 100, the size of
                // this block, brings it to the units of the positions, so the gap of 3 below is 3%
                // of the size.
                const Box2 ink = placed.glyph.face->InkOf(placed.glyph.index);
                return Box2{placed.position + ink.min * 100.f, placed.position + ink.max * 100.f};
            };
            EXPECT_GE(inkOf(glyphs[2]).min.x - inkOf(glyphs[1]).max.x, 3) << text;
        }
    }
}

TEST(TextBlock, ShrinksRatherThanSplitAWordAndCutsOnlyAtItsSmallest)
{
    const TextBlock word = MakeBlock("Reforestation", {.minSize = 20});
    // The box has 0.76 of the word's full width, so the size must fall by about a quarter, to 30.
    // That is above the minimum of 20, so the word stays whole and nothing overflows.
    const Vec2 narrow(WidthOf("Reforestation") * 0.76f, 500);
    EXPECT_EQ(LinesOf(word, narrow), "Reforestation");
    EXPECT_EQ(word.Arrange(narrow).size, 30);
    EXPECT_FALSE(word.Arrange(narrow).overflows);

    // With or without wrapping, size 32 leaves one line in a height of 50. The text is cut there,
    // and the ellipsis must itself fit within the 200.
    for (const bool wrap : {true, false})
    {
        const TextBlock prose = MakeBlock("Far too many words for so small a box", {.minSize = 32, .wrap = wrap});
        const TextBlock::Arrangement& cut = prose.Arrange({200, 50});
        EXPECT_TRUE(cut.overflows);
        EXPECT_EQ(cut.lines.size(), 1u);
        EXPECT_EQ(cut.glyphs.back().glyph.character, U'…');
        EXPECT_LE(cut.bounds.Width(), 200);
    }
}

TEST(TextBlock, MissingLettersComeFromTheFallbackAndBrokenBytesDoNoHarm)
{
    // In UTF-8, 0xff never occurs and 0xc3 needs a byte after it. Each still yields one glyph,
    // which makes four with the two valid characters.
    const TextBlock block = MakeBlock("é★\xff\xc3");
    const auto& glyphs = block.Arrange({}).glyphs;
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_NE(glyphs[0].glyph.face, glyphs[1].glyph.face);
    // Index 0 is a font's glyph for missing characters, so the star must have a real glyph in the
    // other face.
    EXPECT_NE(glyphs[1].glyph.index, 0u);
}

TEST(TextBlock, EveryCaretIsFoundAgainFromItsPosition)
{
    const std::string source = "déjà vu\n\nlà où\n";
    const TextBlock block = MakeBlock(source, {.align = Align::TopLeft, .rich = false});
    const Vec2 box(WidthOf("déjà v"), 400);
    for (size_t offset = 0; offset <= source.size(); ++offset)
    {
        // Bytes of the form 10xxxxxx continue a character, and no caret stands there. The loop may
        // reach size() because a std::string reads as a null character at that index.
        if ((source[offset] & 0xc0) != 0x80)
            EXPECT_EQ(block.OffsetAt(box, block.CaretAt(box, offset).Center()), offset);
    }
}

TEST(TextEditor, EditsWholeCharactersAndWords)
{
    TextEditor editor;
    // An e followed by the combining accent U+0301 is stored as one accented letter, so a later
    // erase removes both together.
    editor.Insert("un e\u0301te\u0301 chaud");
    EXPECT_EQ(editor.Text(), "un été chaud");
    // Takes away the word "chaud" but leaves the space before it. The caret then steps over that
    // space, and the next erase removes one letter.
    editor.Erase(-1, true);
    editor.Move(-1, false, false);
    editor.Erase(-1, false);
    EXPECT_EQ(editor.Text(), "un ét ");
    editor.Move(-1, true, true);
    EXPECT_EQ(editor.Selection(), "ét");
    // Moving without extending drops the selection, so the erase at offset 0 finds nothing to
    // remove.
    editor.MoveTo(0, false);
    editor.Erase(-1, false);
    EXPECT_EQ(editor.Text(), "un ét ");
}

TEST(TextEditor, KeepsOnlyWhatIsAllowedAndHasRoom)
{
    TextEditor editor;
    editor._maxLength = 4;
    editor._filter = text::IsLetterOrDigit;
    // The filter acts before the limit: the dash, line ends, tab and exclamation mark use up no
    // room. The limit counts characters, as the four kept here take six bytes.
    editor.Insert("é-\r\n\tàb!cde");
    EXPECT_EQ(editor.Text(), "éàbc");
    editor.SelectAll();
    // When the filter leaves nothing to insert, the selected text stays and remains selected, so
    // the next insert replaces it and gains its room.
    editor.Insert("?");
    EXPECT_EQ(editor.Text(), "éàbc");
    editor.Insert("vwxyz");
    EXPECT_EQ(editor.Text(), "vwxy");
}
} // namespace tov
