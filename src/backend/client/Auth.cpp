/*
 * Carries out the sign-in actions by sending forms to the server's /auth/ addresses, and keeps the
 * resulting identity in the link's SignInState. The ways to enter an account go through Enter,
 * which stores the identity from the answer and completes the caller's task with its user. IdToken
 * instead renews the identity in place, and SignOut clears it.
 */
#include "backend/client/Auth.h"

#include "backend/client/HttpTask.h"
#include "backend/client/Link.h"

namespace tov::backend
{

namespace
{

HttpRequest AuthRequest(const std::string& action, const Credential& credential)
{
    std::vector<std::pair<std::string, std::string>> form = {
        {"provider", credential.provider}, {"email", credential.email}, {"secret", credential.secret}};
    // The three fields above are sent even when empty. For a sign-out or a refresh, the secret
    // field carries the refresh token, and the provider and email stay blank.
    if (!credential.accessToken.empty())
        form.emplace_back("accessToken", credential.accessToken);
    return {true, "/auth/" + action, EncodeForm(form)};
}

IdentityPtr ReadIdentity(std::string_view answer)
{
    auto identity = std::make_shared<Identity>();
    if (!identity->Accept(answer))
        throw Error(ErrorCode::Invalid, "The server's answer to the sign-in is malformed.");
    return identity;
}

Error NotSignedIn()
{
    return Error(ErrorCode::Unauthenticated, "Nobody is signed in.");
}

} // namespace

Credential Credential::Password(std::string email, std::string password)
{
    return {PasswordProvider, std::move(email), std::move(password)};
}

Credential Credential::Google(std::string idToken, std::string accessToken)
{
    // The ID token travels in the secret field, where a password would be, and the email is left
    // empty.
    return {GoogleProvider, "", std::move(idToken), std::move(accessToken)};
}

std::optional<User> Auth::CurrentUser() const
{
    const IdentityPtr& current = _link->SignIn().Current();
    return current ? std::optional(current->user) : std::nullopt;
}

Task<User> Auth::SignInAnonymously()
{
    return Enter("anonymous", {}, false);
}

Task<User> Auth::SignIn(Credential credential)
{
    return Enter("signIn", credential, false);
}

Task<User> Auth::SignUp(std::string email, std::string password)
{
    return Enter("signUp", Credential::Password(std::move(email), std::move(password)), false);
}

Task<User> Auth::LinkCredential(Credential credential)
{
    return CurrentUser() ? Enter("link", credential, true) : Task<User>::Failed(NotSignedIn());
}

Task<User> Auth::Enter(const std::string& action, const Credential& credential, bool asCurrentUser)
{
    SignInState& state = _link->SignIn();
    // Remembers which identity asked for the link. For the other actions it stays null, and their
    // answer replaces whoever is signed in by then.
    const IdentityPtr issuer = asCurrentUser ? state.Current() : nullptr;
    const auto enter = [&state, issuer](const std::string& answer) {
        const IdentityPtr identity = ReadIdentity(answer);
        // A link that answers after a sign-out does not sign its user in again.
        if (!issuer || issuer == state.Current())
            state.Set(identity);
        // The caller gets the linked user even when the sign-in has changed meanwhile and the
        // identity was not stored.
        return identity->user;
    };
    const TaskSource<User> source;
    _link->Call(AuthRequest(action, credential), issuer, Completing(source, enter));
    return source.GetTask();
}

Task<void> Auth::SendPasswordReset(std::string email)
{
    const TaskSource<void> source;
    // Needs no sign-in: only the email matters, and the secret is empty. The answer's text is
    // ignored.
    _link->Call(AuthRequest("reset", Credential::Password(std::move(email), "")), nullptr,
                Completing(source, [](const std::string&) { return std::monostate(); }));
    return source.GetTask();
}

void Auth::SignOut()
{
    if (const IdentityPtr current = _link->SignIn().Current())
    {
        // Ends the sign-in on the server too, so that its refresh token no longer works anywhere. Offline, it ends only
        // here.
        _link->Fetch(AuthRequest("signOut", {.secret = current->refreshToken}), [](const HttpResponse&) {});
    }
    // Cleared at once, without waiting for the server. The request above is built first because it
    // needs the refresh token.
    _link->SignIn().Set(nullptr);
}

Task<std::string> Auth::IdToken()
{
    const IdentityPtr& current = _link->SignIn().Current();
    if (!current)
        return Task<std::string>::Failed(NotSignedIn());
    const TaskSource<std::string> source;
    // The renewal replaces the refresh token, which the sign-in then keeps.
    _link->Call(AuthRequest("refresh", {.secret = current->refreshToken}), nullptr,
                Completing(source, [&state = _link->SignIn(), current](const std::string& answer) {
                    // Read into a separate identity first, so that a malformed answer throws
                    // before the current one is touched.
                    const IdentityPtr renewed = ReadIdentity(answer);
                    current->Accept(answer);
                    // The callback holds its own pointer to the identity that asked. After a
                    // sign-out or another sign-in the pointers differ, and the renewed identity is
                    // not put back, though the caller still gets the token. Renewing the same
                    // object also keeps the pointer that a pending link compares in Enter.
                    if (current == state.Current())
                        state.Set(current);
                    return *renewed->idToken;
                }));
    return source.GetTask();
}

} // namespace tov::backend
