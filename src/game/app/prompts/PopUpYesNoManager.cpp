/*
 * Shows one question with two answer buttons and runs the callbacks given for the answer chosen.
 * Activation sets the text, adds the callbacks to two events and shows the panel. A click raises
 * its own event, then clears both and hides the panel, so callbacks last for one answer only.
 * AddYesNoPopup builds the dialog and fills the fields that the methods rely on.
 */
#include "game/app/prompts/PopUpYesNoManager.h"

#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/kit/Kit.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void PopUpYesNoManager::OnCreate()
{
    // The first popup stays the shared one; a later one destroys its own object at once.
    if (Instance())
        GetObject().DestroyNow();
    else
        BecomeInstance();
}

void PopUpYesNoManager::ActivatePopUpWithMessage(std::function<void()> yes, std::function<void()> no,
                                                 const std::string& idTxt, const std::string& messageToDisplay)
{
    _messageText->SetText(idTxt.empty() ? messageToDisplay : Translate(idTxt));
    // A null callback is not added, and that answer then adds nothing to the closing of the popup.
    if (yes)
        _onYesButtonClickEvent.Add(*this, std::move(yes));
    if (no)
        _onNoButtonClickEvent.Add(*this, std::move(no));
    _popUpYesNoPanel->SetActive(true);
}

void PopUpYesNoManager::YesClick()
{
    _onYesButtonClickEvent.Raise();
    DesactivatePopUp();
}

void PopUpYesNoManager::NoClick()
{
    _onNoButtonClickEvent.Raise();
    DesactivatePopUp();
}

void PopUpYesNoManager::DesactivatePopUp()
{
    _onYesButtonClickEvent.Clear();
    _onNoButtonClickEvent.Clear();
    _popUpYesNoPanel->SetActive(false);
}

void AddYesNoPopup(Object& root)
{
    auto& popup = root.AddChild("YesNo").Add<PopUpYesNoManager>();
    const auto dialog = kit::Dialog(popup.GetObject(), "Canvas", "p_question_title", {.order = kit::order::Question});
    popup._popUpYesNoPanel = dialog.canvas;
    popup._messageText = dialog.Label("Message", kit::Style::Body);
    const kit::Box answers = dialog.Row("Answers");
    answers.Button("No", "p_no", kit::Tone::Red).Flexible().OnClick(popup, &PopUpYesNoManager::NoClick);
    answers.Button("Yes", "p_yes").Flexible().OnClick(popup, &PopUpYesNoManager::YesClick);
}
} // namespace tov
