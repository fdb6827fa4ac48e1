/*
 * Runs the editor's sign-in: checks the two fields, asks the backend, and opens the player
 * selection only for an account with the editor flag. The outcome is told through one feedback
 * panel, whose text is replaced at each step. On success the loader is initialized before the
 * sign-in form is hidden.
 */
#include "game/devtools/editor/DatabaseEditor_Auth.h"

#include "engine/scene/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "game/Game.h"
#include "game/app/account/Auth_Manager.h"
#include "game/devtools/editor/DatabaseEditor_Loader.h"
#include "game/kit/Kit.h"
#include "game/services/TranslationManager.h"

namespace tov
{
Task<> DatabaseEditor_Auth::ClicOnSignIn()
{
    const std::string email(text::Trim(_signInEmailField->Text()));
    if (email.empty() || _signInPasswordField->Text().empty())
        co_return ShowFeedback(email.empty() ? feedback::EmailEmpty : feedback::PasswordEmpty, true);

    // The pending message has no close button, and the submit button stays off until the answer,
    // so a second request cannot be started from it meanwhile.
    ShowFeedback(feedback::Pending, false);
    _signInButton->SetInteractable(false);
    const auto credential = backend::Credential::Password(email, _signInPasswordField->Text());
    const auto user = co_await Backend().GetAuth().SignIn(credential).Settled();
    _signInButton->SetInteractable(true);
    // Cancellation is handled before the general failure, and leaves both fields as they were
    // typed.
    if (user.IsCancelled())
    {
        log::Error("The editor's sign-in was canceled.");
        co_return ShowFeedback(feedback::TryAgain, true);
    }
    if (!user)
        co_return ReportFailure(user.Error());

    _signInPasswordField->SetText("");
    if (!user->editor)
    {
        // The credentials were right but the account is no editor, so the session just opened is
        // ended again.
        Backend().GetAuth().SignOut();
        co_return ShowFeedback("p_editor_refused", true);
    }
    DatabaseEditor_Loader::Instance()->Initialize();
    HideFeedback();
    _signInHolder->SetActive(false);
}

// A bad email clears only the email, so the password need not be retyped; other failures clear
// both fields.
void DatabaseEditor_Auth::ReportFailure(const std::string& message)
{
    log::Error("The editor's sign-in failed: {}", message);
    _signInEmailField->SetText("");
    if (message == backend::BadEmailMessage)
        return ShowFeedback(feedback::BadEmail, true);
    _signInPasswordField->SetText("");
    ShowFeedback(feedback::TryAgain, true);
}

void DatabaseEditor_Auth::ShowFeedback(const char* id, bool closable)
{
    _feedbackCloseBtn->SetActive(closable);
    _feedbackPanel->SetActive(true);
    SetTranslatedText(*_feedbackText, id);
}

void DatabaseEditor_Auth::HideFeedback()
{
    _feedbackPanel->SetActive(false);
    _feedbackText->SetText("-");
}
} // namespace tov
