/*
 * Moves a bee along the random heading it gets at its start, until it fades out or is tapped. Only
 * the fade raises OnBeeMalusEnded; a tap goes to the game as a mistake instead.
 */
#include "game/minigames/vuvaz_ediri/MiniGame_BeeAnimal.h"

#include "engine/animation/Tweens.h"
#include "engine/scene/Time.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/MiniGameKit.h"
#include "game/arena/minigame/WordDisplayer.h"
#include "game/minigames/vuvaz_ediri/MiniGame_Bee.h"
#include "game/services/Audio_Manager.h"

namespace tov::bee
{
void MiniGame_BeeAnimal::Initialize(MiniGame_Bee& game, std::optional<Vec3> position)
{
    _loader = game;
    _button->Clicked.Add(*this, &MiniGame_BeeAnimal::DestroyBee);
    SpawnPosition(position);
    Start(WaitForDestroyBee());
    tween::Fade(Group::Of(GetObject()), 1, 0.15f).From(0.f);
    PlaySound("BeesLoop");
}

void MiniGame_BeeAnimal::SpawnPosition(std::optional<Vec3> position)
{
    Object& bee = GetObject();
    // Half the parent's size each way from its centre: in an area of 1000 by 1100, x runs from
    // -500 to 500 and y from -550 to 550.
    const Vec2 reach = Rect::Of(*bee.Parent()).Size() / 2.f;
    if (position)
        bee.SetPosition(*position);
    else
        bee.SetLocalPosition({random::Range(-reach.x, reach.x), random::Range(-reach.y, reach.y), 0});
    bee.SetLocalEuler({0, 0, random::Range(-180, 180)});
}

void MiniGame_BeeAnimal::OnUpdate()
{
    // Up follows the turn given in SpawnPosition, so the bees of one swarm spread out from a
    // shared place.
    GetObject().MoveBy(GetObject().Up() * _moveSpeed * Time::Delta());
}

Routine MiniGame_BeeAnimal::WaitForDestroyBee()
{
    co_await Seconds(3.75);
    co_await tween::Fade(Group::Of(GetObject()), 0, 0.25f);
    _loader->OnBeeMalusEnded.Raise();
    GetObject().Destroy();
}

void MiniGame_BeeAnimal::DestroyBee()
{
    ShowWord(WordType::ADVICE);
    GetObject().Destroy();
    // Unlike a missed cell, which passes 0 points, a bee also passes the failure score.
    if (MiniGame_Bee::MayReportMistake())
        _loader->RequestScore(_loader->_levelFailedScore, minigame::ScreenPositionOf(GetObject()), true);
}
} // namespace tov::bee
