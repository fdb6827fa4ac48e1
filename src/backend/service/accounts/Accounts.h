#pragma once

#include "backend/service/Chance.h"
#include "backend/service/accounts/Account.h"
#include "backend/service/accounts/Exchange.h"
#include "backend/service/accounts/GoogleVerifier.h"
#include "backend/service/accounts/Throttle.h"

namespace tov::backend
{

// Signing up, signing in, linking, renewing tokens and resetting passwords.
class Accounts
{
public:
    Accounts(const ServiceOptions& options, bool threaded, Scheduler& scheduler, const Tokens& tokens, Chance& chance,
             std::function<std::string()> resetFormUrl);

    // Both answer through `respond`, or throw Error at once.
    void Serve(std::string_view action, const Form& form, const HttpRequest& request, const Responder& respond);
    void ServeResetForm(bool posted, const Form& form, const Responder& respond);

    void Sweep(Transaction& world);
    // Waits for the slow steps that are under way.
    void Stop();

private:
    void SignInAnonymously(const Exchange& exchange);
    // Renews with a refresh token, which is then replaced by a new one.
    void Refresh(const Exchange& exchange, const std::string& refreshToken);
    // Ends the sign-in of that refresh token, with all the tokens that replaced one another in it.
    void SignOut(const Exchange& exchange, const std::string& refreshToken);
    void SignInWithPassword(const Exchange& exchange, const std::string& email, const std::string& password);
    // With a token, these two link the credential to that token's account.
    void AddPassword(const Exchange& exchange, const std::string& email, const std::string& password,
                     const std::optional<std::string>& token);
    // `accessToken`, when given, lets the issuer tell what the ID token leaves out.
    void UseGoogle(const Exchange& exchange, const std::string& googleToken, const std::string& accessToken,
                   const std::optional<std::string>& token);

    void SendResetLink(const Exchange& exchange, const std::string& email);
    void ResetPassword(const Exchange& exchange, const std::string& resetToken, const std::string& password);

    static void CheckEmail(std::string_view email);
    static void CheckPassword(std::string_view password);
    Account NewAccount(Transaction& world, const Exchange& exchange);
    // Throws Error when the account is gone, or its password was reset since the token was issued.
    Account OwnerOf(Transaction& world, std::string_view token, TokenUse use) const;
    void SignIn(Transaction& world, const Exchange& exchange, Account account) const;
    // Keeps a new refresh token with the account, forgets those that no longer work or are too many, and answers with
    // both tokens. A sign-in's refresh tokens, each replacing the one before, are one family, named by its first; empty
    // starts a new one.
    void Renew(Transaction& world, const Exchange& exchange, Account account, const std::string& family) const;
    static std::string FamilyOf(const Account& account, const std::string& id);
    bool IsStillGood(const Account& account, const std::string& id, int64_t now) const;

    const ServiceOptions& _options;
    Scheduler& _scheduler;
    const Tokens& _tokens;
    Chance& _chance;
    const std::function<std::string()> _resetFormUrl;
    GoogleVerifier _google;
    Throttle _signIns{"signIns", 5};
    Throttle _resetMails{"resetMails", 2};
    RateLimit _signUps;
    RateLimit _signUpsToday;
    const std::string _decoyHash;
    // Apart, so that a slow mail server or issuer holds up no password.
    Workers _hashing;
    Workers _network;
};

} // namespace tov::backend
