#pragma once

#include "core/PerRun.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace tov
{
class Animator;

// Base of the minigames: it starts and stops with the match, reports to it, and owns the pause. A game that overrides a
// step calls the base's too, but one with its own OnUpdate may leave the base's out, and its bot then never gets
// stronger. See docs/minigames.md.
class MiniGame : public Component
{
public:
    static bool GameInPause() { return _gameInPause; }
    // Each raises its event first, so listeners still see the previous state.
    static void PauseGame();
    static void ResumeGame();

    // Costs lives in Solo and Challenge.
    void InteractionFailed(float lifeToLose);
    virtual void EndGameWithSuccess();
    virtual void EndGameWithFailure();

    // The size of the bot's next step, and the wait before it.
    float GetAIScore() const;
    float GetAIScoreDelay() const;

    // Strictly between -3 and 3.
    void SetMusicPitch(float pitchValue);
    void ResetMusicPitch() { SetMusicPitch(1); }
    float ActualMusicPitch() const { return _actualMusicPitch; }

    // The bot's steps and waits, from the game's entry in the minigames' tuning; an error line when it has none.
    void TuneBot(std::string_view gameId);

    float StartingLife() const { return _startingLife; }
    // False for a game that reports no points in this mode and ends its match by a level won or lost, so that the
    // match's score of 0 says nothing.
    virtual bool CountsPoints() const { return true; }
    float MultiScoreDifferenceMultiplicator() const { return _multiScoreDifferenceMultiplicator; }

    static inline Event<> GamePaused;
    static inline Event<> GameResumed;
    // Flies that many particles from screen positions to the duel bar: a gain when positive, a loss when negative.
    static inline Event<const std::vector<Vec3>&, int> OnParticleRequest;
    Event<int> ComboCountUpdate;

    // Must be above zero, or the match ignores every score.
    int _maxScore = 0;
    int _simpleActionScore = 1;
    int _levelSucceedScore = 10;
    int _levelFailedScore = -5;
    float _startingLife = 3;
    float _failedActionLifeLoseAmount = 1;
    // A lead of 500 points times this ends a Multi match.
    float _multiScoreDifferenceMultiplicator = 1;

    float _minimumAIScoreValue = 10;
    float _maximumAIScoreValue = 50;
    float _minimumAIScoreDelay = 0.5f;
    float _maximumAIScoreDelay = 2;
    // What the bot's steps and waits are multiplied by, and how often.
    float _AIScoreValueMultiplicator = 1.1f;
    float _AIDelayValueMultiplicator = 0.9f;
    float _delayBetweenAIMultiplicatorUpdate = 5;

    float _actualMusicPitch = 1;
    Ref<Object> _backButton;
    Ref<Animator> _skillsAnim;

protected:
    void OnEnable() override { Subscriptions(); }
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { Unsubscriptions(); }

    virtual void Subscriptions();
    virtual void Unsubscriptions();
    virtual void LaunchGame();
    virtual void StopGame();
    // Zero or less also costs a life. The match may end, and StopGame run, before this returns.
    virtual void RequestScoreUpdate(int points);
    virtual void RequestScoreUpdate(int points, const std::vector<Vec3>& positions);
    virtual void StageCompleted();
    virtual void OnMalusLaunched(int slot);
    virtual void ShowSkillBar();
    virtual void ShowBackButton();

    int _comboCounter = 0;
    int _currentStage = 0;

private:
    Routine StrengthenBot();

    static inline PerRun<bool> _gameInPause;
    bool _AIValueUpdatedRoutineRunning = false;
};

// For a minigame whose bot also wins a rare burst of points: derive from this as well.
class BotBursts
{
public:
    // Zero gives no burst.
    virtual float GetAIScoreBurstDelay() const = 0;
    virtual float AIBurstScoreValue() const = 0;

protected:
    ~BotBursts() = default;
};
} // namespace tov
