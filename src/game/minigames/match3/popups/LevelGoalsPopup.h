#pragma once

#include "game/minigames/match3/popups/Popup.h"
#include "game/minigames/match3/rules/Goal.h"

namespace tov::match3
{
// Opens every level. It closes after a while or at a touch, and starts the game.
class LevelGoalsPopup : public Popup
{
public:
    static constexpr const char* Path = "Popups/LevelGoalsPopup";
    static void Build(Object& object);

    void SetGoals(const std::vector<Goal>& goals);
    void SetLevel(int level);

private:
    void OnOpen() override { Start(AutoKill()); }
    Routine AutoKill();

    Ref<Object> _goalGroup;
    Ref<Label> _levelText;
};
} // namespace tov::match3
