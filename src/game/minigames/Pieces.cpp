/*
 * Small helpers that animate pieces and gather their sprites. TogglePop reads the direction from
 * the piece's present scale, so it needs no flag of its own.
 */
#include "game/minigames/Pieces.h"

#include "engine/animation/Tweens.h"
#include "game/kit/Kit.h"

namespace tov::minigame
{
TweenSequence ScaleTwice(Object& object, float first, float firstSeconds, float second, float secondSeconds)
{
    return tween::Sequence(object)
        .Then(tween::Scale(object, first, firstSeconds))
        .Then(tween::Scale(object, second, secondSeconds));
}

Tween TogglePop(Object& piece)
{
    // The exact comparisons single out a piece at rest; one at 0.6, say, passes both and vanishes
    // below.
    if (piece.Scale().x == 0)
        return ScaleTwice(piece, 1.2f, 0.2f, 1, 0.08f);
    if (piece.Scale().x == 1)
        return ScaleTwice(piece, 1.2f, 0.08f, 0, 0.2f);
    // A tween of no length, unlike a plain SetScale, still gives the caller a Tween to hold.
    tween::Kill(piece);
    return tween::Scale(piece, 0, 0);
}

std::vector<SpritePtr> Sprites(std::string_view folder, std::initializer_list<std::string_view> names)
{
    std::vector<SpritePtr> sprites;
    for (const std::string_view name : names)
        sprites.push_back(kit::SpriteNamed(fmt::format("{}/{}", folder, name)));
    return sprites;
}
} // namespace tov::minigame
