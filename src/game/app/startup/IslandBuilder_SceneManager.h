#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class BuildMode_Manager;
class Dashboard_Manager;
class DealersManager;
class Global_Manager;
class Impact_SpawnedListDisplay;
class Impacts_Manager;
class Missions_Display;
class Objectives_Manager;
class OrbsPopupManager;
class Player_Rating;
class Thanks_Manager;
class Zones_Manager;

// Starts the island's managers in order each time the scene is loaded, then announces the island and uncovers it.
class IslandBuilder_SceneManager : public Singleton<IslandBuilder_SceneManager>
{
public:
    Task<> Initialize();
    bool IsInitialized() const { return _isInitialized; }

    static inline Event<> OnInitDone;

    Ref<Zones_Manager> _zones_manager;
    Ref<Missions_Display> _missions_display;
    Ref<DealersManager> _dealers_manager;
    Ref<OrbsPopupManager> _orbes;
    Ref<Player_Rating> _player_rating;
    Ref<Global_Manager> _global;
    Ref<Impacts_Manager> _impacts_Manager;
    Ref<Dashboard_Manager> _dashboardManager;
    Ref<BuildMode_Manager> _buildMode_Manager;
    Ref<Objectives_Manager> _objectives_manager;
    Ref<Impact_SpawnedListDisplay> _impactListDisplay;
    Ref<Thanks_Manager> _thanks;

private:
    // Last, so that the whole scene is ready and listening when the start-up begins.
    int CreationOrder() const override { return 100; }
    void OnEnable() override;

    bool _isInitialized = false;
};
} // namespace tov
