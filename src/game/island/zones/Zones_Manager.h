#pragma once

#include "engine/render/Material.h"
#include "game/services/Singleton.h"

#include <span>

namespace tov
{
class Button;
class Label;
class PanZoomCamera;

// The rectangles of sea on which the player may build. The first is free; the others are bought with tickets, in turn.
class Zones_Manager : public Current<Zones_Manager>
{
public:
    // What the scene holds for one zone.
    struct Site
    {
        // In x and z, with the bounds included.
        Box2 Area;
        // Its grandchild "Balise" is the zone's buoy.
        Ref<Object> Fog;
        Ref<Object> Grid;
    };

    struct Zone : Site
    {
        // Bought, and within the player's level.
        bool IsOpen() const;

        std::string Id;
        int Level = 0;
        int Price = 0;
        bool Bought = false;
    };

    Task<> Initialize();

    // Whether every one of these positions lies in an open zone.
    bool SlotIsAvailable(Vec3 slot, std::span<const Vec3> subtilesNewPos) const;
    // The open zones, and those within the player's level.
    std::vector<Zone> BoughtZones() const;
    std::vector<Zone> AvailableZones() const;

    void ClicOnBalise(const Object& balise);
    void HandleClicOnBuy();
    // Lights the grids of the open zones, and leaves a buoy on the next one only.
    void DisplayFog();
    void ComputeCameraLimit();

    // Zone "1" is the first.
    std::vector<Site> _sites;
    MaterialPtr _gridOn;
    MaterialPtr _gridOff;
    Ref<Object> _zonePanel;
    Ref<Label> _levelText;
    Ref<Label> _priveText;
    // Says what the player lacks.
    Ref<Label> _refusalText;
    Ref<Button> _buyBtn;
    Template _particuleOpenZoneTemplate;
    Ref<PanZoomCamera> _touchCamera;

private:
    void ReadZones(const Value& data);
    void ReadPurchases(const Value& bought);
    void OpenZonePanel(Zone& zone);

    std::vector<Zone> _zones;
    // The one whose panel is open, by id: the zones are read anew when the game data changes.
    std::string _currentZoneId;
};

struct IslandWorld;
Zones_Manager& AddZones(Object& scene, const IslandWorld& world);
} // namespace tov
