#pragma once

#include "core/Enum.h"
#include "game/app/Singleton.h"

namespace tov
{
// ENTRY POINT
class Impact : public Component
{
public:
    enum class ImpactTypeEnum
    {
        reforestation,
        abeilles,
        dechets,
        animaux
    };
    BOOST_DESCRIBE_NESTED_ENUM(ImpactTypeEnum, reforestation, abeilles, dechets, animaux)
};
} // namespace tov
