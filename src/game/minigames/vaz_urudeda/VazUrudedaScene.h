#pragma once

#include "game/kit/Kit.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

// The builders of the flying game's template, and the measures that they share. Lengths are units of the world.
namespace tov::flyer
{
// From the middle of the view to the floor, and to the ceiling.
inline constexpr float WallDistance = 4.9f;

// What is drawn over what. The bee flies between the two halves of a hoop.
namespace order
{
enum : int
{
    Sky = -20,
    Clouds,
    Far,
    Smoke,
    Middle,
    Near,
    Weather,
    Sign = 0,
    HoopBack,
    Trail,
    Wings,
    Bee,
    Face,
    HoopFront,
    Ornament,
    Walls,
    Effects,
    Words
};
}

// The template of a match: the game, and the loader that ties it to the arena.
void BuildVazUrudeda(Object& object);
// The game alone.
MiniGames_VazUrudedaManager& AddGame(Object& object);
void AddBee(MiniGames_VazUrudedaManager& game);
void AddScenery(MiniGames_VazUrudedaManager& game);
void AddHud(MiniGames_VazUrudedaManager& game);

// A sprite of content/sprites/vaz_urudeda.
SpritePtr Art(std::string_view name);
// On a new child.
SpriteRenderer& AddSprite(Object& parent, std::string name, SpritePtr sprite, int drawOrder, Vec2 place = {});

inline constexpr Vec2 ObjectiveCardSize{270, 320};

struct ObjectiveCard
{
    kit::Box card;
    Ref<Label> number;
};

ObjectiveCard AddObjectiveCard(kit::Box row, std::string name, std::string_view icon, std::string textId);
} // namespace tov::flyer
