/*
 * Runs the account panel from its first display to the moment the player goes on into the game.
 * Button and field events, wired in Subscribe, either move between pages or start a backend task
 * for sign-in, sign-up or password recovery. OpenPage and ClosePage keep _actualPageType in step
 * with the visible page, and going back starts from it. _cguAccepted decides whether the main
 * page's buttons react, while _regexOk and _confirmationOk carry the result of the sign-up check
 * between handlers. Backend tasks are awaited with Settled, so a failure arrives as a value and
 * ends in ShowRefusal. The widgets must be assigned before Subscribe or InitializeUI runs, because
 * both dereference them at once.
 */
#include "game/app/account/Auth_Manager.h"

#include "backend/client/Error.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/TextField.h"
#include "game/Game.h"
#include "game/app/BuildSettings.h"
#include "game/app/ads/AttributionManager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/text/Pages.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/Audio_Manager.h"
#include "game/services/TranslationManager.h"
#include "game/tutorial/Tutorial_Manager.h"

namespace tov
{
namespace
{
using namespace AttributionEvents;
namespace parameters = AnalyticsParameters;

// Needs a text::Length of at least 6 and one letter from a-z or A-Z. "abc123" passes, "123456"
// fails for want of a letter and "abc12" for its length. An accented letter does not count as the
// letter.
bool CheckPasswordRegex(const std::string& password)
{
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return text::Length(password) >= 6 && std::ranges::any_of(password, isLetter);
}

void SetPulsing(const Button& button, bool pulsing)
{
    // The button must carry a PulseAnimationUI; the two submit buttons get theirs when the pages
    // are built.
    auto& pulse = button.GetObject().Require<PulseAnimationUI>();
    pulsing ? pulse.DoPulse() : pulse.StopPulse();
}

// What the backend turned down as asked: a wrong password or address, a taken address.
bool IsRefused(const std::exception_ptr& failure)
{
    // Rethrowing is how the type behind an exception_ptr is reached. The pointer must not be null,
    // which std::rethrow_exception does not allow.
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const backend::Error& error)
    {
        const auto code = static_cast<int>(error.Code());
        // A code of 401 is a refusal and 500 is not, so LogRefusal reports the latter as an error.
        return code >= 400 && code < 500;
    }
    catch (...)
    {
        return false;
    }
}

// A player's slip is said to them on the page; the terminal shows it as a warning at most.
void LogRefusal(const char* operation, const std::exception_ptr& failure)
{
    // Cancellation is tested first, so it is logged as information whatever else the failure may
    // match.
    if (IsCancellation(failure))
        log::Info("{} was canceled.", operation);
    else if (IsRefused(failure))
        log::Warning("{} was refused: {}", operation, Describe(failure));
    else
        log::Error("{} encountered an error: {}", operation, Describe(failure));
}
} // namespace

