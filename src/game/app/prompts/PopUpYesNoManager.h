#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class Label;

// The shared yes/no question. An answer runs the callbacks given for it since the last answer, and drops all.
class PopUpYesNoManager : public Current<PopUpYesNoManager>
{
public:
    // Shows the text of the id or, with none, the message.
    void ActivatePopUpWithMessage(std::function<void()> yes, std::function<void()> no, const std::string& idTxt,
                                  const std::string& messageToDisplay = {});
    void YesClick();
    void NoClick();
    void DesactivatePopUp();

    Ref<Object> _popUpYesNoPanel;
    Ref<Label> _messageText;

private:
    void OnCreate() override;

    Event<> _onYesButtonClickEvent;
    Event<> _onNoButtonClickEvent;
};

void AddYesNoPopup(Object& root);
} // namespace tov
