#pragma once

#include "game/kit/Theme.h"
#include "game/player/EnumManager.h"

// What sets each cause's center apart on the panel.
namespace tov::volunteer_looks
{
inline Color CauseColor(EnumManager::EcologicalType type)
{
    switch (type)
    {
    case EnumManager::EcologicalType::abeilles: return palette::Gold;
    case EnumManager::EcologicalType::animaux: return palette::Pink;
    case EnumManager::EcologicalType::dechets: return palette::Sky;
    case EnumManager::EcologicalType::reforestation: return palette::Leaf;
    default: return palette::Stone;
    }
}

// The cause's own icon, as the rest of the game shows it.
inline std::string CauseIcon(EnumManager::EcologicalType type)
{
    return "ui/" + EnumName(type);
}
} // namespace tov::volunteer_looks
