#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace tov
{
class Animator;
class Image;
class Label;
class Slider;

// Base of the short timed games that interrupt a minigame, with a countdown and a percentage gauge.
class SpecialFeatureMiniGame : public Component
{
public:
    // An index into jaugeColor.
    enum class Game
    {
        DIDO_DUR_ADUZIV,
        VUVAZ_EDIRI,
        VIZER_AZI_VIZOR,
        RIVI_VER_ORIV
    };

    void Init(Game game);
    virtual void EndGame();
    void SetGameInactive() { isInactive = true; }
    void SetGameActive() { isInactive = false; }
    void EndsFTUE();

    // From OnGameInit until OnGameEnded.
    bool IsRunning() const { return isAlreadyRunning; }

    // A run is prepared, starts, and is over.
    Event<> OnGameInit;
    Event<> OnGameStarted;
    Event<> OnGameEnded;

    bool isInactive = true;
    bool isFTUE = true;
    // The countdown stops once the counter has reached this.
    int winCondition = 0;
    float winConditionCounter = 0;
    float timeBeforeAutoExit = 30;
    Ref<Slider> jauge;
    Ref<Image> fill;
    Ref<Label> percent;
    // Its parent is shown and hidden with it.
    Ref<Label> countdown;
    std::vector<Color> jaugeColor;
    Ref<Animator> FTUEAnim;

protected:
    virtual void ResetGame();
    // One frame of the countdown.
    virtual void Countdown();
    float UpdatePercent() const;
    void UpdateJauge();

    float currentTime = 0;
    float currentPercent = 0;
    // The countdown is running.
    bool count = false;
    bool isAlreadyRunning = false;

private:
    void ShowGauges(bool isShown);
};
} // namespace tov
