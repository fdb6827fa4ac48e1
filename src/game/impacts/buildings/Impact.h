#pragma once

#include "core/Enum.h"
#include "engine/scene/Component.h"

namespace tov
{
class Collider;
class DynTile_Manager;
struct Collectable;

// A building that stands for a real-world action, and grows a stage each time it is given seeds. Without a tile, as
// when it is shown as loot, it stays complete and inert.
class Impact : public Component
{
public:
    // The names are keys of the database.
    enum class ImpactTypeEnum
    {
        reforestation,
        abeilles,
        dechets,
        animaux
    };
    BOOST_DESCRIBE_NESTED_ENUM(ImpactTypeEnum, reforestation, abeilles, dechets, animaux)
    // Accents are ignored.
    static std::optional<ImpactTypeEnum> TypeNamed(std::string_view name);

    // Reads its level and joins the manager's lists. For a new item this is awaited while its tile is still inactive.
    Task<> Initialize();

    const Collectable& Item() const;
    std::string TypeName() const { return EnumName(ImpactType); }
    // These throw when the game data has no level table for its type.
    int LevelCount() const;
    int Cost() const;
    bool IsAtLastLevel() const { return CurrentLevel >= LevelCount(); }
    bool IsFullLevel() const { return IsAtLastLevel() && !CanBeLevelUp; }
    // Writes its level, and whether an orb waits, to its record on the map.
    Task<> Save() const;
    // Where Save writes, below the player's record.
    std::string Record() const;

    // Grows into the level after CurrentLevel + offset, and raises OnAnimCompleted two seconds later.
    void PlayAnimation(int offset);
    void PlayFinalAnimation();
    void SelectImpactInBuildOff();
    void DeselectImpactInBuildOff();
    void HandleInteraction();
    // What a 3D button on the building calls when it has no listener of its own: the tap goes no further.
    void ClicOnIcone() {}

    Event<> OnAnimCompleted;

    ImpactTypeEnum ImpactType = ImpactTypeEnum::reforestation;
    Ref<DynTile_Manager> DynTile;
    int CurrentLevel = 1;
    // The orb of the last level-up waits to be collected.
    bool CanBeLevelUp = false;

    Ref<Collider> _collider;
    // Where seeds fly to.
    Ref<Object> _icone;
    Ref<Object> _selectForSeedIcone;

private:
    void OnDisable() override;
    void HandleBuildModeOn();
    void HandleBuildModeOff();
    void ShowStages(int count);
    void Reveal(Object& part);

    static inline Ref<Impact> _currentlySelected;
    bool _wasSelecterActiveBeforeEnteringBuildMode = false;
};

void RegisterImpactBuildings();
} // namespace tov
