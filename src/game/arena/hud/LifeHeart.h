#pragma once

#include "core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Routine.h"

namespace tov
{
class Image;

// The heart and the two fills of a lives bar.
struct LifeHeart
{
    Ref<Image> heart;
    SpritePtr idle;
    SpritePtr hurt;
    Ref<Image> fill;
    // Trails behind the fill, to show what was lost.
    Ref<Image> trail;
};

// The heart beats twice as the bar drops to its new share: the fill follows the first beat, the trail the second.
// Runs on the game's clock, or on real time to go on while the game is paused.
Routine BeatLifeHeart(LifeHeart bar, float share, bool realTime = false);
} // namespace tov
