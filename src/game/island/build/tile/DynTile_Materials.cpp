/*
 * Gives a tile's ground one of a few shared materials, and lifts the ground slightly while that is
 * not its normal one. Initialize takes the normal material from the biotope; the setters then pass
 * a material to the tile and its sub-tiles, and each tile hands it to its registered renderers.
 * Materials are compared by pointer, so the shared instances also tell what a tile shows.
 */
#include "game/island/build/tile/DynTile_Materials.h"

#include "engine/render/MeshRenderer.h"
#include "game/kit/Theme.h"
#include "game/player/PlayerManager.h"

namespace tov
{
namespace
{
// A tile that is not settled overlaps others, and must win against them.
constexpr float UnsettledLift = 0.04f;

MaterialPtr Ground(Color top, Color side)
{
    return MakeMaterial({.paints = {{"grass", top}, {"earth", side}}});
}

const MaterialPtr SelectedMat = Ground(Color::Hex(0xffe56b), palette::Gold);
const MaterialPtr UnavailableMat = Ground(palette::Red, Color::Hex(0xb93a30));
const std::map<std::string, MaterialPtr> BiotopeMats{
    {"ge", Ground(palette::Grass, palette::Earth)},
    {"nc", Ground(Color::Hex(0x62b955), Color::Hex(0x9a6b48))},
    {"es", Ground(palette::Sand, Color::Hex(0xe6c388))},
};
} // namespace

void DynTile_Materials::Initialize()
{
    // Read from the main tile, so that a sub-tile holds the same pointer and the test in
    // DirectSetMaterial agrees across the item. For an unknown biotope _normalMat keeps its former
    // value, null at first.
    const std::string& biotope = _manager->MainTile->CollectableRef->Biotope->ID;
    if (const auto found = BiotopeMats.find(biotope); found != BiotopeMats.end())
        _normalMat = found->second;
    else
        log::Error("There is no ground material for the biotope {}", biotope);
    DirectSetMaterial(_normalMat);
}

void DynTile_Materials::SetNormalMaterial()
{
    SetOnAllTiles(_normalMat);
}

void DynTile_Materials::SetAlertMaterial()
{
    SetOnAllTiles(UnavailableMat);
}

void DynTile_Materials::SetActiveMaterial()
{
    log::Info("Set active mat");
    SetOnAllTiles(SelectedMat);
}

void DynTile_Materials::SetMaterial()
{
    if (_manager->State != DynTile_Manager::StateEnum::placed)
    {
        // While the item is not settled, the colour depends on whether the player has a record of
        // it, not on how many copies remain.
        SetOnAllTiles(PlayerManager::Instance()->FindCollectable(_manager->CollectableId) ? SelectedMat
                                                                                          : UnavailableMat);
        return;
    }
    for (const Ref<DynTile_Manager>& tile : _manager->SubTiles)
        tile->Materials()->DirectSetMaterial(_normalMat);
}

void DynTile_Materials::SetOnAllTiles(const MaterialPtr& material)
{
    for (const Ref<DynTile_Manager>& tile : _manager->AllTiles())
        tile->Materials()->DirectSetMaterial(material);
}

void DynTile_Materials::DirectSetMaterial(const MaterialPtr& material)
{
    _currentMat = material;
    _ground->SetLocalPosition({0, material == _normalMat ? 0 : UnsettledLift, 0});
    for (const Ref<MeshRenderer>& renderer : _renderers)
        renderer->_material = material;
}

void DynTile_Materials::AddRenderer(MeshRenderer& renderer)
{
    // The morpher makes pieces only when needed, possibly during an edit, so a new one takes the
    // current material at once.
    _renderers.emplace_back(renderer);
    renderer._material = _currentMat;
}

bool DynTile_Materials::IsAlert() const
{
    return _currentMat == UnavailableMat;
}
} // namespace tov
