#pragma once

#include "game/services/Singleton.h"

namespace tov
{
class Button;
class Label;
class TextField;

// The record editor's sign-in screen. Only an account that an operator has made an editor gets past it.
class DatabaseEditor_Auth : public Singleton<DatabaseEditor_Auth>
{
public:
    Task<> ClicOnSignIn();
    void ShowFeedback(const char* id, bool closable);
    void HideFeedback();
    Object& SignInHolder() const { return *_signInHolder; }

    Ref<Object> _signInHolder;
    Ref<Button> _signInButton;
    Ref<TextField> _signInEmailField;
    Ref<TextField> _signInPasswordField;
    Ref<Object> _feedbackPanel;
    Ref<Label> _feedbackText;
    Ref<Object> _feedbackCloseBtn;

private:
    void OnStart() override { _signInHolder->SetActive(true); }
    void ReportFailure(const std::string& message);
};
} // namespace tov
