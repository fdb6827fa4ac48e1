#pragma once

#include "game/island/build/MapRecord.h"
#include "game/player/PlayerManager.h"
#include "play/island/IslandPlaythrough.h"

namespace tov
{
// Plays the build mode, on the starting island unless a test gives another map.
class BuildPlay : public IslandPlaythrough
{
public:
    static constexpr const char* Ground = "ge_age_Un_Terrain";
    static constexpr const char* Lamp = "ge_age_Un_Lampadaire1";
    static constexpr const char* Fountain = "ge_age_Fontaine";
    static constexpr const char* Nursery = "1694624401837";

    static Value::Map::value_type InStock(const std::string& id, int copies)
    {
        return {PlayerCollectable::PathOf(id),
                Value::Map{{"collected_count", 1}, {"bought_count", 0}, {"remain_count", copies}, {"owned", copies}}};
    }
    static Value Record(const char* id, const char* data) { return Value::Map{{"IdCollectable", id}, {"data", data}}; }

    int StoredStock(const std::string& id) { return ReadPlayer(PlayerCollectable::PathOf(id))["remain_count"].ToInt(); }
    std::string StoredData(const std::string& key) { return ReadPlayer("maps/" + key)["data"].AsText(); }
    // The ids of the records that name a cell.
    std::vector<std::string> StoredAt(Int2 cell)
    {
        std::vector<std::string> ids;
        const Value map = ReadPlayer("maps");
        for (const auto& [key, record] : map.Children())
            if (Placement::Parse(record["data"].AsText()).value().cell == cell)
                ids.push_back(record["IdCollectable"].AsText());
        return ids;
    }
    static Object& CameraObject() { return Camera::Main()->GetObject(); }

    void OpenInventory()
    {
        Tap("BottomLeft/Build");
        Tap("BuildControls/OpenInventory");
        Wait(0.6);
    }
    // From the island's ordinary view. Yields the new tile, once the camera has come to it.
    DynTile_Manager& Place(const std::string& id)
    {
        OpenInventory();
        ScrollInventoryTo(id);
        Tap(id + "/Pick");
        Wait(1.2);
        return *Spawner().CurrentTile;
    }
    // Scrolls the open inventory down until the item's card shows.
    void ScrollInventoryTo(const std::string& id)
    {
        const Vec2 middle = PointOf(*Find("Inventory/List"));
        for (int swipe = 0; swipe < 8 && Find(id + "/Pick") && !IsShown(id + "/Pick"); ++swipe)
        {
            Scroll(middle, -3);
            Wait(0.5);
        }
    }
    // In build mode.
    DynTile_Manager& Select(std::string_view idOrKey)
    {
        TapItem(idOrKey);
        Wait(1.2);
        return *Spawner().CurrentTile;
    }
    void UseTool(const std::string& name)
    {
        Tap("ToolBar/" + name);
        Wait(0.4);
    }
};
} // namespace tov
