#pragma once

#include "core/Enum.h"

namespace tov
{
// The enumerations whose names are also keys and values of the game's data.
struct EnumManager
{
    // The keys of a reward dictionary. The last four hold ids separated by commas, the others a count.
    enum class RewardType
    {
        None = -1,
        xp,
        xpCenter,
        seeds,
        tickets,
        orbCommune,
        orbRare,
        props,
        biotope,
        feature,
        fakeProps
    };
    BOOST_DESCRIBE_NESTED_ENUM(RewardType, None, xp, xpCenter, seeds, tickets, orbCommune, orbRare, props, biotope,
                               feature, fakeProps)

    // The causes of the volunteers. The impact buildings number theirs differently.
    enum class EcologicalType
    {
        None = -1,
        abeilles,
        animaux,
        dechets,
        reforestation
    };
    BOOST_DESCRIBE_NESTED_ENUM(EcologicalType, None, abeilles, animaux, dechets, reforestation)
};
} // namespace tov
