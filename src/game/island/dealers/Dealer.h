#pragma once

#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Dealer : public Component
{
public:
    enum class DealerType
    {
        seeds,
        stars
    };

    DealerType Type = DealerType::seeds;
    double Delta = 0;
};
} // namespace tov
