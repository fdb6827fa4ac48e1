#pragma once

#include "engine/scene/Component.h"
#include "game/services/App_Broadcast.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tov
{
// Base of the creators of the tasks, the volunteers and the centers: what one builds at start-up and keeps for the
// whole run, in the template's key order, with texts that follow the language.
template <class T>
class Roster : public Component
{
public:
    void UpdateTranslatedStringsInTasks()
    {
        for (const auto& item : _items)
            item->UpdateTranslatedStrings();
    }

protected:
    void FollowLanguage() { App_Broadcast::OnLanguageUpdate.Add(*this, &Roster::UpdateTranslatedStringsInTasks); }

    T& Add(std::unique_ptr<T> item) { return *_items.emplace_back(std::move(item)); }

    std::vector<T*> List() const
    {
        std::vector<T*> items;
        items.reserve(_items.size());
        for (const auto& item : _items)
            items.push_back(item.get());
        return items;
    }

    // The first whose `key` (a member or a getter) equals `value`, or null.
    template <class Wanted, class Key>
    T* FindBy(const Wanted& value, Key key) const
    {
        const auto found =
            std::ranges::find(_items, value, [&key](const auto& item) { return std::invoke(key, *item); });
        return found == _items.end() ? nullptr : found->get();
    }

    // Those that follow timers or tasks let go of them.
    void OnDestroy() override
    {
        if constexpr (requires(T& item) { item.Unsubscribe(); })
            for (const auto& item : _items)
                item->Unsubscribe();
    }

private:
    std::vector<std::unique_ptr<T>> _items;
};
} // namespace tov
