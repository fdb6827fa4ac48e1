#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tov
{
// What a creator builds at start-up and keeps for the whole run, in the template's key order: the tasks, the
// volunteers or the centers.
template <class T>
class Roster
{
public:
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
    T* Find(const Wanted& value, Key key) const
    {
        const auto found =
            std::ranges::find(_items, value, [&key](const auto& item) { return std::invoke(key, *item); });
        return found == _items.end() ? nullptr : found->get();
    }

    void UpdateTranslatedStrings() const
    {
        for (const auto& item : _items)
            item->UpdateTranslatedStrings();
    }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    std::vector<std::unique_ptr<T>> _items;
};
} // namespace tov
