#pragma once

#include "engine/scene/Template.h"

#include <array>

namespace tov::flyer
{
// What a level is made of.
struct MiniGames_VazUrudedaTemplates
{
    // By HoopSize; entry 0 is empty.
    using BySize = std::array<Template, 5>;

    Template bonusHeartTemplate;
    std::array<Template, 3> tutorialTemplates;
    BySize hoopRTemplates;
    BySize hoopSPiledTemplates;
    BySize hoopSLockedTemplates;
    BySize hoopSCarnivorousTemplates;
    BySize hoopSMovingTemplates;
    BySize hoopSBuzzingTemplates;
    BySize hoopSShieldTemplates;
    Template hoopSNarrowingTemplate;
    BySize hoopDBonusBuzzingShieldTemplates;
    Template endHoopTemplate;
};

MiniGames_VazUrudedaTemplates MakeTemplates();
} // namespace tov::flyer
