/*
 * Builds objects from template functions and keeps the templates that are registered by path. Each
 * instantiation holds a BuildScope, and nested scopes only add to the World's build depth, so new
 * components are woken when the outermost scope closes.
 */
#include "engine/scene/Template.h"

#include "engine/scene/World.h"

namespace tov
{
BuildScope::BuildScope()
{
    World::Get().BeginBuild();
}

BuildScope::~BuildScope()
{
    World::Get().EndBuild();
}

Object& Instantiate(const Template& build, Object* parent, std::string name)
{
    return Instantiate(build, parent ? *parent : World::Get().Scene(), std::move(name));
}

Object& Instantiate(const Template& build, Object& parent, std::string name)
{
    if (!build)
        throw std::logic_error("Cannot instantiate a missing template under " + parent.Path());
    const BuildScope scope;
    Object& object = parent.AddChild(std::move(name));
    try
    {
        build(object);
    }
    catch (...)
    {
        // The scope is still open here, so the half-built object is destroyed before its
        // components would be woken.
        object.DestroyNow();
        throw;
    }
    return object;
}

void Templates::Register(std::string path, Template build)
{
    // "ui/menu/Shop" gives "Shop". Without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    Template named = [name = path.substr(path.rfind('/') + 1), build = std::move(build)](Object& object) {
        if (object.Name().empty())
            object.SetName(name);
        build(object);
    };
    if (!_templates.emplace(path, std::move(named)).second)
        throw std::logic_error("Two templates are registered as " + path);
}

Template Templates::Find(std::string_view path) const
{
    const auto entry = _templates.find(path);
    return entry != _templates.end() ? entry->second : nullptr;
}

std::vector<std::string> Templates::List(std::string_view folder) const
{
    const std::string prefix = std::string(folder) + '/';
    std::vector<std::string> paths;
    // The map is sorted, so paths with the same prefix lie together. The slash in the prefix keeps
    // "ui2/Shop" out of the folder "ui".
    for (auto entry = _templates.lower_bound(prefix); entry != _templates.end() && entry->first.starts_with(prefix);
         ++entry)
        paths.push_back(entry->first);
    return paths;
}
} // namespace tov
