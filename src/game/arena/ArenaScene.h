#pragma once

#include "game/kit/Kit.h"

namespace tov
{
class Arena_CharacterBox;
class Arena_Customizer;
class Arena_FX;
class Arena_Manager;
class Arena_MatchMaker;
class Arena_Progression;
class Arena_UIManager;

// The arena's managers, while the builders of its screens hand them their widgets.
struct ArenaScene
{
    // The orders of the arena's canvases, from back to front.
    enum Order : int
    {
        Warning = kit::order::Hud - 20,
        Duel = kit::order::Hud - 10,
        TopBar = kit::order::Hud,
        Effects = kit::order::Hud + 20,
        Lobby = kit::order::Hud + 30,
    };

    explicit ArenaScene(Object& scene);

    Object& root;
    Arena_Manager& manager;
    Arena_Progression& progression;
    Arena_MatchMaker& matchMaker;
    Arena_Customizer& customizer;
    Arena_FX& effects;
    Arena_UIManager& ui;
    Arena_CharacterBox& player;
    Arena_CharacterBox& opponent;
};

// The cameras, the backdrop and the place of the minigame.
void AddArenaStage(ArenaScene& scene);
void AddTopBar(ArenaScene& scene);
// The countdown, the warning flash, the pointing hand and the particles.
void AddArenaEffects(ArenaScene& scene);
void AddEnergyDuel(ArenaScene& scene);
void AddMatchmakingScreen(ArenaScene& scene);

// A contestant's live picture on a coloured tile. Yields the picture.
kit::Node<Image> AddPortrait(kit::Box frame, const Arena_CharacterBox& contestant, float radius);
// Marks the local player's frame, since two new players bear the same name and may look alike.
kit::Node<Label> AddYouTag(kit::Box frame, Vec2 size);
// A label for a name, which is never read as markup.
kit::Node<Label> AddNameLabel(kit::Box parent, kit::Style style);
} // namespace tov
