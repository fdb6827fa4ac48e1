/*
 * Shows the level's number and goals before play, then closes itself and starts the game. Build
 * keeps references to the title label and the goal row, which SetLevel and SetGoals fill in.
 * Opening the popup starts AutoKill, which runs from the wait to the call of StartGame.
 */
#include "game/minigames/match3/popups/LevelGoalsPopup.h"

#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/hud/GoalUiElement.h"
#include "game/services/TranslationManager.h"

namespace tov::match3
{
namespace
{
constexpr double ShownSeconds = 4.2;
constexpr double LeavingSeconds = 0.7;
} // namespace

void LevelGoalsPopup::Build(Object& object)
{
    auto& popup = object.Add<LevelGoalsPopup>();
    const kit::PopupFrame frame = popup.AddFrame({});
    popup._levelText = frame.title;
    frame.Label("Goal", kit::Style::Heading, "dido_dur_aduziv_goal");
    popup._goalGroup = frame.Well("GoalGroup").Height(280).AsRow(20).Aligned(Align::Center);
    frame.Label("Note", kit::Style::Note, "dido_dur_aduziv_tap_to_start");
}

// A score is shown only where the popup would otherwise be empty.
void LevelGoalsPopup::SetGoals(const std::vector<Goal>& goals)
{
    // Sizes go by the count of all goals, a score goal included: three goals get 180 each, four
    // get 150.
    const kit::Box row(*_goalGroup);
    for (const Goal& goal : goals)
        if (!goal.Is<Goal::Score>())
            GoalUiElement::AddTo(row, goal, goals.size() > 3 ? 150 : 180);
        else if (goals.size() == 1)
            row.Amount("ScoreGoal", "ui/star", kit::Style::Huge, 170)->SetText(std::to_string(goal.amount));
}

void LevelGoalsPopup::SetLevel(int level)
{
    _levelText->SetText(Translate("dido_dur_aduziv_level_number", level));
}

Routine LevelGoalsPopup::AutoKill()
{
    const double end = Time::Now() + ShownSeconds;
    // Lets the opening frame pass, so a press made in that frame does not dismiss the popup.
    co_await NextFrame();
    co_await Until([end] { return Time::Now() >= end || Input::Get().PointerPressed(); });
    // The panel shrinks while the popup still counts as open; Close follows 0.7 seconds later.
    ShrinkAway();
    co_await Seconds(LeavingSeconds);
    Close();
    Scene().StartGame();
}
} // namespace tov::match3
