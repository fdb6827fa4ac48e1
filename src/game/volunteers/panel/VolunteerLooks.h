#pragma once

#include "engine/render/Sprite.h"
#include "game/kit/Theme.h"
#include "game/player/EnumManager.h"

#include <array>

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

// One of the panel's pictures that each cause draws in its own shape: "label" (the badge behind a center's icon),
// "outline" (the ring around a task's picture), "lock" (a locked card or tab) or "xp" (the fill of the xp bar).
std::string CausePicture(std::string_view kind, EnumManager::EcologicalType type);
// That picture for each cause, by the causes' order.
std::array<SpritePtr, 4> CausePictures(std::string_view kind);
} // namespace tov::volunteer_looks
