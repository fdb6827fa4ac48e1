#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/kit/Kit.h"

// What the minigames' templates share. See docs/minigames.md.
namespace tov::minigame
{
// The strip at the top of the safe area that belongs to the arena.
inline constexpr float HudHeight = 300;

std::string TemplatePath(std::string_view gameId);
// Makes a game playable. Its logo, backdrop, music and slides are found by its id.
void Register(std::string_view gameId, Template build);
std::vector<std::string> RegisteredIds();

// A screen for a minigame, and the part of it below the HUD.
struct Canvas
{
    kit::Node<tov::Canvas> canvas;
    kit::Box playArea;
};
Canvas AddCanvas(Object& game, std::string name = "Canvas");
// Draws a canvas through the arena's minigame camera.
void UseArenaCamera(tov::Canvas& canvas, float distance = 8);
// Where an object under the minigame camera is on the screen, as the score requests take it.
std::vector<Vec3> ScreenPositionOf(const Object& object);

// For a game whose Solo is won by flags: shows the score against the winning one, in the HUD's strip and only in Solo.
void AddSoloGoal(const Canvas& screen);

// A Solo game's goal, told before its first move: the game waits, paused, until the player says they are ready.
class GoalCard : public Component
{
public:
    // Call it once the game has launched, since the launch resumes the game.
    void Open();
    void Start();

    Ref<Object> _canvas;
    Ref<Label> _points;

private:
    // The settings resume the game as they close, even when they were opened over the card.
    void OnUpdate() override;
};
// Only in Solo: null otherwise. The card shows those texts under its title, and the goal of AddSoloGoal.
Ref<GoalCard> AddGoalCard(Object& game, const std::vector<std::string>& textIds);

// A bar of lives on a pill: a heart at its left beside a track that fills, a divider for each life, and a grey trail
// behind the fill that shows what was just lost.
struct LivesBar
{
    Ref<Image> heart;
    Ref<Image> fill;
    Ref<Image> trail;
    Ref<Object> slots;
    Template divider;
    SpritePtr idleHeart;
    SpritePtr lostHeart;
};
LivesBar AddLivesBar(const kit::Box& pill);
// The same, with its parts handed to the display that runs it; `divider` is that display's template of one divider.
template <class Lives>
void AddLivesBar(const kit::Box& pill, Lives& lives, Template& divider)
{
    const LivesBar bar = AddLivesBar(pill);
    lives._heartImage = bar.heart;
    lives._idleHeartSprite = bar.idleHeart;
    lives._loseLifeHeartSprite = bar.lostHeart;
    lives._lifeFillImage = bar.fill;
    lives._lifeFillGreyImage = bar.trail;
    lives._lifeSlotsHolder = bar.slots;
    divider = bar.divider;
}

// Gives the lose popup the general body, with that text.
void PrepareGeneralFailure(const std::string& textId = "ui_vezivuv_end_popup_failure");
} // namespace tov::minigame
