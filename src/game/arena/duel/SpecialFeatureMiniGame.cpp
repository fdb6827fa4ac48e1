/*
 * Runs the course of a timed game. Init claims the run, ResetGame refills the clock and shows the
 * gauges, Countdown wears the clock down a frame at a time, and EndGame hides the gauges and frees
 * the run for the next Init. The events tell listeners of each stage.
 */
#include "game/arena/duel/SpecialFeatureMiniGame.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Slider.h"

namespace tov
{
void SpecialFeatureMiniGame::Init(Game game)
{
    // The flag is set and tested in one step, so a second Init before EndGame changes nothing and
    // raises no event.
    if (std::exchange(isAlreadyRunning, true))
        return;
    winConditionCounter = 0;
    fill->_color = jaugeColor.at(static_cast<size_t>(game));
    OnGameInit.Raise();
}

void SpecialFeatureMiniGame::ResetGame()
{
    isFTUE = true;
    count = true;
    currentTime = timeBeforeAutoExit;
    countdown->SetText(std::to_string(RoundToInt(currentTime)));
    UpdateJauge();
    ShowGauges(true);
    OnGameStarted.Raise();
}

void SpecialFeatureMiniGame::Countdown()
{
    currentTime = std::max(currentTime - std::fmod(Time::Delta(), 60.f), 0.f);
    countdown->SetText(std::to_string(RoundToInt(currentTime)));
    // The clamp above stops the clock at exactly 0, so the equality test is reliable. A
    // winCondition of 0 is met by a counter of 0 in the first frame.
    if (currentTime == 0 || winConditionCounter >= static_cast<float>(winCondition))
        count = false;
}

float SpecialFeatureMiniGame::UpdatePercent() const
{
    // Guards the division; a currentPercent of 5 with a winCondition of 20 gives 0.25.
    return winCondition == 0 ? 0 : currentPercent / static_cast<float>(winCondition);
}

void SpecialFeatureMiniGame::UpdateJauge()
{
    const float share = Clamp01(UpdatePercent());
    jauge->SetValue(share);
    percent->SetText(fmt::format("{}%", RoundToInt(share * 100)));
}

void SpecialFeatureMiniGame::EndGame()
{
    // Listeners still find IsRunning true here, so an Init called from one of them is ignored.
    OnGameEnded.Raise();
    ShowGauges(false);
    isAlreadyRunning = false;
}

void SpecialFeatureMiniGame::EndsFTUE()
{
    isFTUE = false;
    if (FTUEAnim)
        FTUEAnim->SetEnabled(false);
}

void SpecialFeatureMiniGame::ShowGauges(bool isShown)
{
    countdown->GetObject().Parent()->SetActive(isShown);
    jauge->GetObject().SetActive(isShown);
}
} // namespace tov
