/*
 * Turns the keys of one recipe node into a primitive shape and into the matrices of its copies.
 * Values are first flattened into a Numbers, so a reader judges a key by how many numbers and
 * texts it holds and rejects a wrong count with the expected form in the message. ReadPrimitive
 * finds the shape key and hands the geometry to the shapes functions. ReadPlacements starts from
 * the node's spots and lets scatter, repeat, ring and mirror multiply them in that order. The
 * other readers do not notice unknown keys or a second shape, so CheckKeys has to run on a node
 * first.
 */
#include "engine/render/model/RecipeNode.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace tov::recipe
{
namespace
{

// ReadPrimitive takes the first of these that a node has. A key added here also needs a branch in
// ReadShape, which reads whatever is left at its end as a slab.
constexpr std::string_view ShapeKeys[] = {"box",  "roof", "plane", "cylinder", "cone",    "lathe",
                                          "ball", "dome", "torus", "rod",      "extrude", "slab"};
constexpr std::string_view OtherKeys[] = {
    "shapes",  "use",    "part",   "hidden", "shadow", "view", "at",      "turn",    "scale", "scatter", "repeat",
    "ring",    "mirror", "morph0", "morph1", "color",  "top",  "stripes", "recolor", "slot",  "glow",    "lamp",
    "opacity", "sides",  "taper",  "bevel",  "ridge",  "arc",  "radius",  "depth",   "rough", "omit",    "seed"};
// Bounds a single count as well as the product of a node's counts, so 100 by 100 is refused
// although each count alone would pass.
constexpr int MostCopies = 4096;

[[noreturn]] void Reject(std::string_view key, std::string_view expected)
{
    throw std::invalid_argument(fmt::format("\"{}\" must be {}", key, expected));
}

// Numbers in a list, which may be grouped in inner lists. Texts between them are noted with the count before them.
struct Numbers
{
    std::vector<float> values;
    std::vector<std::pair<size_t, std::string>> texts;
    bool isValid = true;

    // Goes through inner lists depth first, so [[1, 2], [3, 4]] and [1, 2, 3, 4] give the same
    // four numbers. A value that is neither number, text nor list makes the whole reading invalid.
    void Add(const Value& value)
    {
        if (value.IsNumber())
            values.push_back(value.AsFloat());
        else if (value.IsText())
            texts.emplace_back(values.size(), value.Text());
        else if (!value.IsArray())
            isValid = false;
        for (const Value& item : value.Items())
            Add(item);
    }
};

std::vector<float> ReadNumbers(const Value& node, std::string_view key, std::initializer_list<size_t> counts,
                               std::string_view expected)
{
    Numbers numbers;
    numbers.Add(node[key]);
    if (!numbers.isValid || !numbers.texts.empty() || std::ranges::count(counts, numbers.values.size()) == 0)
        Reject(key, expected);
    return numbers.values;
}

// At least `least` points of N numbers each. Colours between the points are allowed when there is somewhere to put
// them.
template <int N>
std::vector<glm::vec<N, float>> ReadPoints(const Value& node, std::string_view key, size_t least,
                                           std::string_view expected, std::vector<std::string>* bandColors = nullptr)
{
    Numbers numbers;
    numbers.Add(node[key]);
    const size_t count = numbers.values.size() / N;
    // Texts are refused unless bandColors was given, which is why the loop below can use the
    // pointer unchecked.
    if (!numbers.isValid || numbers.values.size() % N != 0 || count < least || (!numbers.texts.empty() && !bandColors))
        Reject(key, expected);
    std::vector<glm::vec<N, float>> points(count);
    for (size_t i = 0; i < numbers.values.size(); ++i)
        points[i / N][static_cast<int>(i % N)] = numbers.values[i];
    for (const auto& [numbersBefore, color] : numbers.texts)
    {
        bandColors->resize(count);
        // A colour fills from its band to the end, and a later one overwrites the rest. In [[0.5,
        // 0], "red", [0.5, 1], "blue", [0.2, 2]] red has 2 numbers before it and starts at band 0,
        // blue has 4 and starts at band 1. The max puts a colour written before the first point at
        // band 0 too.
        std::fill(bandColors->begin() + std::max<ptrdiff_t>(numbersBefore / N, 1) - 1, bandColors->end(), color);
    }
    return points;
}

// One number stands for all three.
Vec3 ReadSize(const Value& node, std::string_view key, Vec3 fallback = Vec3(1))
{
    if (!node.Has(key))
        return fallback;
    const std::vector<float> v = ReadNumbers(node, key, {1, 3}, "a number or [x, y, z]");
    return v.size() == 1 ? Vec3(v[0]) : Vec3(v[0], v[1], v[2]);
}

// Box divides by its height, and a negative radius would turn a ball inside out, so sizes of
// shapes are held above 0 here.
Vec3 ReadExtent(const Value& node, std::string_view key)
{
    const Vec3 size = ReadSize(node, key);
    if (std::min({size.x, size.y, size.z}) <= 0)
        Reject(key, "greater than 0 in every direction");
    return size;
}

Vec2 ReadPair(const Value& node, std::string_view key, Vec2 fallback)
{
    if (!node.Has(key))
        return fallback;
    const std::vector<float> v = ReadNumbers(node, key, {1, 2}, "one number or two");
    // With one number, front and back are the same element, so 0.5 reads as (0.5, 0.5).
    return {v.front(), v.back()};
}

// One number is a yaw.
Vec3 ReadTurn(const Value& node)
{
    return node["turn"].IsNumber() ? Vec3(0, node["turn"].AsFloat(), 0) : ReadSize(node, "turn", Vec3(0));
}

int CountOf(float number, std::string_view key)
{
    // The comparison with floor also refuses NaN, which passes the first two.
    if (number < 1 || number > MostCopies || number != std::floor(number))
        Reject(key, fmt::format("a whole count from 1 to {}, first", MostCopies));
    return static_cast<int>(number);
}

Shape ReadShape(const Value& node, std::string_view kind, int sides, std::vector<std::string>& bandColors)
{
    const auto sidesOr = [&](int usual) { return sides > 0 ? sides : usual; };
    const float arc = Number(node, "arc", 360);
    if (kind == "box")
        return shapes::Box(ReadExtent(node, kind), ReadPair(node, "taper", Vec2(1)), Number(node, "bevel", 0));
    if (kind == "roof")
        return shapes::Box(ReadExtent(node, kind), {Number(node, "ridge", 1), 0}, 0);
    // A roof is a box whose top shrinks to nothing along z, which leaves a ridge along x. With
    // "ridge" at 1 it is as long as the base, and at 0 the roof becomes a pyramid.
    if (kind == "plane")
        return shapes::Plane(ReadPair(node, kind, {}));
    if (kind == "cylinder")
    {
        const std::vector<float> v =
            ReadNumbers(node, kind, {2, 3}, "[radius, height] or [radius, height, top radius]");
        return shapes::Lathe(std::array{Vec2(v[0], 0), Vec2(v.size() == 3 ? v[2] : v[0], v[1])}, sidesOr(8), arc);
    }
    if (kind == "cone")
    {
        const std::vector<float> v = ReadNumbers(node, kind, {2}, "[radius, height]");
        return shapes::Lathe(std::array{Vec2(v[0], 0), Vec2(0, v[1])}, sidesOr(8), arc);
    }
    if (kind == "lathe")
        return shapes::Lathe(ReadPoints<2>(node, kind, 2, "two or more [radius, y]", &bandColors), sidesOr(8), arc);
    if (kind == "ball")
        return shapes::Ball(ReadExtent(node, kind), sidesOr(8));
    if (kind == "dome")
        return shapes::Dome(ReadExtent(node, kind), sidesOr(8));
    if (kind == "torus")
    {
        const std::vector<float> v = ReadNumbers(node, kind, {2}, "[radius, thickness]");
        return shapes::Torus(v[0], v[1], sidesOr(10), arc);
    }
    if (kind == "rod")
    {
        const std::vector<Vec3> path = ReadPoints<3>(node, kind, 2, "two or more [x, y, z]", &bandColors);
        return shapes::Rod(path, ReadPair(node, "radius", Vec2(0.03f)), sidesOr(4));
    }
    // Extrude and slab remain, and both read an outline that may be concave.
    const std::vector<Vec2> outline = ReadPoints<2>(node, kind, 3, "three or more points of two numbers");
    const float depth = Number(node, "depth", 0.05f);
    return kind == "extrude" ? shapes::Extrusion(outline, depth) : shapes::Slab(outline, depth);
}

// Leaves out the faces that look exactly along the named axes.
void Omit(Shape& shape, const std::vector<std::string>& sides)
{
    for (const std::string& side : sides)
    {
        if (side.size() != 2 || (side[0] != '+' && side[0] != '-') || side[1] < 'x' || side[1] > 'z')
            Reject("omit", "sides such as \"-y\" or [\"+x\", \"-z\"]");
        // The points stay even when no polygon uses them any more, so the indices in the other
        // polygons remain valid.
        std::erase_if(shape.polygons, [&](const Shape::Polygon& polygon) {
            const auto at = [&](size_t i) { return shape.points[polygon.corners[i]]; };
            const Vec3 normal = Normalized(glm::cross(Normalized(at(1) - at(0)), Normalized(at(2) - at(0))));
            // The limit of 0.99 lets a face lean about 8 degrees from the axis. The axes are the
            // shape's own, before the node is turned or placed.
            return normal[side[1] - 'x'] * (side[0] == '+' ? 1 : -1) > 0.99f;
        });
    }
}

Mat4 Moved(Vec3 by)
{
    return glm::translate(Mat4(1), by);
}

Mat4 Turned(Vec3 degrees)
{
    return glm::mat4_cast(FromEuler(degrees));
}

// Replaces the copies by `count` sets of them, each moved by what `change` gives for its number.
template <class Change>
void Multiply(std::vector<Mat4>& copies, int count, Change change)
{
    // Checked before the new list is built. Counts come from CountOf or are 2, so the list cannot
    // become empty here.
    if (copies.size() * count > MostCopies)
        throw std::invalid_argument(fmt::format("there are more than {} copies", MostCopies));
    std::vector<Mat4> all;
    for (int i = 0; i < count; ++i)
    {
        for (const Mat4& copy : copies)
            all.push_back(change(i, copy));
    }
    copies = std::move(all);
}

void Scatter(std::vector<Mat4>& copies, const Value& node)
{
    const std::vector<float> v = ReadNumbers(node, "scatter", {3}, "[count, width, depth]");
    // The count is part of the seed, so changing it lays out all the copies anew instead of adding
    // some to the old ones.
    const auto seed = static_cast<uint32_t>(node["seed"].AsInt() * 101 + v[0] * 7);
    Multiply(copies, CountOf(v[0], "scatter"), [&](int i, const Mat4& copy) {
        // Steps of these two lengths cover a square evenly, where chance would make clumps.
        const Vec2 spot = glm::fract(Vec2(0.7549f, 0.5698f) * float(i + seed % 1000)) - 0.5f;
        // Gives each copy a yaw from -180 to 180 degrees and a scale from 0.8 to 1.2. One noise
        // seed counts up and the other down, so that turn and scale do not draw on the same
        // numbers.
        const Mat4 variation =
            glm::scale(Turned({0, shapes::Noise(seed + i) * 180, 0}), Vec3(1 + shapes::Noise(seed - i - 1) * 0.2f));
        const Vec3 place(copy[3]);
        // The copy is taken to the origin before the variation and back afterwards, so it turns
        // and grows about its own place. The spot runs from -0.5 to 0.5, so a width of 4 spreads
        // copies from -2 to 2.
        return Moved(place + Vec3(spot.x * v[1], 0, spot.y * v[2])) * variation * Moved(-place) * copy;
    });
}

void Repeat(std::vector<Mat4>& copies, const Value& node)
{
    // Each row multiplies the result of the rows before it: [[3, 1, 0, 0], [4, 0, 0, 2]] gives a
    // grid of 12 copies.
    for (Vec4 row : ReadPoints<4>(node, "repeat", 1, "[count, dx, dy, dz], or a list of those"))
    {
        const Vec3 step(row.y, row.z, row.w);
        Multiply(copies, CountOf(row.x, "repeat"),
                 [&](int i, const Mat4& copy) { return Moved(step * float(i)) * copy; });
    }
}

void Ring(std::vector<Mat4>& copies, const Value& node)
{
    const std::vector<float> v = ReadNumbers(node, "ring", {1, 2}, "a count or [count, degrees between]");
    // A count of 6 gives steps of 60 degrees, while [3, 20] gives turns of 0, 20 and 40. A count
    // of 0 makes the step infinite, but CountOf rejects it before the step is used.
    const float step = v.size() == 2 ? v[1] : 360 / v[0];
    Multiply(copies, CountOf(v[0], "ring"), [&](int i, const Mat4& copy) { return Turned({0, step * i, 0}) * copy; });
}

void Mirror(std::vector<Mat4>& copies, const Value& node)
{
    for (char axis : node["mirror"].AsText())
    {
        if (axis < 'x' || axis > 'z')
            Reject("mirror", "axes such as \"x\" or \"xz\"");
        Mat4 flip(1);
        flip[axis - 'x'] *= -1;
        // Each letter doubles the copies, so "xz" gives four. A flip reverses the handedness of
        // the matrix, and with it the winding of the faces it is applied to.
        Multiply(copies, 2, [&](int i, const Mat4& copy) { return i == 0 ? copy : flip * copy; });
    }
}

} // namespace

void CheckKeys(const Value& node)
{
    if (!node.IsMap())
        throw std::invalid_argument("a node must be an object");
    for (const auto& [key, value] : node.Children())
    {
        if (std::ranges::count(ShapeKeys, key) + std::ranges::count(OtherKeys, key) == 0)
            throw std::invalid_argument(fmt::format("unknown key \"{}\"", key));
    }
    if (std::ranges::count_if(ShapeKeys, [&](std::string_view key) { return node.Has(key); }) > 1)
        throw std::invalid_argument("a node has one shape at most");
    if (node.Has("shapes") && !node["shapes"].IsArray())
        Reject("shapes", "a list");
    if (node.Has("recolor") && !node["recolor"].IsMap())
        Reject("recolor", "an object such as {\"red\": \"blue\"}");
}

float Number(const Value& node, std::string_view key, float fallback)
{
    return node.Has(key) ? ReadNumbers(node, key, {1}, "a number")[0] : fallback;
}

std::vector<std::string> Texts(const Value& node, std::string_view key)
{
    if (!node.Has(key))
        return {};
    Numbers found;
    found.Add(node[key]);
    // An empty list is refused as well; leaving the key out is the way to give no texts.
    if (!found.isValid || !found.values.empty() || found.texts.empty())
        Reject(key, "a text or a list of texts");
    std::vector<std::string> texts;
    for (const auto& [position, text] : found.texts)
        texts.push_back(text);
    return texts;
}

std::optional<Primitive> ReadPrimitive(const Value& node, int sides)
{
    const auto kind = std::ranges::find_if(ShapeKeys, [&](std::string_view key) { return node.Has(key); });
    if (kind == std::end(ShapeKeys))
        return std::nullopt;
    // 0 passes because ReadShape then puts in the usual number of the shape.
    if (sides != 0 && (sides < 3 || sides > 64))
        Reject("sides", "from 3 to 64");
    Primitive primitive;
    primitive.shape = ReadShape(node, *kind, sides, primitive.bandColors);
    Omit(primitive.shape, Texts(node, "omit"));
    return primitive;
}

// A morph changes just the starting spot, turn and scale; the counts and the scatter seed come
// from the node. Copy i with a morph's key is therefore the same copy as i without it, which lets
// the two lists be paired by index.
std::vector<Mat4> ReadPlacements(const Value& node, std::string_view morphKey)
{
    const Value& morph = node[morphKey];
    if (morph.Exists())
        CheckKeys(morph);
    const Vec3 shift = ReadSize(morph, "at", Vec3(0));
    // Turns add up and scales multiply: a yaw of 30 with a morph's 15 gives 45, and a scale of 2
    // with a morph's 1.5 gives 3.
    const Mat4 pose =
        glm::scale(Turned(ReadTurn(node) + ReadTurn(morph)), ReadSize(node, "scale") * ReadSize(morph, "scale"));

    std::vector<Mat4> copies;
    for (Vec3 spot :
         node.Has("at") ? ReadPoints<3>(node, "at", 1, "[x, y, z], or a list of those") : std::vector<Vec3>(1))
        copies.push_back(Moved(spot + shift) * pose);
    // The order matters, since each step works on the copies made so far. A repeated row is
    // carried round by the ring as a whole; the other way about, whole rings would be set in a
    // row.
    if (node.Has("scatter"))
        Scatter(copies, node);
    if (node.Has("repeat"))
        Repeat(copies, node);
    if (node.Has("ring"))
        Ring(copies, node);
    Mirror(copies, node);
    return copies;
}

} // namespace tov::recipe
