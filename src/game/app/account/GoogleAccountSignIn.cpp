/*
 * Carries a Google sign-in from the platform's dialog or silent attempt to the backend, and on
 * into the game through Auth_Manager. The three ways in meet in OnAuthenticationFinished, which
 * passes the tokens on or shows the failure. An anonymous player's account is then linked, and
 * anyone else is signed in.
 */
#include "game/app/account/GoogleAccountSignIn.h"

#include "game/Game.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/data/ClockManager.h"
#include "game/services/Analytics.h"

namespace tov
{
namespace
{
platform::GoogleSignIn& Google()
{
    return platform::Platform::Get().Google();
}
} // namespace

Task<> GoogleAccountSignIn::OnSignIn()
{
    // Cannot be tapped away while Google is being asked; a failure replaces it with another
    // message.
    _auth->ShowFeedback(feedback::GooglePending, false);
    co_await OnAuthenticationFinished(co_await Google().SignIn({.clientId = webClientId}));
}

Task<> GoogleAccountSignIn::OnSignInSilently()
{
    co_await OnAuthenticationFinished(co_await Google().SignInSilently());
}

Task<> GoogleAccountSignIn::OnGamesSignIn()
{
    // Asks for no id token, unlike OnSignIn, but ends in the same handling.
    co_await OnAuthenticationFinished(co_await Google().SignIn({.clientId = webClientId, .wantsIdToken = false}));
}

void GoogleAccountSignIn::SignOutFromGoogle()
{
    Google().SignOut();
}

void GoogleAccountSignIn::OnDisconnect()
{
    Google().Disconnect();
}

Task<> GoogleAccountSignIn::OnAuthenticationFinished(platform::SignInResult result)
{
    if (result.status != platform::SignInStatus::Succeeded)
        _auth->ShowFeedback(feedback::GoogleFailed);
    else
        co_await SignInOnBackend(std::move(result.idToken), std::move(result.accessToken));
}

void GoogleAccountSignIn::SignInWithGoogleOnBackend(std::string idToken)
{
    SignInOnBackend(std::move(idToken));
}

Task<> GoogleAccountSignIn::SignInOnBackend(std::string idToken, std::string accessToken)
{
    const backend::Credential credential = backend::Credential::Google(std::move(idToken), std::move(accessToken));
    if (Auth_Manager::IsUserAnonymous())
        co_await _auth->AnonymousSignUp(credential);
    else
        co_await SignInWithCredential(credential);
}

Task<> GoogleAccountSignIn::SignInWithCredential(backend::Credential credential)
{
    const auto user = co_await Backend().GetAuth().SignIn(credential).Settled();
    if (!user)
    {
        _auth->ShowFeedback(feedback::GoogleRefused);
        co_return;
    }
    // The same backend call serves new and returning players, so the user's newness decides which
    // event is logged.
    if (ServerTimeUtilities::IsNewUser(*user))
        LogAnalytics("AccountSignUp", {{AnalyticsParameters::Type, "google"}, {AnalyticsParameters::From, "new"}});
    else
        LogAnalytics("AccountSignIn", {{AnalyticsParameters::Type, "google"}, {AnalyticsParameters::Mode, "manual"}});
    _auth->GoOnIntoGame(*user);
}

void GoogleAccountSignIn::OnStart()
{
    // Read from the platform's settings, not from webClientId, which may be empty in a working
    // setup.
    const bool isSetUp = !Google().Settings().clientId.empty();
    for (const Ref<Object>& button : _buttons)
        button->SetActive(isSetUp);
}

void Auth_Apple::OnStart()
{
    for (const Ref<Object>& button : _buttons)
        button->SetActive(false);
}
} // namespace tov
