/*
 * Turns the kit's tones into pairs of colours, and its text styles into settings on a label. Both
 * functions switch over an enum without a default label and let the last enumerator break out to
 * the final return, which therefore also serves a value outside the enum.
 */
#include "game/kit/Theme.h"

#include "engine/ui/Label.h"

namespace tov::kit
{
Shades ShadesOf(Tone tone)
{
    switch (tone)
    {
    case Tone::Green: return {palette::Green, Color::Hex(0x3f9a45)};
    case Tone::Orange: return {palette::Orange, Color::Hex(0xc4611a)};
    case Tone::Red: return {palette::Red, Color::Hex(0xb93a30)};
    case Tone::Blue: return {palette::Blue, Color::Hex(0x2f6a9c)};
    case Tone::Gold: return {palette::Gold, Color::Hex(0xc98a14)};
    case Tone::Violet: return {palette::Violet, Color::Hex(0x7a5cc0)};
    case Tone::Cream: return {palette::Cream, palette::CreamLip};
    case Tone::White: return {palette::White, Color::Hex(0xe6d1a3)};
    case Tone::Grey: break;
    }
    return {palette::Stone, Color::Hex(0x8c857a)};
}

Label& ApplyStyle(Label& label, Style style)
{
    // Works on the label that was passed in and returns that same label, so a caller can go on
    // chaining. A style that names no outline gets a width of 0, which replaces one set by an
    // earlier style.
    const auto set = [&](Font font, float size, Color color, float outline = 0) -> Label& {
        constexpr float SmallestText = 32;
        return label.SetFont(font)
            .SetFontSize(size)
            .SetColor(color)
            .SetOutline(outline, palette::Ink)
            .ShrinkToFit(SmallestText);
    };
    switch (style)
    {
    case Style::Heading: return set(Font::ExtraBold, 50, palette::Ink);
    case Style::Body: return set(Font::Bold, 44, palette::Ink);
    case Style::Note: return set(Font::Bold, 36, palette::Wood);
    // The lip is the darker of the two reds, 0xb93a30 against 0xf2594b for the face.
    case Style::Warning: return set(Font::Bold, 38, ShadesOf(Tone::Red).lip);
    case Style::Number: return set(Font::ExtraBold, 52, palette::Wood);
    case Style::Caption: return set(Font::ExtraBold, 36, palette::White, 5);
    case Style::Overlay: return set(Font::ExtraBold, 50, palette::White, 6);
    case Style::Title: return set(Font::ExtraBold, 76, palette::White, 8);
    case Style::Huge: break;
    }
    return set(Font::ExtraBold, 140, palette::White, 12);
}
} // namespace tov::kit
