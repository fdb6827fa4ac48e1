#pragma once

#include "backend/service/Environment.h"

#include <filesystem>

namespace tov::backend
{

// The baked game data, whose members are paths below an environment's root.
class GameData
{
public:
    // Throws Error when the file cannot be read.
    explicit GameData(const std::filesystem::path& file);

    // Does nothing when this very data was the last installed. Otherwise it replaces the data's own nodes, and gives
    // the community only what it lacks. Data that names players, devices, rooms or journeys is refused.
    void Install(const Environment& environment) const;

private:
    Value Parse() const;

    std::filesystem::path _file;
    std::string _text;
};

} // namespace tov::backend
