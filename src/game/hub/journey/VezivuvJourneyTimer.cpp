/*
 * Counts a journey down once a second and writes the time left into its labels. StartTimer
 * replaces the countdown in the given slot, and CheckTimer switches between the running and the
 * ended display. OnTimerDone is raised when a countdown runs out, not when a journey is found to
 * be over already.
 */
#include "game/hub/journey/VezivuvJourneyTimer.h"

#include "engine/ui/Label.h"
#include "game/hub/journey/VezivuvJourneyManager.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
void SetTexts(const VezivuvJourneyTimer::Labels& labels, const std::string& text)
{
    for (const Ref<Label>& label : labels)
        label->SetText(text);
}
} // namespace

// Shows the two largest units, with the letter of the smaller: 26 hours give "01:02h", 3725
// seconds "01:02m" and 65 seconds "01:05s".
std::string VezivuvJourneyTimer::GetFormatedStringFromTimeSpan(std::int64_t milliseconds)
{
    const std::int64_t seconds = milliseconds / 1000;
    const std::int64_t minutes = seconds / 60;
    const std::int64_t hours = minutes / 60;
    if (hours >= 24)
        return fmt::format("{:02}:{:02}h", hours / 24, hours % 24);
    if (hours >= 1)
        return fmt::format("{:02}:{:02}m", hours, minutes % 60);
    return fmt::format("{:02}:{:02}s", minutes, seconds % 60);
}

std::string VezivuvJourneyTimer::GetRemainingTimeInJourneyString()
{
    const auto journey = CurrentJourney();
    return journey ? GetFormatedStringFromTimeSpan(journey->MillisecondsLeft()) : "";
}

bool VezivuvJourneyTimer::CheckTimer()
{
    const auto journey = CurrentJourney();
    const bool isOver = journey && journey->JourneyIsOver();
    SetTexts(_timerTexts, isOver ? Translate("p_gamemap_timer_ended") : GetRemainingTimeInJourneyString());
    _timerClassementProgress->SetActive(!isOver);
    _timerClassementDone->SetActive(isOver);
    return isOver;
}

void VezivuvJourneyTimer::StartTimer(RoutineHandle& slot, Labels texts)
{
    // A journey already over starts no countdown, and the extra labels are cleared.
    if (CheckTimer())
        return SetTexts(texts, "");
    // Two countdowns in one slot would both raise OnTimerDone.
    slot.Stop();
    slot = Start(CountDown(std::move(texts)));
}

Routine VezivuvJourneyTimer::CountDown(Labels texts)
{
    while (CurrentJourney() && CurrentJourney()->MillisecondsLeft() >= 0)
    {
        SetTexts(texts, GetRemainingTimeInJourneyString());
        co_await Seconds(1);
    }
    // The loop also ends when the journey is gone, and that is not a journey running out.
    if (CurrentJourney())
        OnTimerDone.Raise();
    // Switches the display to the ended state without waiting for the popup to be shown again.
    CheckTimer();
}
} // namespace tov
