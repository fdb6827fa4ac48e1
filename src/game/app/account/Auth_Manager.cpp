/*
 * Takes an account from launch into the game and out again. Initialize leads to CheckUser, which
 * resumes a session, replaces a lost anonymous account or opens the panel; resumed and new
 * anonymous players then enter through GoOnIntoGame. The session belongs to the backend's auth
 * client, while CloudDatabase::SignedInUser is a copy from which the account type is read.
 * Switching accounts, going to the start by signing out and rereading the world all raise
 * OnInstantBeforeSignOut, clear the static variables and then load the start scene, in that order.
 */
#include "game/app/account/Auth_Manager.h"

#include "game/Game.h"
#include "game/app/account/GoogleAccountSignIn.h"
#include "game/app/ads/AttributionManager.h"
#include "game/app/prompts/PopUpYesNoManager.h"
#include "game/app/settings/SettingsManager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/App_Loading.h"
#include "game/kit/Kit.h"
#include "game/player/PlayerManager.h"
#include "game/services/Analytics.h"
#include "game/services/Audio_Manager.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"

#include "backend/client/Error.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/TextField.h"

namespace tov
{
namespace
{
using namespace AttributionEvents;
namespace parameters = AnalyticsParameters;

// Searches the text rather than comparing it, since an account can have several providers:
// "google, password" gives the Google token, and "password" alone gives the last one.
const char* TokenForProvider(const std::string& userType, const char* google, const char* apple, const char* other)
{
    return text::Contains(userType, "google") ? google : text::Contains(userType, "apple") ? apple : other;
}

void CloseSettings()
{
    if (const Ref<SettingsManager> settings = SettingsManager::Instance())
        settings->CloseSettingPannel();
}
} // namespace

Task<> Auth_Manager::Initialize(bool shouldInitializeWithSubscribe)
{
    if (shouldInitializeWithSubscribe)
        Subscribe();
    // Shows the language already in use; Notify::No keeps this from counting as a choice by the
    // player.
    _languageDropdown->SetValue(TranslationManager::Instance()->GetIntFromCurrentLanguage(), Notify::No);
    co_await CheckUser();
}

Task<> Auth_Manager::CheckUser()
{
    const Snapshot deviceRecord = co_await CloudDatabase::GetValueAsync(DatabaseNode::UDID, "/");
    // Must be set before ResumeSession, which reads the account type from this copy.
    CloudDatabase::SignedInUser = GetCurrentUser();
    log::Info("User Is {}", GetCurrentUser() ? "Not Null" : "Null");
    if (const auto user = GetCurrentUser())
        ResumeSession(*user);
    else if (deviceRecord.Exists())
        co_await ReplaceLostAnonymous(deviceRecord.GetValue()["uid"].AsText());
    else
        InitializeUI();
}

void Auth_Manager::ResumeSession(const backend::User& user)
{
    const std::string type = GetStringFromUserType();
    TrackEvents({account_sign_in, account_sign_in_mode_auto,
                 TokenForProvider(type, account_sign_in_from_google, account_sign_in_from_apple,
                                  account_sign_in_from_account)});
    LogAnalytics("AccountSignIn", {{parameters::Type, type}, {parameters::Mode, "auto"}});
    GoOnIntoGame(user);
}

// Runs when the device record names an account but nobody is signed in. The new account comes
// first, because its token is what the deletion of the old one is called with; if it cannot be
// made, the old one is left alone and the panel opens. A failed deletion does not keep the player
// out.
Task<> Auth_Manager::ReplaceLostAnonymous(std::string oldUid)
{
    ToggleCGU();
    const auto user = co_await CreateAnonymousPlayer();
    if (!user)
    {
        InitializeUI();
        ShowFeedback(feedback::TryAgain);
        co_return;
    }
    LogAnalytics("AccountSignIn", {{parameters::Type, "anonymous"}, {parameters::Mode, "auto"}});
    const std::string token = co_await Backend().GetAuth().IdToken();
    if (!oldUid.empty() && co_await DeleteUser(oldUid, token))
        log::Info("Delete old anonymous success");
    GoOnIntoGame(*user);
}

// Settled turns a failure into a value, so callers get an empty optional instead of an exception.
Task<std::optional<backend::User>> Auth_Manager::CreateAnonymousPlayer()
{
    const auto user = co_await Backend().GetAuth().SignInAnonymously().Settled();
    if (user.IsCancelled())
        log::Error("Anonymous sign-in was canceled.");
    else if (!user)
        log::Error("Anonymous sign-in encountered an error: {}", user.Error());
    else
        log::Info("User signed in successfully: {} ({})", user->name, user->id);
    co_return user.value;
}

Task<> Auth_Manager::CreateAnonymousPlayerAndInitialize()
{
    if (!_cguAccepted)
        co_return;
    platform::Prefs().SetInt(ConsentKey, 1);
    // Disabled while the sign-in is under way, so that a second press cannot ask for a second
    // account; only a failure enables it again.
    _newGameButton->SetInteractable(false);
    const auto user = co_await CreateAnonymousPlayer();
    if (!user)
    {
        _newGameButton->SetInteractable(true);
        ShowFeedback(feedback::TryAgain);
        co_return;
    }
    LogAnalytics("AccountSignUp", {{parameters::Type, "anonymous"}, {parameters::From, "new"}});
    LogFirstStartStep("00b_NewGame");
    TrackEvents({account_sign_up, account_sign_up_type_anonymous, account_sign_up_from_new});
    GoOnIntoGame(*user);
}

void Auth_Manager::LogFirstStartStep(const char* type) const
{
    if (!_wasCGUDisplayed)
        return;
    LogAnalytics("TutorialStarted", {{parameters::Type, type}});
    LogAnalytics("TutorialNextStep", {{parameters::Step, "1"}, {parameters::Type, type}});
    LogAnalytics("TutorialEnded", {{parameters::Type, type}});
}

void Auth_Manager::GoOnIntoGame(const backend::User& user)
{
    const Ref<AppManager> app = AppManager::Instance();
    app->Loading()->ShowLoadingWithText("p_loading_01_authSuccess");
    HideFeedback();
    CloseAllPage();
    // On a root that is not initialized yet, the user is handed over and loading starts here.
    // Otherwise the root is replaced, and SignedInUser is left for the next CheckUser to set from
    // the auth client.
    if (!app->InitDone())
    {
        CloudDatabase::SignedInUser = user;
        app->Initialize();
        return;
    }
    // Another account's profile is loaded, so a new root starts over with this one.
    OnInstantBeforeSignOut.Raise();
    AppManager::CleanAllStaticVariable();
    ReturnToStart();
}

Task<> Auth_Manager::AnonymousSignUp(backend::Credential credential)
{
    ShowFeedback(feedback::Pending, false);
    const auto user = co_await Backend().GetAuth().LinkCredential(credential).Settled();
    if (!user)
    {
        log::Error("{}", user.IsCancelled() ? "Account link was canceled."
                                            : "Account link encountered an error: " + user.Error());
        OnLinkFailed(user.Error());
        co_return;
    }
    // Updated before the type is read, which would otherwise still be "anonymous" in the events
    // below.
    CloudDatabase::SignedInUser = *user;
    const std::string type = GetStringFromUserType();
    LogAnalytics("AccountSignUp", {{parameters::Type, type}, {parameters::From, "anonymous"}});
    TrackEvents({account_sign_up, account_sign_up_type_anonymous});
    AttributionManager::Instance()->TrackEvent(registration, true);
    TrackEvents({TokenForProvider(type, account_sign_up_from_google, account_sign_up_from_apple,
                                  account_sign_up_from_account)});
    CloseUIAfterSignIn();
}

void Auth_Manager::OnLinkFailed(const std::string& error)
{
    CloseSettings();
    CloseAllPage();
    // The fox that led here waits on the island again rather than on a page that has closed.
    RestartConnexionFlow();
    // Only an e-mail that already has an account leads to the choice between deleting the
    // anonymous account and signing in on the panel. Other failures just show the message.
    if (!text::Contains(error, backend::EmailInUseMessage))
        return ShowFeedback(feedback::LinkFailed);
    HideFeedback();
    PopUpYesNoManager::Instance()->ActivatePopUpWithMessage(Bind<>(*this, &Auth_Manager::DeleteAnonymAndGoToStart),
                                                            Bind<>(*this, &Auth_Manager::ReopenOnSignIn),
                                                            feedback::LinkFailed);
}

void Auth_Manager::CloseUIAfterSignIn()
{
    if (const Ref<SettingsManager> settings = SettingsManager::Instance())
        settings->AdaptButtonToUserAnonymState();
    CloseSettings();
    CloseAllPage();
    HideFeedback();
    platform::Prefs().SetText(LastEmailKey, text::Trim(_signUpEmailField->Text()));
    // The account is no longer a bare anonymous one. If its record stayed and the session were
    // lost, CheckUser would take it for a lost anonymous account and ask for its deletion.
    EraseUdid();
}

Task<> Auth_Manager::DeleteAnonymAndGoToStart()
{
    ShowFeedback(feedback::Pending, false);
    const auto deviceRecord = co_await CloudDatabase::GetValueAsync(DatabaseNode::UDID, "/").Settled();
    const auto token = co_await Backend().GetAuth().IdToken().Settled();
    // Both answers are needed before anything is changed, so a failure here leaves the account,
    // its record and the session as they were.
    if (!deviceRecord || !token)
    {
        ShowFeedback(feedback::TryAgain);
        co_return;
    }
    // The id is taken, like the token above, while the user is still signed in; after SignOut
    // there is no current user to ask, yet the deletion needs both.
    const std::string uid = GetCurrentUser().value().id;
    EraseUdid();
    Backend().GetAuth().SignOut();
    PlayerManager::Instance()->Unsubscribe();
    co_await ReturnToStart(!co_await DeleteDataAndLogin(uid, *token));
}

Task<bool> Auth_Manager::DeleteDataAndLogin(std::string uid, std::string token)
{
    co_return co_await PlayerManager::Instance()->DeletePlayer(uid, token) && co_await DeleteUser(uid, token);
}

Task<bool> Auth_Manager::DeleteUser(std::string uid, std::string token)
{
    log::Info("delete user {} {}", uid, CloudDatabase::EnvironmentDBPath);
    const backend::Response reply =
        co_await Backend().GetFunctions().Call("DeleteUser", {{"uid", uid}, {"token", token}});
    if (reply.Ok())
        log::Info("Response: {}", reply.body);
    else
        log::Error("Error: {}", reply.body);
    co_return reply.Ok();
}

void Auth_Manager::ForgetThisDevice()
{
    platform::Prefs().Remove(LastEmailKey);
    platform::Prefs().Remove(ConsentKey);
}

Task<> Auth_Manager::ReturnToStart(bool hasFailed)
{
    Audio_Manager::Instance()->KillAllSound();
    co_await World::Get().LoadScene(scenes::Start);
    // Looked up after the load, because the message belongs on the new root and not on the one
    // that started this.
    if (hasFailed)
        AppManager::Instance()->AuthManager()->ShowFeedback(feedback::TryAgain);
}

// Unlike SignOut, it leaves the auth session alone, so the next CheckUser finds the same player
// and resumes.
Task<> Auth_Manager::ReadTheWorldAnew()
{
    log::Warning("The world has been restored from an earlier copy, and is read anew");
    OnInstantBeforeSignOut.Raise();
    AppManager::CleanAllStaticVariable();
    co_await ReturnToStart();
}

void Auth_Manager::SignOut()
{
    // Comes first, so that managers can detach their listeners while the account is still signed
    // in.
    OnInstantBeforeSignOut.Raise();
    AppManager::CleanAllStaticVariable();
    if (GetStringFromUserType() == "google")
        _google->SignOutFromGoogle();
    Backend().GetAuth().SignOut();
}

// Not a coroutine itself: the sign-out happens during the call, and the task handed back covers
// only the return to the start scene.
Task<> Auth_Manager::GoToStartAndSignout()
{
    SignOut();
    return ReturnToStart();
}

// Needs a signed-in user, since value() throws without one. CheckUser reads this uid back at a
// later start.
Task<> Auth_Manager::CreateUdid()
{
    co_await CloudDatabase::SetValueAsync(DatabaseNode::UDID, "/uid", GetCurrentUser().value().id);
}

void Auth_Manager::EraseUdid()
{
    CloudDatabase::SetValueAsync(DatabaseNode::UDID, "/uid", nullptr);
}

std::optional<backend::User> Auth_Manager::GetCurrentUser()
{
    return Backend().GetAuth().CurrentUser();
}

// With nobody signed in this is false, whereas GetStringFromUserType answers "anonymous" in that
// case.
bool Auth_Manager::IsUserAnonymous()
{
    const auto user = GetCurrentUser();
    return user && user->anonymous;
}

// Providers "google.com" and "password" give "google, password". The result follows SignedInUser,
// not the auth client, so it is only as current as that copy.
std::string Auth_Manager::GetStringFromUserType()
{
    const std::optional<backend::User>& user = CloudDatabase::SignedInUser;
    return !user || user->anonymous ? "anonymous" : text::Replace(text::Join(user->providers, ", "), ".com", "");
}
} // namespace tov
