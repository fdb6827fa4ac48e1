/*
 * Builds the pause menu and the question that follows when the player wants to leave. Giving up
 * takes two steps: the menu closes and opens the question, and the question closes and opens the
 * lose popup. Both pause the game while they are open.
 */
#include "game/minigames/match3/popups/PausePopups.h"

#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/hud/GameUi.h"

namespace tov::match3
{
void InGameSettingsPopup::Build(Object& object)
{
    auto& popup = object.Add<InGameSettingsPopup>();
    const kit::PopupFrame frame = popup.AddFrame("dido_dur_aduziv_pause", kit::Tone::Blue);
    frame.Picture("Logo", "logos/dido_dur_aduziv").Height(300);
    popup.OnClick(frame.Button("Resume", "dido_dur_aduziv_resume"), [&popup] { popup.Close(); });
    popup.OnClick(frame.Button("Exit", "dido_dur_aduziv_give_up", kit::Tone::Red), [&popup] {
        // The menu leaves the list before the question opens, so resuming from there returns to
        // the game and not to the menu. Scene() can still be used, as the object is destroyed half
        // a second after Close.
        popup.Close();
        popup.Scene().OpenPopup<ExitGamePopup>();
    });
}

void InGameSettingsPopup::OnOpen()
{
    Scene().gameUi->LiftPauseButton(true);
}

// Runs from Close, so the button is lowered on resuming and on moving to the question alike.
void InGameSettingsPopup::OnClose()
{
    Scene().gameUi->LiftPauseButton(false);
}

void ExitGamePopup::Build(Object& object)
{
    auto& popup = object.Add<ExitGamePopup>();
    const kit::PopupFrame frame = popup.AddFrame("dido_dur_aduziv_exit_title", kit::Tone::Red);
    frame.Label("Text", kit::Style::Body, "dido_dur_aduziv_exit_question");
    popup.OnClick(frame.Button("Resume", "dido_dur_aduziv_resume"), [&popup] { popup.Close(); });
    popup.OnClick(frame.Button("Exit", "dido_dur_aduziv_give_up", kit::Tone::Red), [&popup] {
        popup.Close();
        popup.Scene().OpenLosePopup();
    });
    popup.OnClick(kit::AddCloseButton(frame), [&popup] { popup.Close(); });
}
} // namespace tov::match3
