#pragma once

#include "backend/client/Error.h"
#include "backend/common/User.h"
#include "core/Task.h"

#include <memory>
#include <optional>

namespace tov::backend
{

class Link;

// A proof of who somebody is.
struct Credential
{
    static Credential Password(std::string email, std::string password);
    // `accessToken`, when the issuer gave one, lets the backend ask it for what the ID token leaves out.
    static Credential Google(std::string idToken, std::string accessToken = {});

    std::string provider;
    std::string email;
    std::string secret;
    std::string accessToken = {};
};

// Accounts. A failure, including being offline, fails the task with an Error (see BadEmailMessage, EmailInUseMessage).
class Auth
{
public:
    explicit Auth(std::shared_ptr<Link> link) : _link(std::move(link)) {}

    // Survives a restart. An account that no longer exists is signed out by the time the first operation answers.
    std::optional<User> CurrentUser() const;

    Task<User> SignInAnonymously();
    // A Google credential that is not known yet makes a new account.
    Task<User> SignIn(Credential credential);
    Task<User> SignUp(std::string email, std::string password);
    // Adds the credential to the current user, whose id stays.
    Task<User> LinkCredential(Credential credential);
    // Also succeeds, sending nothing, for an address that has no account.
    Task<void> SendPasswordReset(std::string email);
    // Operations already issued still run as the user who leaves.
    void SignOut();

    // A fresh ID token of the current user. It stays valid until it expires, also after SignOut.
    Task<std::string> IdToken();

private:
    // Makes the user of the answer the current one.
    Task<User> Enter(const std::string& action, const Credential& credential, bool asCurrentUser);

    std::shared_ptr<Link> _link;
};

} // namespace tov::backend
