/*
 * Gives the account playthroughs their common steps through the settings, the sign-up form and the
 * feedback panel. Each step acts by tap and typing and waits where the screen needs time, so steps
 * can be chained; they share one email and password.
 */
#pragma once

#include "game/services/TranslationManager.h"
#include "play/Playthrough.h"

namespace tov
{
// Steps that the account playthroughs share.
class Accounts : public Playthrough
{
protected:
    static constexpr const char* Email = "robin@example.invalid";
    static constexpr const char* Password = "acorn-42";

    void OpenSettings()
    {
        Tap("SettingsButton");
        Wait(0.6);
    }
    void ExpectFeedback(const std::string& id)
    {
        // Compares with the translated text, so it works in either language and does not accept an
        // earlier feedback that is still showing.
        WaitUntil([&] { return IsShown("Feedback/Text") && TextOf("Feedback/Text") == Translate(id); }, id + " shows");
    }
    void DismissFeedback(const std::string& id)
    {
        ExpectFeedback(id);
        Tap("AccountFeedback/Feedback");
    }
    void SubmitSignUpForm()
    {
        Tap("SignUp/Mail");
        TypeInto("SignUpWithMail/Email", Email);
        TypeInto("SignUpWithMail/Password", Password);
        TypeInto("SignUpWithMail/Confirmation", Password);
        Tap("SignUpWithMail/Submit");
    }
    void SignUpFromSettings()
    {
        OpenSettings();
        Tap("Settings/SignInBlock/SignIn");
        SubmitSignUpForm();
        // The panel goes once the sign-up is through, so callers continue with an account.
        WaitUntilGone("AuthPanel");
        Wait(0.5);
    }
    void SignOutFromSettings()
    {
        OpenSettings();
        Tap("Settings/SignOut");
        Tap("SignOutQuestion/Confirm");
        WaitFor("AuthPanel/SignIn");
    }
    Value DeviceRecord() { return Read("UDID/" + platform::Platform::Get().Device().id + "/uid"); }
};
} // namespace tov