void Auth_Manager::Subscribe()
{
    _backButton->Clicked.Add(*this, &Auth_Manager::PreviousPage);
    _openMailPannelButton->Clicked.Add(*this, [this] { OpenPage(PageType::SignUpWithMail); });
    _newGameButton->Clicked.Add(*this, &Auth_Manager::CreateAnonymousPlayerAndInitialize);
    _cguToggleButton->Clicked.Add(*this, &Auth_Manager::ToggleCGU);
    _OpenCGULinkButton->Clicked.Add(*this, &Auth_Manager::OpenCGULinkButton);
    _openSignUpButton->Clicked.Add(*this, &Auth_Manager::OpenSignUp);
    _openSignInButton->Clicked.Add(*this, &Auth_Manager::OpenSignIn);
    _signInFromSignUpButton->Clicked.Add(*this, &Auth_Manager::OpenSignIn);
    // The chosen index goes straight to the translation manager, so the list's order has to agree
    // with the number that GetIntFromCurrentLanguage returns in InitializeUI.
    _languageDropdown->Changed.Add(*TranslationManager::Instance(), &TranslationManager::ChangeTranslation);
    _signUpButton->Clicked.Add(*this, &Auth_Manager::ClicOnSignUp);
    _signInButton->Clicked.Add(*this, &Auth_Manager::ClicOnSignIn);
    _forgotPasswordButton->Clicked.Add(*this, &Auth_Manager::ClicOnPasswordRecovery);
    _feedbackPanel->Clicked.Add(*this, &Auth_Manager::HideFeedback);

    // The action is copied into the handler because it is called long after this lambda's
    // parameter is gone. The field is held by reference, and the handler sits on that same field's
    // event.
    const auto onEndOfEdit = [this](TextField& field, std::function<void()> action) {
        field.FocusChanged.Add(*this, [&field, action](bool focused) {
            // A field also loses the focus when its page closes, which is no moment for feedback.
            if (!focused && field.GetObject().IsActiveInTree())
                action();
        });
    };
    for (const auto& field : {_signInEmailField, _signInPasswordField})
        onEndOfEdit(*field, [this] { CheckSignIn(); });
    // Sign-up fields are checked at every change, since the submit button's state depends on them;
    // messages about the passwords wait until the field is left.
    for (const auto& field : {_signUpEmailField, _signUpPasswordField, _signUpConfirmPasswordField})
        field->Changed.Add(*this, &Auth_Manager::CheckCreateAnAccount);
    // Reads the flag that CheckCreateAnAccount set at the last change, rather than checking the
    // password again.
    onEndOfEdit(*_signUpPasswordField, [this] {
        if (!_regexOk)
            ShowFeedback(feedback::PasswordTooWeak);
    });
    onEndOfEdit(*_signUpConfirmPasswordField, [this] {
        if (!_confirmationOk)
            ShowFeedback(feedback::PasswordMismatch);
    });
    // Submitting the last field takes the same path as pressing the page's button.
    _signInPasswordField->Submitted.Add(*_signInButton, &Button::Click);
    _signUpConfirmPasswordField->Submitted.Add(*_signUpButton, &Button::Click);
}

Page* Auth_Manager::GetPage(PageType type) const
{
    // PageType::None finds nothing as long as no page is registered under it, and callers rely on
    // that null to do nothing.
    const auto page = std::ranges::find_if(_pages, [&](const Ref<Page>& other) { return other->PageType == type; });
    return page != _pages.end() ? page->Get() : nullptr;
}

void Auth_Manager::OpenPage(PageType type)
{
    // Looked up before anything is closed, so a type without a page leaves the current one open.
    const Page* page = GetPage(type);
    if (!page)
        return;
    // Has to come before the lines below: ClosePage resets _actualPageType to None and hides the
    // back button.
    ClosePage(_actualPageType);
    _actualPageType = type;
    page->GetObject().SetActive(true);
    // The sign-in page has the main page behind it and shows the button; the main page has None
    // and hides it.
    _backButton->GetObject().SetActive(page->PreviousPage != PageType::None);
}

void Auth_Manager::ClosePage(PageType type)
{
    const Page* page = GetPage(type);
    if (!page)
        return;
    page->GetObject().SetActive(false);
    // Reset whichever page was asked for, so closing a page other than the open one also loses
    // track of the open one.
    _actualPageType = PageType::None;
    _backButton->GetObject().SetActive(false);
}

void Auth_Manager::PreviousPage()
{
    // From SignUpWithMail this leads to SignUp and then to MainPage, where None as the previous
    // page makes OpenPage return without a change.
    if (const Page* page = GetPage(_actualPageType))
        OpenPage(page->PreviousPage);
}

void Auth_Manager::CloseAllPage()
{
    for (const Ref<Page>& page : _pages)
        ClosePage(page->PageType);
    _authPannel->SetActive(false);
}

