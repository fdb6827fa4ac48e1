/*
 * Draws a shape once into a cropped picture, then paints that picture at any time with the
 * position, scale, turn and opacity that its keys give. The constructor renders the shape at the
 * storyboard's full size, crops it, and reads data-keys into one list of keys per property. Draw
 * asks ValueAt for each property and changes nothing in the actor, so times may be asked for in
 * any order.
 */
#include "bake/video/Actor.h"

#include "bake/Words.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tov::bake
{

namespace
{

// The values of properties without keys; ReadKey also uses the names as the list of properties it
// accepts.
const std::map<std::string, double> RestingValues{{"x", 0}, {"y", 0}, {"scale", 1}, {"turn", 0}, {"opacity", 1}};

// Each ease takes 0 to 0 and 1 to 1, so neighbouring keys join up. "back" overshoots on the way,
// to about 1.1 near t = 0.58.
const std::map<std::string, double (*)(double)> Eases{
    {"linear", [](double t) { return t; }},
    {"smooth", [](double t) { return t * t * (3 - 2 * t); }},
    {"in", [](double t) { return t * t; }},
    {"out", [](double t) { return 1 - (1 - t) * (1 - t); }},
    {"back", [](double t) { return 1 + 2.7 * std::pow(t - 1, 3) + 1.7 * std::pow(t - 1, 2); }}};

// Right and bottom lie one past the last drawn pixel, so right - left is the width.
struct Block
{
    int left;
    int top;
    int right = 0;
    int bottom = 0;
};

Block DrawnBlockOf(const Surface& surface)
{
    int width = surface.Width();
    int height = surface.Height();
    // Starts inside out, so that the first drawn pixel sets every side. A blank surface would
    // leave it so, which is why the constructor rules that out first.
    Block block{width, height};
    // The pointer runs on from row to row, which relies on rows without padding. Rows come top to
    // bottom, so the latest y + 1 is the bottom.
    const uint32_t* pixel = surface.Pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (*pixel++ != 0)
                block = {std::min(block.left, x), std::min(block.top, y), std::max(block.right, x + 1), y + 1};
    return block;
}

} // namespace

Actor::Actor(const SvgFile& storyboard, const XmlElement& shape) : _period(shape.Number("data-period", 0))
{
    Surface whole = storyboard.Showing(std::vector{shape}).Render(storyboard.Width(), storyboard.Height());
    if (whole.IsBlank())
        throw BakeError(shape.place, "this draws nothing inside the frame: draw it there, and move it with keys");
    Block block = DrawnBlockOf(whole);
    _left = block.left;
    _top = block.top;
    _picture = Surface(block.right - block.left, block.bottom - block.top);
    Pen pen = _picture.NewPen();
    // Shifts the full frame so that the block's corner falls on the picture's 0, 0.
    cairo_set_source_surface(pen.get(), whole.Handle(), -_left, -_top);
    cairo_paint(pen.get());

    // The default is the middle of the drawn block: 100 to 200 across and 40 to 80 down gives 150,
    // 60.
    std::vector<double> origin = shape.Numbers("data-origin");
    if (origin.empty())
        origin = {(block.left + block.right) / 2.0, (block.top + block.bottom) / 2.0};
    if (origin.size() != 2)
        throw BakeError(shape.place, "data-origin is a point of the frame: \"x y\"");
    _originX = origin[0];
    _originY = origin[1];

    for (const std::string& key : SplitWords(shape.Get("data-keys"), ";"))
        ReadKey(key, shape.place);
}

void Actor::Draw(cairo_t* pen, double time) const
{
    // With a period of 4, time 9.5 is played as 1.5.
    time = _period > 0 ? std::fmod(time, _period) : time;
    double opacity = ValueAt("opacity", time);
    double scale = ValueAt("scale", time);
    // A scale of zero would give cairo a matrix that it cannot invert, and that error would stick
    // to the pen for everything drawn later.
    if (opacity <= 0 || scale < 0.01)
        return;
    cairo_save(pen);
    // cairo applies these in reverse: the picture is scaled, then turned, both about the origin,
    // and then moved into place.
    cairo_translate(pen, _originX + ValueAt("x", time), _originY + ValueAt("y", time));
    cairo_rotate(pen, ValueAt("turn", time) * std::numbers::pi / 180);
    cairo_scale(pen, scale, scale);
    cairo_set_source_surface(pen, _picture.Handle(), _left - _originX, _top - _originY);
    cairo_pattern_set_filter(cairo_get_source(pen), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(pen, opacity);
    cairo_restore(pen);
}

// "1.5 back scale=1 opacity=1": a time, perhaps an ease, and the values reached by then.
void Actor::ReadKey(const std::string& text, const Place& place)
{
    std::vector<std::string> words = SplitWords(text);
    Key key{words.empty() ? 0 : ReadNumber(words[0], place), 0, Eases.at("smooth")};
    for (size_t index = 1; index < words.size(); ++index)
    {
        // An ease holds for the values after it in the same key: in "1 x=5 back y=3", x still
        // moves with "smooth".
        if (Eases.contains(words[index]))
        {
            key.ease = Eases.at(words[index]);
            continue;
        }
        std::vector<std::string> sides = SplitWords(words[index], "=");
        if (sides.size() != 2 || !RestingValues.contains(sides[0]))
            throw BakeError(place, "\"" + words[index] + "\" is not an ease, nor x, y, scale, turn or opacity=value");
        std::vector<Key>& keys = _keys[sides[0]];
        // ValueAt's binary search needs this order. It is kept for each property apart; equal
        // times are allowed and make the value jump.
        if (!keys.empty() && key.time < keys.back().time)
            throw BakeError(place, "keys must be in the order of their times");
        key.value = ReadNumber(sides[1], place);
        keys.push_back(key);
    }
}

double Actor::ValueAt(const std::string& property, double time) const
{
    if (!_keys.contains(property))
        return RestingValues.at(property);
    const std::vector<Key>& keys = _keys.at(property);
    // Finds the first key later than the time. Before the first key its value already holds, and
    // after the last key that one's value stays.
    auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return next->value;
    const Key& last = *std::prev(next);
    if (next == keys.end())
        return last.value;
    // The next time is greater than the last, so this never divides by zero. Linear keys of 0 at 1
    // s and 10 at 3 s give 5 at 2 s.
    return std::lerp(last.value, next->value, next->ease((time - last.time) / (next->time - last.time)));
}

} // namespace tov::bake
