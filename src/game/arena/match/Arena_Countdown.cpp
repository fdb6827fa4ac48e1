/*
 * Counts down in a routine, one announcement a second, and then hides the panel and starts the
 * match if asked to. The end of a game stops that routine, so a count cut short neither becomes
 * done nor starts anything.
 */
#include "game/arena/match/Arena_Countdown.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void Arena_Countdown::OnCreate()
{
    Arena_Progression::OnGameEnded.Add(*this, &Arena_Countdown::Cancel);
}

void Arena_Countdown::StartCountdown(bool startCountdown, bool backToGame)
{
    _isCountdownStarted = startCountdown;
    Start(Count(backToGame));
}

Routine Arena_Countdown::Count(bool backToGame)
{
    _countDownPanel->SetActive(true);
    // A duration of 3 announces 3, 2 and 1, and the closing word holds for a fourth second.
    for (int left = _countDownDuration; left > 0; --left)
    {
        Announce(backToGame ? Translate(BACK_TO_GAME_TEXT, left) : std::to_string(left), "Countdown");
        co_await Seconds(1);
    }
    Announce(Translate(GO_TEXT), "CountdownGo");
    co_await Seconds(1);

    _countDownPanel->SetActive(false);
    // Set before the start event, so that its listeners already find the count done.
    _isCountdownDone = true;
    if (_isCountdownStarted)
        Arena_Progression::Instance()->CallStartGameEvent();
}

void Arena_Countdown::Announce(std::string text, std::string_view sound)
{
    _countDownText->SetText(std::move(text));
    // Each text springs up from 0.4 of its size, which marks the change of number.
    tween::Scale(_countDownText->GetObject(), 1, 0.35f).From(0.4f).SetEase(Ease::OutBack);
    PlaySound(sound);
}

void Arena_Countdown::Cancel()
{
    StopRoutines();
    _countDownPanel->SetActive(false);
}
} // namespace tov
