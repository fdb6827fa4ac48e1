#pragma once

#include "engine/scene/Component.h"

namespace tov
{
class Label;

// Counts down the time left in the journey, on its popup's labels and on any others, and announces the end.
class VezivuvJourneyTimer : public Component
{
public:
    using Labels = std::vector<Ref<Label>>;

    // The letter names the second number: "02:05h" is days and hours, "05:32m" hours and minutes, then "04:09s".
    static std::string GetFormatedStringFromTimeSpan(std::int64_t milliseconds);
    // Empty without a journey.
    static std::string GetRemainingTimeInJourneyString();

    // Refreshes the popup's display, and yields whether the journey is over. Without a journey it is not.
    bool CheckTimer();
    // The new countdown replaces the one in the slot. Once the journey is over, this empties the labels instead.
    void StartTimer(RoutineHandle& slot, Labels texts);
    void StartCurrentTimer() { StartTimer(_timerLoopRoutine, _timerTexts); }

    // From each countdown that sees the end.
    Event<> OnTimerDone;

    Labels _timerTexts;
    Ref<Object> _timerClassementProgress;
    Ref<Object> _timerClassementDone;

private:
    Routine CountDown(Labels texts);

    RoutineHandle _timerLoopRoutine;
};
} // namespace tov
