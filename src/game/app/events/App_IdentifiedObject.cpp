/*
 * Keeps one shared list of identified objects that can be searched by Id. AddToPool enters an
 * object and announces it, and the helper component calls that for its target on creation, on
 * start or on Refresh. Entries can turn null, so lookups skip them and adding or listing removes
 * them.
 */
#include "game/app/events/App_IdentifiedObject.h"

namespace tov
{
Ref<App_IdentifiedObject> App_IdentifiedObject::GetById(std::string_view id)
{
    const auto found = std::ranges::find_if(_allIds, [&](const auto& entry) { return entry && entry->Id == id; });
    return found != _allIds.end() ? *found : nullptr;
}

std::vector<Ref<App_IdentifiedObject>> App_IdentifiedObject::AllIds()
{
    std::erase(_allIds, nullptr);
    return _allIds;
}

void App_IdentifiedObject::CleanOnIdentifiedId()
{
    OnIdentifiedIdAdded.Clear();
    _allIds.clear();
}

void App_IdentifiedObject::AddToPool()
{
    AddIdentifiedId();
    // An object without an Id is listed but not announced; one that is already listed is announced
    // again.
    if (!Id.empty())
        OnIdentifiedIdAdded.Raise(*this);
}

void App_IdentifiedObject::AddIdentifiedId()
{
    std::erase(_allIds, nullptr);
    if (std::ranges::find(_allIds, Ref(this)) == _allIds.end())
        _allIds.emplace_back(this);
}

void Force_IdentifiedObject_Referencement::Refresh()
{
    if (appIdentifiedObject)
        appIdentifiedObject->AddToPool();
}

void Force_IdentifiedObject_Referencement::OnCreate()
{
    if (registerOnCreate)
        Refresh();
}

void Force_IdentifiedObject_Referencement::OnStart()
{
    if (registerOnStart)
        Refresh();
}
} // namespace tov
