#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace tov
{
class Label;

// The big "3, 2, 1, go" before a Multi match and on either side of an energy duel. The end of the match cuts it short.
class Arena_Countdown : public Component
{
public:
    static constexpr const char* GO_TEXT = "p_countdown_01";
    static constexpr const char* BACK_TO_GAME_TEXT = "p_duelcountdown_back_to_game";

    // With `startCountdown`, its end starts the match. It lasts a second longer than its duration.
    void StartCountdown(bool startCountdown, bool backToGame);
    // For a match that starts without a count.
    void MarkDone() { _isCountdownDone = true; }

    int CountDownDuration() const { return _countDownDuration; }
    // Some count has run to its end.
    bool IsCountdownDone() const { return _isCountdownDone; }

    int _countDownDuration = 3;
    Ref<Object> _countDownPanel;
    Ref<Label> _countDownText;

private:
    void OnCreate() override;
    Routine Count(bool backToGame);
    void Announce(std::string text, std::string_view sound);
    void Cancel();

    bool _isCountdownStarted = false;
    bool _isCountdownDone = false;
};
} // namespace tov
