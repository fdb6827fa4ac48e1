#pragma once

#include "game/impacts/buildings/Impact.h"
#include "game/kit/Kit.h"
#include "game/services/Singleton.h"

namespace tov
{
class CharacterCustomization;
class Impact_YourImpactHomeDisplay;
class Objectives_Display;
struct IslandScene;

// The player's own panel: name and avatar, an objective, one daily mission, and what they have given to each cause.
class Dashboard_Manager : public Singleton<Dashboard_Manager>
{
public:
    struct Tab
    {
        Ref<Button> button;
        Ref<Object> page;
    };

    Task<> Initialize();
    // Opens it, or refreshes it when it is open.
    void ClicOnMaison();
    void ClicOnClose();
    // "avatar", "progression" or "dons".
    void SwitchPanel(const std::string& name);
    void UpdateSelectedImpactDisplay(const std::string& impactId);
    // Takes the avatar's picture from here, since the wardrobe may be hidden.
    void HandleEndOfFramePicture();

    Ref<Object> MaisonPanel;
    std::map<std::string, Tab> _tabs;
    // Shared by the two tabs that are about a cause.
    Ref<Object> _causeTabs;
    Ref<CharacterCustomization> _characterCustomization;
    Ref<Label> _characterName;
    Ref<Button> _characterButton;
    Ref<Image> _portrait;
    Ref<Impact_YourImpactHomeDisplay> _playerImpactDisplay;
    Ref<Objectives_Display> _objectifDisplay;
    Ref<Object> _missionContentHolder;
    Ref<Object> _noMissionNote;
    // The level on the counters, which opens this profile while the island stands.
    Ref<Button> _levelButton;

private:
    void OnDestroy() override;
    void ShowSelectedImpact();
    Task<> ShowSeedsGiven(std::string key);
    Task<> ShowRealCount(std::string key);
    void ShowDailyMission();
    void ShowPortrait();

    Impact::ImpactTypeEnum _selectedImpactType = Impact::ImpactTypeEnum::reforestation;
};

Dashboard_Manager& AddDashboard(IslandScene& scene);
} // namespace tov
