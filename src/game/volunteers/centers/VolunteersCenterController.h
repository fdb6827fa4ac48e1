#pragma once

#include "engine/scene/Component.h"
#include "game/player/EnumManager.h"

#include <array>

namespace tov
{
class VolunteerCenterIcon3D;
class VolunteerCharacterData;
class VolunteersCenterData;
class VolunteersTaskData;

// Grows a center's building with its level: the objects of an entry show from that level on, or at exactly it.
class VolunteerCenterSkinController : public Component
{
public:
    struct LevelAssets
    {
        std::vector<Ref<Object>> ModulableAsset;
        std::vector<Ref<Object>> LevelAsset;
    };

    void Initialize(VolunteersCenterData& center);
    void MorphSkinToLevel(int level);
    void LevelUp(int level) { MorphSkinToLevel(level); }

    // Entry i belongs to level i + 1.
    std::vector<LevelAssets> _assetByLevelScrutcArray;

private:
    Ref<VolunteersCenterData> _volunteersCenterData;
};

// A placed center as the island shows it: its building grows with its level, a zone stands in the slot of each task
// at work, its volunteers rest or work beside them, and an icon above it tells what waits. A tap on that icon opens
// the center's panel. It only listens to the model; it writes nothing.
class VolunteersCenterController : public Component
{
public:
    static constexpr const char* PATH_LUMO_VOLUNTEER_FOLDER = "LumoVolunteers";
    static constexpr const char* PATH_TASKS_ZONE = "ZoneTasks";
    static constexpr const char* PATH_VOLUNTEER_CHARACTER = "VolunteersCharacter";
    static constexpr const char* PATH_VOLUNTEER_SPRITE_CHARACTER = "VolunteersSpriteSheet";
    static constexpr const char* PATH_TASKS_SPRITE_ZONE = "ZoneTaskSprite";
    static constexpr int SlotCount = 3;

    // The build mode waits for this before it takes the center's tile away.
    Task<> RemoveVolunteerCenterController();
    Task<> UpdateVolunteer3DIcon();
    Task<> CreateZone(Ref<VolunteersTaskData> task);
    void CreateVolunteer(VolunteerCharacterData& volunteer);
    void ActiveIcon();
    void DesactiveIcon();

    VolunteersCenterData* Center() const { return _volunteersCenterData.Get(); }
    const std::array<Ref<Object>, SlotCount>& VolunteerCharacterWorkZoneSlotTransform() const
    {
        return _volunteerCharacterWorkZoneSlotTransform;
    }
    const std::array<Ref<Object>, SlotCount>& VolunteerCharacterSleepZoneSlotTransform() const
    {
        return _volunteerCharacterSleepZoneSlotTransform;
    }

    EnumManager::EcologicalType _type = EnumManager::EcologicalType::None;
    Ref<VolunteerCenterIcon3D> _volunteerCenterIcon3D;
    Ref<VolunteerCenterSkinController> _volunteerCenterSkinController;
    Ref<Object> _iconObject;
    std::array<Ref<Object>, SlotCount> _volunteerTaskZoneSlotTransform;
    std::array<Ref<Object>, SlotCount> _volunteerCharacterWorkZoneSlotTransform;
    std::array<Ref<Object>, SlotCount> _volunteerCharacterSleepZoneSlotTransform;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Subscribe();
    void OpenPanel();
    void ShowIconRefreshed();

    Ref<VolunteersCenterData> _volunteersCenterData;
    bool _isDestroying = false;
};

// Gives the centers' catalogue items their behaviour, and registers the templates of their zones and volunteers.
void RegisterVolunteerCenters();
} // namespace tov
