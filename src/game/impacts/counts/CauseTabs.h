#pragma once

#include "game/kit/Kit.h"

namespace tov
{
// A row of round tabs, one for each cause and perhaps one for all, of which one is chosen.
class CauseTabs : public Component
{
public:
    // Marks a tab without raising Chosen; an unknown id marks none.
    void Mark(const std::string& id);
    const std::string& Current() const { return _current; }

    // With the cause's name, or the id given for all.
    Event<std::string> Chosen;

    std::map<std::string, Ref<Image>> _discs;

private:
    std::string _current;
};

// The first tab starts marked. With an id for all causes, that is the first.
CauseTabs& AddCauseTabs(kit::Box parent, std::string idForAll = {});
} // namespace tov
