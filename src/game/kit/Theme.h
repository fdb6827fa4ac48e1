#pragma once

#include "core/Math.h"

namespace tov
{
class Label;

namespace palette
{
inline constexpr Color White{};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Ink = Color::Hex(0x3b2f2f);
inline constexpr Color Cream = Color::Hex(0xfff1d6);
inline constexpr Color CreamLip = Color::Hex(0xd9bd8c);
inline constexpr Color Parchment = Color::Hex(0xefdcb4);
inline constexpr Color Green = Color::Hex(0x6fc44f);
inline constexpr Color Orange = Color::Hex(0xf58634);
inline constexpr Color Red = Color::Hex(0xf2594b);
inline constexpr Color Blue = Color::Hex(0x4a90c9);
inline constexpr Color Gold = Color::Hex(0xffc53d);
inline constexpr Color Violet = Color::Hex(0xa98be8);
inline constexpr Color Pink = Color::Hex(0xf7a8c4);
inline constexpr Color Sky = Color::Hex(0x5cc8f2);
inline constexpr Color Grass = Color::Hex(0x8fd35a);
inline constexpr Color Leaf = Color::Hex(0x55b34a);
inline constexpr Color Pine = Color::Hex(0x2f8f62);
inline constexpr Color Earth = Color::Hex(0xb98455);
inline constexpr Color Wood = Color::Hex(0x8a5a3b);
inline constexpr Color Sand = Color::Hex(0xf7e3a8);
inline constexpr Color Stone = Color::Hex(0xb9b2a6);
inline constexpr Color Shallows = Color::Hex(0x85e6db);
inline constexpr Color Sea = Color::Hex(0x2b9ed6);
// What dims the world behind a popup, and backs a counter.
inline constexpr Color Night = Color::Hex(0x14324a);
} // namespace palette

namespace kit
{
// Green goes on, red closes, blue navigates, grey is unavailable.
enum class Tone
{
    Green,
    Orange,
    Red,
    Blue,
    Gold,
    Violet,
    Cream,
    White,
    Grey
};

struct Shades
{
    Color face;
    Color lip;
};
Shades ShadesOf(Tone tone);

// Every style is centred, and shrinks a text that would not fit its box.
enum class Style
{
    // On cream or white.
    Heading,
    Body,
    Note,
    Warning,
    Number,
    // White with an outline, for over a picture or a colour.
    Caption,
    Overlay,
    Title,
    Huge,
};
Label& ApplyStyle(Label& label, Style style);

// Where canvases lie, from back to front. Add to one for finer steps.
namespace order
{
inline constexpr int Minigame = 50;
inline constexpr int Hud = 100;
inline constexpr int Panel = 200;
inline constexpr int Popup = 300;
inline constexpr int Dialog = 400;
inline constexpr int Rewards = 500;
inline constexpr int Counters = 600;
inline constexpr int Tutorial = 700;
inline constexpr int SignIn = 800;
inline constexpr int Loading = 900;
inline constexpr int Question = 1000;
inline constexpr int Feedback = 1100;
inline constexpr int Gates = 1200;
inline constexpr int System = 1300;
} // namespace order
} // namespace kit
} // namespace tov