// Rebuilds the panel's state from the stored preferences each time it is shown, so leftovers of an
// earlier visit do not matter. The callers that want another page open it afterwards.
void Auth_Manager::InitializeUI()
{
    _authPannel->SetActive(true);
    // The start scene is silent until the panel shows; over the island the tune that plays goes on.
    Audio_Manager::Instance()->PlayFromIslandLibrary(true);
    _signInEmailField->SetText(platform::Prefs().GetText(LastEmailKey));
    // Without Notify::No, showing the current language would count as a choice and call
    // ChangeTranslation.
    _languageDropdown->SetValue(TranslationManager::Instance()->GetIntFromCurrentLanguage(), Notify::No);

    // Any stored value other than 1 counts as consent not given.
    _cguAccepted = platform::Prefs().GetInt(ConsentKey) == 1;
    _wasCGUDisplayed = !_cguAccepted;
    _cguCheckBoxCross->SetActive(_cguAccepted);
    _cguContainer->SetActive(!_cguAccepted);
    // Finishes a fade that ToggleCGU may have left running, which would otherwise go on changing
    // the opacity set on the next line.
    tween::Complete(*_buttonsCanvasGroup);
    _buttonsCanvasGroup->_opacity = _cguAccepted ? 1 : 0;
    // Opacity alone would leave invisible buttons that still take taps, so input is switched along
    // with it.
    _buttonsCanvasGroup->_interactable = _buttonsCanvasGroup->_blocksRays = _cguAccepted;
    // With consent on record the player lands on sign-in; otherwise on the main page, which holds
    // the consent controls.
    OpenPage(_cguAccepted ? PageType::SignIn : PageType::MainPage);

    if (_wasCGUDisplayed)
    {
        LogAnalytics("TutorialStarted", {{parameters::Type, "00_CGU"}});
        LogAnalytics("TutorialNextStep", {{parameters::Type, "00_CGU"}, {parameters::Step, "1"}});
        TrackEvents({ui_account_cgu_opened});
        LogAnalytics("UIAccountCGUOpened");
    }
    // Stays disabled until CheckCreateAnAccount has seen a valid, confirmed password.
    _signUpButton->SetInteractable(false);
    AppManager::Instance()->HideLoading();
}

void Auth_Manager::ReopenOnSignIn()
{
    InitializeUI();
    OpenSignIn();
}

void Auth_Manager::OpenSignUpAndAuthPanel()
{
    App_Broadcast::Broadcast(BroadcastType::onSignInOpened);
    InitializeUI();
    _signInFromSignUpButton->GetObject().SetActive(false);
    // Does nothing while consent is missing, which leaves the main page open with its consent
    // controls.
    OpenSignUp();
}

void Auth_Manager::CloseAuthPanelIfSignUp()
{
    // Closes the whole panel from the sign-up choice only; on any other page it acts as the back
    // button.
    if (_actualPageType != PageType::SignUp)
        return PreviousPage();
    // Hides just the panel. The page stays active and _actualPageType stays SignUp, until the next
    // InitializeUI opens a page and thereby closes this one.
    _authPannel->SetActive(false);
    RestartConnexionFlow();
}

void Auth_Manager::RestartConnexionFlow()
{
    if (!Tutorial_Manager::IsFlowRunning())
        return;
    const Ref<Tutorial_Tracker> tracker = Tutorial_Manager::Instance()->Data->GetStartedFlow(false);
    // Only a tutorial flow whose Access is "connexion" depends on this panel being completed;
    // other flows run on untouched.
    if (tracker->Flow->Access != "connexion")
        return;
    log::Info("TutorialEnded");
    // Logged before the restart, under the index of the flow being given up: an index of "03"
    // gives "03_connexion_abort".
    LogAnalytics("TutorialEnded", {{parameters::Type, tracker->Flow->AnalyticsIndex + "_connexion_abort"}});
    tracker->Restart();
}

// Takes a text id, not the text itself. With closable false a tap does nothing and the spinner
// replaces the hint, so the code that shows such a message must later replace or hide it.
void Auth_Manager::ShowFeedback(const char* id, bool closable)
{
    _feedbackPanel->SetInteractable(closable);
    KeepTranslated(*_feedbackText, id);
    _feedbackPanel->GetObject().SetActive(true);
}

void Auth_Manager::HideFeedback()
{
    _feedbackPanel->GetObject().SetActive(false);
    _feedbackText->SetText("-");
}

