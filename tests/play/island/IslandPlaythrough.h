#pragma once

#include "engine/input/Screen.h"
#include "engine/physics/Pressable.h"
#include "engine/render/Camera.h"
#include "game/island/build/BuildMode_Manager.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/tile/DynTile.h"
#include "game/island/world/IslandWorld.h"
#include "play/Playthrough.h"

namespace tov
{
// What lets a playthrough find and tap what stands on the island. An item is named by its id or by its map key.
template <class Base>
class IslandSteps : public Base
{
public:
    static BuildMode_TileSpawner& Spawner() { return *BuildMode_Manager::Instance()->TileSpawner(); }
    static Ref<DynTile_Manager> TileAt(Int2 cell) { return Spawner().TileDataList.At(cell); }

    // The item's main tile; of several, the oldest.
    static DynTile_Manager& Item(std::string_view idOrKey)
    {
        for (DynTile_Manager* tile : World::Get().FindAll<DynTile_Manager>())
            if (!tile->IsSubTile() && (tile->CollectableId == idOrKey || tile->BDDKey == idOrKey))
                return *tile;
        throw std::runtime_error(fmt::format("There is no {} on the island", idOrKey));
    }

    static Vec2 OnScreen(Vec3 point) { return Camera::Main()->WorldToScreen(point); }
    static Vec2 OnScreen(Int2 cell) { return OnScreen(Vec3(cell.x, GroundHeight, cell.y)); }

    // Pans, as a player would, until a point of the world is near the middle of the screen.
    void PanTo(Vec3 point)
    {
        const Vec2 middle = Screen::Size() / 2.f;
        for (int swipe = 0; swipe < 12 && glm::distance(OnScreen(point), middle) > 0.25f * Screen::Width(); ++swipe)
        {
            this->PressAt(middle);
            this->MoveTo(MoveTowards(middle, 2.f * middle - OnScreen(point), 0.4f * Screen::Width()));
            this->Wait(0.4);
            this->Release();
        }
    }

    // A pixel at which a press reaches that object or, for a tile, any part of its item. Pans there if need be.
    Vec2 PointOn(const Object& object, Vec3 around)
    {
        const auto belongs = [&](const Object& reached) {
            const auto* tile = reached.GetInParents<DynTile_Manager>();
            return reached.IsUnder(object) || (tile && &tile->MainTile->GetObject() == &object);
        };
        for (int attempt = 0; attempt < 2; ++attempt, PanTo(around))
        {
            for (const float height : {0.f, 0.4f, 0.8f, 1.3f, 2.f, 2.6f, 3.2f, 4.f})
            {
                const Vec2 point = OnScreen(around + Vec3(0, height, 0));
                if (const Pressable* reached = Pressable::At(point); reached && belongs(reached->GetObject()))
                    return point;
            }
        }
        throw std::runtime_error(fmt::format("No press reaches {}", object.Path()));
    }
    Vec2 PointOn(const DynTile_Manager& tile)
    {
        return PointOn(tile.GetObject(), tile.CollectableSpawner()->Model()->Position());
    }

    // Taps the item, or a 3D button in its middle.
    void TapItem(std::string_view idOrKey) { this->TapAt(PointOn(Item(idOrKey))); }
    void DoubleTapItem(std::string_view idOrKey) { this->DoubleTapAt(PointOn(Item(idOrKey))); }
    // Taps the part of that name in the item's model, such as its icon.
    void TapItemPart(std::string_view idOrKey, std::string_view name)
    {
        const Object* part = Item(idOrKey).GetObject().FindBelow(name);
        if (!part)
            throw std::runtime_error(fmt::format("{} has no part named {}", idOrKey, name));
        TapObject(*part);
    }
    void TapObject(const Object& object) { this->TapAt(PointOn(object, object.Position())); }

    // Drags the selected item so that its main tile comes to that cell, and holds it there.
    void HoldCurrentOver(Int2 cell)
    {
        // By a cell behind it, which its tall tap box covers whatever stands in front.
        const Int2 grip(0, 3);
        const Vec2 from = OnScreen(Spawner().CurrentTile->Cell() + grip);
        this->PressAt(from);
        this->MoveTo(from + Vec2(1, 0));
        for (int step = 1; step <= 15; ++step)
            this->MoveTo(Lerp(from, OnScreen(cell + grip), step / 15.f));
        this->Step(5);
    }
    void DragCurrentTo(Int2 cell)
    {
        HoldCurrentOver(cell);
        this->Release();
        this->Wait(0.3);
    }
};

using IslandPlaythrough = IslandSteps<Playthrough>;
} // namespace tov
