/*
 * Shows a spinning picture and a line of text with moving dots for three seconds, then closes
 * itself. It does not touch the board.
 */
#include "game/minigames/match3/popups/RegenLevelPopup.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "game/services/TranslationManager.h"

namespace tov::match3
{
void RegenLevelPopup::Build(Object& object)
{
    auto& popup = object.Add<RegenLevelPopup>();
    const kit::PopupFrame frame = popup.AddFrame("dido_dur_aduziv_no_swap", kit::Tone::Blue);
    const auto picture = frame.Area("Shuffle").Height(200).Icon("Picture", "match3/switch", 200);
    tween::Spin(picture.Root(), {0, 0, -360}, 1.2f).SetEase(Ease::InOutSine).Forever();
    popup._text = frame.Label("Text", kit::Style::Heading);
}

void RegenLevelPopup::OnOpen()
{
    // The timer first fires after 0.4 seconds, so the text is set here for the moment of opening.
    ShowNextDot();
    Every(0.4f, 0.4f, &RegenLevelPopup::ShowNextDot);
    After(3, [this] { Close(); });
}

void RegenLevelPopup::ShowNextDot()
{
    // Runs 1, 2, 3 and back to 1, as 3 % 3 + 1 is 1.
    _dotCount = _dotCount % 3 + 1;
    _text->SetText(Translate("dido_dur_aduziv_regen_level") + std::string(_dotCount, '.'));
}
} // namespace tov::match3
