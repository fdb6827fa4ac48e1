#include "engine/render/model/Models.h"

#include "core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/model/ModelPicture.h"
#include "engine/scene/Object.h"

namespace tov
{
namespace
{

void AttachPart(Object& object, const ModelPart& part)
{
    if (part.mesh)
    {
        auto& renderer = object.Add<MeshRenderer>();
        renderer._mesh = part.mesh;
        renderer._castsShadow = part.castsShadow;
    }
    for (const ModelPart& childPart : part.children)
    {
        Object& child = object.AddChild(childPart.name);
        child.SetLocalPosition(childPart.position);
        child.SetLocalRotation(childPart.rotation);
        child.SetActive(!childPart.hidden);
        AttachPart(child, childPart);
    }
}

} // namespace

bool Models::Has(const std::string& name) const
{
    try
    {
        return _source(name).Exists();
    }
    catch (const ValueError&)
    {
        // Find reports it.
        return true;
    }
}

ModelPtr Models::Find(const std::string& name)
{
    const auto [entry, isNew] = _models.try_emplace(name);
    try
    {
        if (isNew && Has(name))
            entry->second = std::make_shared<Model>(BuildModel(name, _source));
    }
    catch (const RecipeError& error)
    {
        log::Error("{}", error.what());
    }
    return entry->second;
}

SpritePtr Models::FindSprite(const std::string& name, int side)
{
    const auto [entry, isNew] = _sprites.try_emplace({name, side});
    if (isNew && Has(name))
    {
        const auto draw = [name, side] {
            const ModelPtr model = Get().Find(name);
            return model ? DrawModel(*model, {.side = side}) : Picture(side, side);
        };
        entry->second = Sprite::Of(std::make_shared<Texture>(side, side, draw, TextureOptions{.mipmaps = true}));
    }
    return entry->second;
}

Model Models::Build(const Value& recipe) const
{
    const std::string ownName = "(from code)";
    return BuildModel(ownName, [&](const std::string& name) { return name == ownName ? recipe : _source(name); });
}

Color Models::PaletteColor(const std::string& name)
{
    if (_palette.IsNull())
        _palette = _source("palette");
    const std::optional<Color> color = Color::Parse(_palette[name].AsText());
    if (!color)
        throw std::invalid_argument("The palette has no colour \"" + name + "\"");
    return *color;
}

void AttachModel(Object& object, const std::string& name)
{
    if (const ModelPtr model = Models::Get().Find(name))
        AttachModel(object, *model);
    else
        log::Error("Model {} cannot be loaded", name);
}

void AttachModel(Object& object, const Model& model)
{
    AttachPart(object, model.root);
}

Object& LoadModel(Object& parent, const std::string& name)
{
    Object& object = parent.AddChild(name.substr(name.rfind('/') + 1));
    AttachModel(object, name);
    return object;
}

void SetModelMaterial(Object& root, const MaterialPtr& material)
{
    for (MeshRenderer* renderer : root.GetAllInChildren<MeshRenderer>(Inactive::Include))
        renderer->_material = material;
}

void SetModelColor(Object& root, Color color)
{
    for (MeshRenderer* renderer : root.GetAllInChildren<MeshRenderer>(Inactive::Include))
        renderer->_color = color;
}

void SetModelWeight(Object& root, int morph, float weight)
{
    for (MeshRenderer* renderer : root.GetAllInChildren<MeshRenderer>(Inactive::Include))
        renderer->_weights.at(morph) = weight;
}

Bounds ModelBounds(Object& root)
{
    std::optional<Bounds> all;
    for (MeshRenderer* renderer : root.GetAllInChildren<MeshRenderer>())
        all = all ? all->Union(renderer->WorldBounds()) : renderer->WorldBounds();
    return all.value_or(Bounds{root.Position(), root.Position()});
}

} // namespace tov