void Auth_Manager::ToggleCGU()
{
    // Held in memory here; OpenSignUp writes the consent to the preferences.
    _cguAccepted = !_cguAccepted;
    // Locked for the length of the fade, so that a second tap cannot start an opposite fade over
    // the first.
    _cguToggleButton->SetInteractable(false);
    _cguCheckBoxCross->SetActive(_cguAccepted);
    tween::Fade(*_buttonsCanvasGroup, _cguAccepted ? 1 : 0, 0.3f).OnComplete(*this, [this] {
        _cguToggleButton->SetInteractable(true);
        _buttonsCanvasGroup->_interactable = _buttonsCanvasGroup->_blocksRays = _cguAccepted;
    });
}

void Auth_Manager::OpenCGULinkButton()
{
    for (const char* page : {TermsPage, PrivacyPage})
        OpenAddress(page);
}

void Auth_Manager::OpenSignUp()
{
    if (!_cguAccepted)
        return;
    // Stored once the player goes on with the consent given, so the next InitializeUI starts on
    // the sign-in page.
    platform::Prefs().SetInt(ConsentKey, 1);
    OpenPage(PageType::SignUp);
    TrackEvents({ui_account_sign_up_opened});
    LogAnalytics("UIAccountSignUpOpened");
}

void Auth_Manager::OpenSignIn()
{
    OpenPage(PageType::SignIn);
    TrackEvents({ui_account_sign_in_opened});
    LogAnalytics("UIAccountSignInOpened");
}

void Auth_Manager::CheckSignIn()
{
    // The address is trimmed but the password is not, as a space may be part of it. An address of
    // blanks alone therefore counts as empty.
    SetPulsing(*_signInButton, !text::Trim(_signInEmailField->Text()).empty() && !_signInPasswordField->Text().empty());
}

Task<> Auth_Manager::ClicOnSignIn()
{
    LogFirstStartStep("00c_RecupProgress");
    SetPulsing(*_signInButton, false);
    const std::string email = text::Trim(_signInEmailField->Text());
    const std::string password = _signInPasswordField->Text();
    // Stored before the attempt, so the address is filled in next time even when this sign-in
    // fails.
    if (!email.empty())
        platform::Prefs().SetText(LastEmailKey, email);
    if (email.empty() || password.empty())
    {
        log::Info("{} vide", email.empty() ? "Email" : "Password");
        ShowFeedback(email.empty() ? feedback::EmailEmpty : feedback::PasswordEmpty);
        co_return;
    }

    ShowFeedback(feedback::Pending);
    // Blocks a second request while this one is under way. Settled hands a failure back as a
    // value, so the line after the await enables the button again in both cases.
    _signInButton->SetInteractable(false);
    const auto user = co_await Backend().GetAuth().SignIn(backend::Credential::Password(email, password)).Settled();
    _signInButton->SetInteractable(true);
    if (!user)
    {
        LogRefusal("E-mail sign-in", user.failure);
        ShowRefusal(user.failure, *_signInEmailField, {_signInEmailField, _signInPasswordField});
        co_return;
    }
    GoOnIntoGame(*user);
    LogAnalytics("AccountSignIn", {{parameters::Type, "account"}, {parameters::Mode, "manual"}});
    TrackEvents({account_sign_in, account_sign_in_mode_manual, account_sign_in_type_account});
}

void Auth_Manager::ShowRefusal(const std::exception_ptr& failure, TextField& email,
                               std::initializer_list<Ref<TextField>> fields)
{
    // Recognised by its exact text, so Describe must return the message unchanged for the player
    // to be told about the address.
    const bool isBadEmail = Describe(failure) == backend::BadEmailMessage;
    // The address stays as typed, so that a slip in it can be mended; the passwords are typed anew.
    if (!isBadEmail && !IsCancellation(failure))
    {
        for (const Ref<TextField>& field : fields)
        {
            // Compares identity, not content: with both sign-in fields passed, the address is kept
            // and the password emptied. Notify::No keeps the change handlers, such as
            // CheckCreateAnAccount, from running over the emptied fields.
            if (field.Get() != &email)
                field->SetText("", Notify::No);
        }
    }
    ShowFeedback(isBadEmail ? feedback::BadEmail : feedback::TryAgain);
}

