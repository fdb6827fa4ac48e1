/*
 * Chooses which ground pieces and beach rocks a tile shows from the eight cells around it.
 * ConfigureTile reads the neighbours from a registry, then switches the inland base, the four
 * corners and the four rocks; pieces are made on first use and afterwards only hidden or reshaped.
 * A change to one tile affects its neighbours' shapes, so the methods for surroundings run
 * ConfigureTile again on each tile nearby.
 */
#include "game/island/build/tile/DynTile_Morpher.h"

#include "engine/animation/Tweens.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/model/Models.h"
#include "game/island/build/BuildMode_TileSpawner.h"
#include "game/island/build/tile/DynTile.h"

namespace tov
{
namespace
{
// Direction n is entry n - 1.
constexpr std::array<Int2, 8> Directions{{{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}}};
constexpr int ShoreVariants = 5;

MeshPtr GroundMesh(const std::string& name)
{
    const ModelPtr model = Models::Get().Find("island/ground/" + name);
    return model ? model->root.mesh : nullptr;
}

// The faint chequer of a mown lawn.
Color ShadeOf(Int2 cell)
{
    const float shade = (cell.x + cell.y) % 2 == 0 ? 1 : 0.972f;
    return {shade, shade, shade, 1};
}
} // namespace

// With both sides level the corner is full, whatever the diagonal holds. With one side level, the
// diagonal decides between two shapes: a level previous side gives "CR" with the diagonal and "FL"
// without.
std::string_view DynTile_Morpher::CornerShape(bool previousSide, bool diagonal, bool nextSide)
{
    if (previousSide && nextSide)
        return "F";
    if (previousSide)
        return diagonal ? "CR" : "FL";
    if (nextSide)
        return diagonal ? "CL" : "FR";
    return diagonal ? "C" : "";
}

void DynTile_Morpher::ConfigureTile()
{
    ConfigureTile(Spawner().TileDataList);
}

void DynTile_Morpher::ConfigureTile(const TileRegistry& tiles)
{
    std::array<bool, 8> isPresent{};
    std::array<bool, 8> isLevel{};
    for (std::size_t i = 0; i < Directions.size(); ++i)
    {
        const Ref<DynTile_Manager> other = tiles.At(_manager->Cell() + Directions[i]);
        // Rising land matches only other rising land, so tiles coming up together join each other
        // but not the settled coast.
        isPresent[i] = other && other->Morpher()->IsShown() && other->Morpher()->_isRising == _isRising;
        // An exact comparison of floats: neighbours join only when their elevations are equal, and
        // a running animation plays no part, since CurrentElevation already holds its target.
        isLevel[i] = isPresent[i] && other->Elevator()->CurrentElevation == _manager->Elevator()->CurrentElevation;
    }

    const bool isInland = std::ranges::all_of(isLevel, std::identity());
    ShowBase(isInland);
    for (int i = 0; i < 4; ++i)
    {
        // Even indices of Directions are corners and odd ones sides. For i = 0 the diagonal is
        // north-east, the next side is index 1, east, and the previous side wraps from -1 to 7,
        // north.
        const int diagonal = 2 * i;
        const int nextSide = diagonal + 1;
        const std::string_view shape =
            CornerShape(isLevel[Wrap(diagonal - 1, 8)], isLevel[diagonal], isLevel[nextSide]);
        ShowCorner(i, isInland ? std::nullopt : std::optional(shape));
        // Presence counts here, not level: a neighbour at another height still keeps the sea, and
        // so the rock, away.
        if (isPresent[nextSide] || !IsShown())
            SinkRock(i);
        else
            ShowRock(i);
    }
}

MeshRenderer& DynTile_Morpher::AddGroundPiece(Object& object)
{
    auto& renderer = object.Add<MeshRenderer>();
    _manager->Materials()->AddRenderer(renderer);
    return renderer;
}

void DynTile_Morpher::ShowBase(bool show)
{
    if (show && !_base)
    {
        _base = AddGroundPiece(*_ground);
        _base->_mesh = GroundMesh("base");
    }
    if (!_base)
        return;
    _base->SetEnabled(show);
    // Set on each call, because the tile may have moved to a cell of the other shade.
    _base->_color = ShadeOf(_manager->Cell());
}

void DynTile_Morpher::ShowCorner(int index, std::optional<std::string_view> shape)
{
    Corner& corner = _corners[index];
    if (shape && !corner.renderer)
        corner.renderer = AddGroundPiece(_ground->AddChild("Corner").SetLocalEuler({0, 90 * index, 0}));
    if (!corner.renderer)
        return;
    corner.renderer->SetEnabled(shape.has_value());
    corner.renderer->_color = ShadeOf(_manager->Cell());
    // A new corner's shape is already the empty string, which is also a valid shape, so the test
    // for a missing mesh is what loads that shape the first time.
    if (shape && (*shape != corner.shape || !corner.renderer->_mesh))
    {
        // Only a view is kept, so the text must outlive the corner; the literals from CornerShape
        // do.
        corner.shape = *shape;
        corner.renderer->_mesh = GroundMesh(fmt::format("corner{}", *shape));
    }
}

void DynTile_Morpher::ShowRock(int side)
{
    Rock& rock = _rocks[side];
    if (!rock.object)
    {
        // By the cell, so that the coast is varied, yet the same at every load.
        const Int2 cell = _manager->Cell();
        // Cell (2, 1) and side 3 give 6 + 7 + 3 = 16, which wraps to shore1. The choice is made
        // once, and a tile that moves keeps its rocks.
        const std::string model =
            fmt::format("island/ground/shore{}", Wrap(cell.x * 3 + cell.y * 7 + side, ShoreVariants));
        // The parent is the tile's own object, not Elevation, so raising the land leaves the rock
        // at its height.
        rock.object = LoadModel(GetObject(), model).SetLocalEuler({0, 90 * side, 0});
    }
    // Otherwise a sinking still under way would go on pulling the rock down and then switch it
    // off.
    rock.sinking.Kill();
    rock.object->SetLocalPosition({}).SetActive(true);
}

void DynTile_Morpher::SinkRock(int side)
{
    // A rock already sinking is left alone, so repeated calls of ConfigureTile do not restart its
    // five seconds.
    Rock& rock = _rocks[side];
    if (!rock.object || !rock.object->IsActive() || rock.sinking.IsActive())
        return;
    rock.sinking =
        tween::MoveLocal(*rock.object, Axis::Y, -5, 5).OnComplete([object = rock.object] { object->SetActive(false); });
}

void DynTile_Morpher::ProceedWithProximity()
{
    for (const Ref<DynTile_Manager>& tile : Spawner().GetAdjacents(_manager->Cell()))
        tile->Morpher()->ConfigureTile();
}

void DynTile_Morpher::ReshapeSurroundings()
{
    for (const Ref<DynTile_Manager>& tile : _manager->AllTiles())
        tile->Morpher()->ProceedWithProximity();
}

void DynTile_Morpher::BaseShape()
{
    // Cells outside the item look empty in this temporary registry. The main tile of a level 2 x 2
    // item gets "F", "FL", "" and "FR" for its corners from the north-east clockwise.
    TileRegistry alone;
    const std::vector<Ref<DynTile_Manager>> tiles = _manager->AllTiles();
    for (const Ref<DynTile_Manager>& tile : tiles)
        alone.Add(*tile);
    for (const Ref<DynTile_Manager>& tile : tiles)
        tile->Morpher()->ConfigureTile(alone);
}

void DynTile_Morpher::SetRising(bool isRising)
{
    _isRising = isRising;
    Spawner().TileDataList.MarkChanged();
    // On arrival the neighbours must be shaped again, since they passed over this tile while it
    // was rising.
    if (!isRising)
        ProceedWithProximity();
}

bool DynTile_Morpher::IsShown() const
{
    return _manager->Elevator()->ElevationController()->IsActive();
}

std::vector<std::string> DynTile_Morpher::ShownShapes() const
{
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < _corners.size(); ++i)
        if (_corners[i].renderer && _corners[i].renderer->IsEnabled())
            ids.push_back(fmt::format("C{}{}", 2 * i + 1, _corners[i].shape));
    return ids;
}

bool DynTile_Morpher::ShowsRock(int direction) const
{
    // Takes the number of a side: 2, 4, 6 and 8 give entries 0 to 3. A rock that has begun to sink
    // is still active, so its height is tested too.
    const Ref<Object>& rock = _rocks.at(direction / 2 - 1).object;
    return rock && rock->IsActive() && rock->LocalPosition().y == 0;
}
} // namespace tov
