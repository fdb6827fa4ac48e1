#pragma once

#include "game/minigames/match3/popups/Popup.h"

namespace tov::match3
{
// The notice that stays up while a dead board gets new candies.
class RegenLevelPopup : public Popup
{
public:
    static constexpr const char* Path = "Popups/RegenLevelPopup";
    static void Build(Object& object);

private:
    void OnOpen() override;
    void ShowNextDot();

    Ref<Label> _text;
    int _dotCount = 0;
};
} // namespace tov::match3