void Auth_Manager::CheckCreateAnAccount()
{
    const std::string& password = _signUpPasswordField->Text();
    // Two empty fields are equal but do not count as confirmed. Both flags are set before the
    // address check, so the handlers that run when a field is left see current values even if this
    // method returns early.
    _confirmationOk = !password.empty() && password == _signUpConfirmPasswordField->Text();
    _regexOk = CheckPasswordRegex(password);
    if (text::Trim(_signUpEmailField->Text()).empty())
        return ShowFeedback(feedback::EmailEmpty);
    _signUpButton->SetInteractable(_confirmationOk && _regexOk);
    SetPulsing(*_signUpButton, _confirmationOk && _regexOk);
}

Task<> Auth_Manager::ClicOnSignUp()
{
    LogFirstStartStep("00c_RecupProgress");
    _signUpButton->SetInteractable(false);
    SetPulsing(*_signUpButton, false);
    ShowFeedback(feedback::Pending);
    const std::string email = text::Trim(_signUpEmailField->Text());
    const std::string password = _signUpPasswordField->Text();
    // The password is copied first, then cleared. Since Notify::No skips CheckCreateAnAccount, the
    // flags it would have updated are reset by hand.
    _signUpPasswordField->SetText("", Notify::No);
    _regexOk = _confirmationOk = false;

    // Taken before the request to tell afterwards whether an account was really connected. After a
    // refusal the same user is still there, with the same address, and nothing is broadcast.
    const auto userBefore = GetCurrentUser();
    // An anonymous player already has a backend user, so the credential goes to that one instead
    // of creating another.
    if (IsUserAnonymous())
        co_await AnonymousSignUp(backend::Credential::Password(email, password));
    else
        co_await CreateAccount(email, password);

    const auto user = GetCurrentUser();
    if (user && !user->anonymous && (!userBefore || userBefore->email != user->email))
        App_Broadcast::Broadcast(BroadcastType::onAccountConnected);
    log::Info("{}", email);
}

// Takes its strings by value so that they live in the coroutine and are still valid after the
// await.
Task<> Auth_Manager::CreateAccount(std::string email, std::string password)
{
    const auto user = co_await Backend().GetAuth().SignUp(email, password).Settled();
    if (!user)
    {
        LogRefusal("E-mail sign-up", user.failure);
        ShowRefusal(user.failure, *_signUpEmailField,
                    {_signUpEmailField, _signUpPasswordField, _signUpConfirmPasswordField});
        co_return;
    }
    // Unlike in ClicOnSignIn, the address is stored only once the backend has accepted it.
    platform::Prefs().SetText(LastEmailKey, email);
    GoOnIntoGame(*user);
    log::Info("User signed up successfully: {} ({})", user->name, user->id);
    LogAnalytics("AccountSignUp", {{parameters::Type, "account"}, {parameters::From, "new"}});
}

Task<> Auth_Manager::ClicOnPasswordRecovery()
{
    const std::string email = text::Trim(_signInEmailField->Text());
    if (email.empty())
    {
        log::Info("Email vide");
        ShowFeedback(feedback::EmailEmpty);
        co_return;
    }
    const Outcome<> sent = co_await Backend().GetAuth().SendPasswordReset(email).Settled();
    if (!sent)
    {
        log::Info("Password reset {}", sent.IsCancelled() ? "was canceled." : "encountered an error!!.");
        // No fields are passed because there is no password to clear here; only the message is
        // shown.
        ShowRefusal(sent.failure, *_signInEmailField, {});
        co_return;
    }
    log::Info("Password reset successful!");
    // Clears the field only. The address stored under LastEmailKey remains, and InitializeUI fills
    // it in again.
    _signInEmailField->SetText("");
    ShowFeedback(feedback::ResetSent);
}
} // namespace tov
