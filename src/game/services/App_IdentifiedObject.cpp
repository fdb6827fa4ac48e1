/*
 * Keeps a shared list of registered objects in order of registration, where the entry of a
 * destroyed object turns null until it is swept out. Registering happens once, but an object with
 * an id is announced at each AddToPool.
 */
#include "game/services/App_IdentifiedObject.h"

namespace tov
{
Ref<App_IdentifiedObject> App_IdentifiedObject::GetById(std::string_view id)
{
    // Entries of destroyed objects may still be in the list, hence the null test before the id is
    // read.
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
    // Objects that are still alive must lose their flag, or they could not register again after
    // the list is emptied.
    for (const Ref<App_IdentifiedObject>& entry : AllIds())
        entry->_isRegistered = false;
    _allIds.clear();
}

void App_IdentifiedObject::AddToPool()
{
    AddIdentifiedId();
    if (!Id.empty())
        OnIdentifiedIdAdded.Raise(*this);
}

void App_IdentifiedObject::AddIdentifiedId()
{
    if (std::exchange(_isRegistered, true))
        return;
    // Every tile of the island registers, so the dead are only swept when the list would grow.
    if (_allIds.size() == _allIds.capacity())
        std::erase(_allIds, nullptr);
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
