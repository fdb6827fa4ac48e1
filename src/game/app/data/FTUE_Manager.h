#pragma once

#include "engine/scene/Component.h"

#include <set>

namespace tov
{
// Remembers which one-time moments a player has had.
class FTUE_Manager : public Component
{
public:
    Task<> Initialize();

    // True once: asking sets the flag.
    bool IsFirstTime(const std::string& key);
    void CreateKey(const std::string& key) { IsFirstTime(key); }
    bool IsKeyExist(const std::string& key) const { return _trackers.contains(key); }

private:
    std::set<std::string> _trackers;
};
} // namespace tov
