#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

// Components for an end-of-match sequence, which a scene drives by its own bindings and animations.
namespace tov
{
class Animator;
class Collider;
class Label;

// The score, time and high score of a finished match.
class MiniGame_CountdownEndedPanel : public Component
{
public:
    static constexpr const char* HIGH_SCORE_TEXT = "p_minigame_endgame_highscore";
    static constexpr const char* TIMER_TEXT = "p_minigame_endgame_timer";

    void Display(bool solo, float score, float timer, float highScore);
    void Hide() { _holder->SetActive(false); }

    Ref<Object> _holder;
    Ref<Object> _multiHolder;
    Ref<Object> _soloHolder;
    Ref<Label> _scoreText;
    Ref<Label> _timerText;
    Ref<Label> _newHighScoreText;
    Ref<Label> _lastHighScoreText;
};

// Shows the parts of a score animation by the flags that the animation sets.
class animManagerEndGame : public Component
{
public:
    bool animateScore = false;
    bool scoreReachedEnd = false;
    bool showHighScore = false;

    Ref<Object> highScore;
    Ref<Object> animatedScoreFill;
    Ref<Object> FillVFX;
    Ref<Object> scoreHighlight;
    Ref<Object> resourcesGroup;
    Ref<Object> VFXImpact;
    Ref<Animator> highScoreAnimator;

private:
    void OnCreate() override;
    void OnUpdate() override;
};

// Shows a flourish for each kind of reward that flies into its object's trigger.
class JuiceReward : public Component
{
public:
    Ref<Object> juiceFlag;
    Ref<Object> juiceSeed;
    Ref<Object> juiceTicket;

private:
    void OnCreate() override;
    void Receive(Collider& reward);
};
} // namespace tov
