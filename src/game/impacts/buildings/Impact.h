#pragma once

#include "core/Enum.h"
#include "game/app/Singleton.h"

namespace tov
{
class DynTile_Manager;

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

    // For a new item this is called, and awaited, while its tile is still inactive.
    Task<> Initialize() { co_return; }
    void ClicOnIcone() {}

    Ref<DynTile_Manager> DynTile;
};
} // namespace tov
