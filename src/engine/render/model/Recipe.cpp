#include "engine/render/model/Recipe.h"

#include "core/Files.h"
#include "core/Text.h"
#include "engine/render/model/RecipeNode.h"

namespace tov
{
namespace
{

constexpr int DeepestNesting = 24;
constexpr size_t MostPositions = 200'000;
constexpr std::string_view MorphKeys[Mesh::MorphCount] = {"morph0", "morph1"};

// From a node to the part that holds it: at rest, then with each weight at 1.
using Placement = std::array<Mat4, 1 + Mesh::MorphCount>;

// What a node hands down to the nodes inside it.
struct Style
{
    std::string color;
    std::string slot;
    // Applied from the last to the first, so that an outer node has the last word.
    std::vector<const Value*> recolorings;
    float glow = 0;
    float opacity = 1;
    bool lamp = false;
    int sides = 0;
    int depth = 0;
};

// A part while its shapes are being gathered.
struct Draft
{
    ModelPart part;
    Mesh mesh;

    ModelPart Finish()
    {
        mesh.Finish();
        if (!mesh.faces.empty())
            part.mesh = std::make_shared<Mesh>(std::move(mesh));
        return std::move(part);
    }
};

// The rotation in a matrix. A mirrored one is read as flipped along the axis that leaves it least turned.
Quat RotationOf(const Mat4& matrix)
{
    glm::mat3 axes(Normalized(Vec3(matrix[0])), Normalized(Vec3(matrix[1])), Normalized(Vec3(matrix[2])));
    if (glm::determinant(axes) < 0)
    {
        const std::array diagonal{axes[0].x, axes[1].y, axes[2].z};
        axes[static_cast<int>(std::ranges::min_element(diagonal) - diagonal.begin())] *= -1;
    }
    return glm::normalize(glm::quat_cast(axes));
}

Style Inherit(Style style, const Value& node, size_t copy)
{
    if (const std::vector<std::string> colors = recipe::Texts(node, "color"); !colors.empty())
        style.color = colors[copy % colors.size()];
    if (node.Has("recolor"))
        style.recolorings.push_back(&node["recolor"]);
    style.slot = node["slot"].AsText(style.slot);
    style.glow = recipe::Number(node, "glow", style.glow);
    style.opacity *= recipe::Number(node, "opacity", 1);
    style.lamp = node["lamp"].AsBool(style.lamp);
    style.sides = static_cast<int>(recipe::Number(node, "sides", static_cast<float>(style.sides)));
    if (++style.depth > DeepestNesting)
        throw std::invalid_argument("nodes are nested too deeply: does a recipe use itself?");
    return style;
}

void AddPositions(Mesh& mesh, const Shape& shape, const Placement& placement)
{
    const size_t first = mesh.positions.size();
    if (first > MostPositions)
        throw std::invalid_argument("the model is too large");
    for (Vec3 point : shape.points)
        mesh.positions.emplace_back(placement[0] * Vec4(point, 1));
    for (int morph = 0; morph < Mesh::MorphCount; ++morph)
    {
        if (placement[morph + 1] == placement[0])
            continue;
        mesh.morphs[morph].resize(first);
        for (Vec3 point : shape.points)
            mesh.morphs[morph].emplace_back((placement[morph + 1] - placement[0]) * Vec4(point, 1));
    }
}

bool LooksUp(const Shape& shape, const Shape::Polygon& polygon)
{
    const auto at = [&](size_t i) { return shape.points[polygon.corners[i]]; };
    return Normalized(glm::cross(Normalized(at(1) - at(0)), Normalized(at(2) - at(0)))).y > 0.25f;
}

// Walks a recipe, and those it uses, into parts and meshes.
class Builder
{
public:
    explicit Builder(const RecipeSource& source) : _source(source), _palette(source("palette")) {}

    Model Build(const std::string& name)
    {
        Model model;
        Draft root;
        try
        {
            const Value& recipe = Fetch(name);
            root.part.castsShadow = recipe["shadow"].AsBool(true);
            AddRecipe(name, root, {}, {});
            model.viewAngles = {recipe["view"][0].AsFloat(model.viewAngles.x),
                                recipe["view"][1].AsFloat(model.viewAngles.y)};
        }
        catch (const std::exception& error)
        {
            throw RecipeError(
                fmt::format("Model {}: {}", _path.empty() ? name : text::Join(_path, " > "), error.what()));
        }
        model.root = root.Finish();
        return model;
    }

private:
    const Value& Fetch(const std::string& name)
    {
        auto found = _recipes.find(name);
        if (found == _recipes.end())
            found = _recipes.emplace(name, _source(name)).first;
        if (found->second.IsNull())
            throw std::invalid_argument(fmt::format("there is no recipe \"{}\"", name));
        return found->second;
    }

    void AddRecipe(const std::string& name, Draft& draft, const Placement& placement, const Style& style)
    {
        const Value& recipe = Fetch(name);
        _path.push_back(name);
        if (recipe.IsArray())
            AddNodes(recipe, draft, placement, style);
        else
            AddNode(recipe, draft, placement, style);
        _path.pop_back();
    }

    void AddNodes(const Value& nodes, Draft& draft, const Placement& placement, const Style& style)
    {
        for (size_t i = 0; i < nodes.Items().size(); ++i)
        {
            _path.push_back(fmt::format("node {}", i + 1));
            AddNode(nodes[i], draft, placement, style);
            _path.pop_back();
        }
    }

