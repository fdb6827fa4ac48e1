#pragma once

#include "game/services/Singleton.h"

namespace tov
{
// The templates that the island has asked for, by path. One that was not found is remembered as empty.
class ResourcesTemplateManager : public Singleton<ResourcesTemplateManager>
{
public:
    Template GetTemplate(const std::string& resourcesPath)
    {
        const auto [entry, isNew] = _resources.try_emplace(resourcesPath);
        if (isNew)
            entry->second = Templates::Get().Find(resourcesPath);
        return entry->second;
    }
    void UnloadTemplates() { _resources.clear(); }

private:
    std::map<std::string, Template> _resources;
};
} // namespace tov
