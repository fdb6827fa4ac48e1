#pragma once

#include "engine/render/Material.h"
#include "game/island/build/tile/DynTile_Manager.h"

namespace tov
{
class MeshRenderer;

// Colours a tile's ground: by its biotope, or to show that it is being moved or cannot stay.
class DynTile_Materials : public TilePart
{
public:
    DynTile_Materials(DynTile_Manager& tile, Object& ground) : TilePart(tile), _ground(ground) {}

    void Initialize();
    // These four reach the sub-tiles too.
    void SetNormalMaterial();
    void SetAlertMaterial();
    void SetActiveMaterial();
    // Chooses by the tile's state.
    void SetMaterial();
    void DirectSetMaterial(const MaterialPtr& material);

    // Makes a piece of ground follow the tile's colours from now on.
    void AddRenderer(MeshRenderer& renderer);
    bool IsAlert() const;

private:
    void SetOnAllTiles(const MaterialPtr& material);

    Ref<Object> _ground;
    std::vector<Ref<MeshRenderer>> _renderers;
    MaterialPtr _normalMat;
    MaterialPtr _currentMat;
};
} // namespace tov
