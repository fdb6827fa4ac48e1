/*
 * Scenery rows are kept endless by moving a few pieces around instead of spawning new ones. Each
 * piece checks on update whether it has dropped out of view behind the camera and then asks its
 * pool to recycle it, while the pool slides the whole row along with the camera for parallax. The
 * selector swaps a sprite for the one of the level's theme once the levels are loaded.
 */
#include "game/minigames/vaz_urudeda/scenery/MiniGames_VazUrudedaBackgroundPool.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

namespace tov::flyer
{
namespace
{
// A rim can throw the bee back, and the camera with it, so a piece stays until it is this far out of view.
constexpr float RecoilMargin = 3;
} // namespace

void MiniGames_VazUrudedaBackgroundPool::ResetPool()
{
    poolCounter = 0;
    transforms.assign(GetObject().Children().begin(), GetObject().Children().end());
    // A row that is shown again has been recycled out of its children's order.
    std::ranges::stable_sort(transforms, {}, [](const Ref<Object>& piece) { return piece->Position().x; });
}

void MiniGames_VazUrudedaBackgroundPool::ResetWidth()
{
    for (const Ref<Object>& object : transforms)
        if (const auto* piece = object->Get<RepeatingPiece>())
            width = std::max(width, piece->WorldBounds().Size().x);
}

void MiniGames_VazUrudedaBackgroundPool::Recycle(Object& piece)
{
    // The sorted list is used as a ring and never reordered. With 4 pieces and poolCounter at 5,
    // piece 1 is the hindmost and piece 0 is the last one ahead.
    const size_t count = transforms.size();
    const auto hindmost = static_cast<size_t>(poolCounter) % count;
    if (transforms[hindmost].Get() != &piece)
        return;

    // ResetWidth has to have run by now, as width starts at 0 and the pieces would pile up.
    const float lastX = transforms[(hindmost + count - 1) % count]->Position().x;
    piece.MoveBy({lastX + random::Range(minOffset, maxOffset) + width - piece.Position().x, 0, 0});
    ++poolCounter;
}

void MiniGames_VazUrudedaBackgroundPool::OnLateUpdate()
{
    // With a parallax of 0.82 and the camera at 10, the row stands at 8.2 and has slid back only
    // 1.8 in view.
    Vec3 place = GetObject().LocalPosition();
    place.x = gameManager->cameraContainer->Position().x * parallax;
    GetObject().SetLocalPosition(place);
}

void RepeatingPiece::OnEnable()
{
    pool = GetObject().Parent()->Require<MiniGames_VazUrudedaBackgroundPool>();
    initialPosition = GetObject().Position();
}

void RepeatingPiece::OnUpdate()
{
    // Pieces ahead of the camera are out of view too, so only those behind its centre may be
    // recycled.
    if (!pool->gameManager->InGame() || GetObject().Position().x >= gameCamera->GetObject().Position().x)
        return;
    Bounds bounds = WorldBounds();
    bounds.max.x += RecoilMargin;
    if (!gameCamera->Sees(bounds))
        pool->Recycle(GetObject());
}

Bounds MiniGames_VazUrudedaRepeatingVFX::WorldBounds() const
{
    // The emitter's area stands in for the particles themselves, which may drift beyond it.
    return Bounds::Around(GetObject().Position(), GetObject().Require<ParticleEmitter>()._settings.area);
}

void MiniGames_VazUrudedaBackgroundSelector::OnEnable()
{
    ListenWhileEnabled(gameManager->levelsLoadedEvent, &MiniGames_VazUrudedaBackgroundSelector::Initialize);
}

void MiniGames_VazUrudedaBackgroundSelector::Initialize()
{
    if (!gameManager->HasLevel())
        return;
    // A theme past the end of the list clears the sprite.
    const auto theme = static_cast<size_t>(gameManager->Level().background);
    spriteRenderer->_sprite = theme < backgrounds.size() ? backgrounds[theme] : nullptr;
}

void MiniGames_VazUrudedaVolcanoSmoke::OnStart()
{
    tween::Fade(GetObject().Require<SpriteRenderer>(), lowestOpacity, period).Forever(Loop::BackAndForth);
}
} // namespace tov::flyer
