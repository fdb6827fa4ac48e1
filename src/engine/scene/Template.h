#pragma once

#include "core/Service.h"
#include "engine/scene/Object.h"

#include <map>

namespace tov
{
// Builds an object: adds components and children to the empty one it is given.
using Template = std::function<void(Object&)>;

// While one of these lives, new components wait for their creation callbacks, so that all their fields can be set
// first. Instantiate and scene loads use it; so can code that adds a configured component to a live object.
class BuildScope
{
public:
    BuildScope();
    BuildScope(const BuildScope&) = delete;
    ~BuildScope();
};

// A new child of `parent`, or of the current scene. Its components are created and enabled when this returns, unless it
// is inactive or part of a larger build. An empty template is an error.
Object& Instantiate(const Template& build, Object* parent = nullptr, std::string name = {});
Object& Instantiate(const Template& build, Object& parent, std::string name = {});

// The same, yielding a component of the new object.
template <class T>
T& Instantiate(const Template& build, Object& parent, std::string name = {})
{
    return Instantiate(build, parent, std::move(name)).Require<T>();
}

// The templates that are loaded by path.
class Templates : public Service<Templates>
{
public:
    void Register(std::string path, Template build);
    // Empty when there is none. An object made from it without a name is named after the last part of the path.
    Template Find(std::string_view path) const;
    // The paths that start with `folder` and a slash.
    std::vector<std::string> List(std::string_view folder) const;

private:
    std::map<std::string, Template, std::less<>> _templates;
};
} // namespace tov