    void AddNode(const Value& node, Draft& draft, const Placement& outer, const Style& outerStyle)
    {
        recipe::CheckKeys(node);
        const std::array copies{recipe::ReadPlacements(node), recipe::ReadPlacements(node, MorphKeys[0]),
                                recipe::ReadPlacements(node, MorphKeys[1])};
        const std::vector<std::string> names = recipe::Texts(node, "part");
        const size_t count = copies[0].size();
        if (names.size() > 1 && names.size() != count)
            throw std::invalid_argument(fmt::format("\"part\" must be one name, or {}: one for each copy", count));
        const bool isWholeRecipe = _recipes.contains(_path.back());
        if (names.empty() && (node.Has("hidden") || (node.Has("shadow") && !isWholeRecipe)))
            throw std::invalid_argument("\"hidden\" and \"shadow\" need a \"part\"");

        for (size_t copy = 0; copy < count; ++copy)
        {
            Placement placement;
            for (size_t i = 0; i < placement.size(); ++i)
                placement[i] = outer[i] * copies[i][copy];
            const Style style = Inherit(outerStyle, node, copy);
            if (names.empty())
                AddContents(node, draft, placement, style);
            else
                AddPart(names.size() == count ? names[copy] : names[0] + std::to_string(copy), node, draft, placement,
                        style);
        }
    }

    // The part takes the place and the turn; scale and mirroring go into its mesh, so that it rests at scale 1.
    void AddPart(const std::string& name, const Value& node, Draft& parent, Placement placement, const Style& style)
    {
        Draft draft;
        draft.part.name = name;
        draft.part.position = placement[0][3];
        draft.part.rotation = RotationOf(placement[0]);
        draft.part.hidden = node["hidden"].AsBool();
        draft.part.castsShadow = node["shadow"].AsBool(parent.part.castsShadow);
        Mat4 pose = glm::mat4_cast(draft.part.rotation);
        pose[3] = placement[0][3];
        for (Mat4& matrix : placement)
            matrix = glm::inverse(pose) * matrix;
        AddContents(node, draft, placement, style);
        parent.part.children.push_back(draft.Finish());
    }

    void AddContents(const Value& node, Draft& draft, const Placement& placement, const Style& style)
    {
        if (std::optional<recipe::Primitive> primitive = recipe::ReadPrimitive(node, style.sides))
            AddPrimitive(*primitive, node, draft.mesh, placement, style);
        if (node.Has("use"))
            AddRecipe(node["use"].AsText(), draft, placement, style);
        AddNodes(node["shapes"], draft, placement, style);
    }

    void AddPrimitive(recipe::Primitive& primitive, const Value& node, Mesh& mesh, const Placement& placement,
                      const Style& style)
    {
        Shape& shape = primitive.shape;
        if (const float rough = recipe::Number(node, "rough", 0); rough > 0)
            shapes::Roughen(shape, rough, node["seed"].AsInt() * 131 + ++_roughShapes);
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        AddPositions(mesh, shape, placement);

        const std::vector<std::string> stripes = recipe::Texts(node, "stripes");
        const std::string top = node["top"].AsText();
        const bool isMirrored = glm::determinant(placement[0]) < 0;
        for (Shape::Polygon& polygon : shape.polygons)
        {
            std::string color = stripes.empty() ? style.color : stripes[polygon.side % stripes.size()];
            if (!primitive.bandColors.empty() && !primitive.bandColors[polygon.band].empty())
                color = primitive.bandColors[polygon.band];
            if (!top.empty() && LooksUp(shape, polygon))
                color = top;
            for (uint32_t& corner : polygon.corners)
                corner += first;
            if (isMirrored)
                std::ranges::reverse(polygon.corners);
            mesh.AddPolygon(polygon.corners, SurfaceOf(color, style, mesh));
        }
    }

    // A colour is a palette name or "#rrggbb", and may end in a factor: "wood*0.8".
    Surface SurfaceOf(std::string name, const Style& style, Mesh& mesh) const
    {
        Surface surface{.glow = style.glow, .lamp = style.lamp};
        const auto takeFactor = [&] {
            const size_t star = name.find('*');
            if (star == std::string::npos)
                return;
            const std::optional<double> factor = text::ParseDouble(name.substr(star + 1));
            if (!factor)
                throw std::invalid_argument(fmt::format("\"{}\" must end in a number", name));
            surface.shade *= static_cast<float>(*factor);
            name.resize(star);
        };
        takeFactor();
        for (auto recoloring = style.recolorings.rbegin(); recoloring != style.recolorings.rend(); ++recoloring)
        {
            name = (**recoloring)[name].AsText(name);
            takeFactor();
        }
        const std::optional<Color> color = Color::Parse(_palette[name].AsText(name));
        if (!color)
            throw std::invalid_argument(name.empty() ? "a shape needs a \"color\""
                                                     : fmt::format("unknown colour \"{}\"", name));
        surface.color = color->WithAlpha(color->a * style.opacity);
        surface.slot = mesh.SlotNamed(style.slot.empty() ? name : style.slot);
        return surface;
    }

    const RecipeSource& _source;
    const Value _palette;
    std::map<std::string, Value> _recipes;
    // The recipes and nodes that lead to the one being read; an error leaves it as it is.
    std::vector<std::string> _path;
    uint32_t _roughShapes = 0;
};

} // namespace

RecipeSource RecipesIn(std::filesystem::path folder)
{
    return [folder](const std::string& name) {
        // Names may come from the database, and must not lead out of the folder.
        if (name.starts_with('/') || text::Contains(name, ".."))
            return Value();
        const std::optional<std::string> json = ReadFile(folder / (name + ".json"));
        return json ? Value::Parse(*json) : Value();
    };
}

Model BuildModel(const std::string& name, const RecipeSource& source)
{
    return Builder(source).Build(name);
}

} // namespace tov
