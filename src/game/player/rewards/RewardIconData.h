#pragma once

#include "engine/render/Sprite.h"
#include "game/player/EnumManager.h"

namespace tov
{
// The features that a level can unlock.
enum class FeatureType
{
    NONE,
    MISSIONS,
    DEALER_SEED,
    DEALER_TICKETS,
    SOLO_OBJECTIVE,
    UNLOCK_ORBS,
    AVATAR,
    LUMO_CENTER,
    CONNEXION
};

// A count of something, as a page shows it.
struct RewardIconData
{
    SpritePtr IconSprite;
    EnumManager::RewardType RewardType;
    int NbEarned;
};

// An unlocked feature, as a page shows it.
struct FeatureIconData
{
    SpritePtr IconSprite;
    tov::FeatureType FeatureType;
    // As the reward names it.
    std::string Name;
};

// All that one page shows, each list in its order.
struct RewardContents
{
    std::vector<RewardIconData> resources;
    std::vector<FeatureIconData> features;
    std::vector<std::string> propIds;
};
} // namespace tov
