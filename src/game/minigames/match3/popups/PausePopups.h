#pragma once

#include "game/minigames/match3/popups/Popup.h"

namespace tov::match3
{
// The pause menu. Sound and music are set in the arena's own settings.
class InGameSettingsPopup : public Popup
{
public:
    static constexpr const char* Path = "Popups/InGameSettingsPopup";
    static void Build(Object& object);

    bool PausesGame() const override { return true; }

private:
    void OnOpen() override;
    void OnClose() override;
};

// Asks before the level is given up.
class ExitGamePopup : public Popup
{
public:
    static constexpr const char* Path = "Popups/ExitGamePopup";
    static void Build(Object& object);

    bool PausesGame() const override { return true; }
};
} // namespace tov::match3
