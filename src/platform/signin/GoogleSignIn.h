#pragma once

#include "core/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tov::platform
{

class AddressOpener;
class HttpClient;

struct GoogleSettings
{
    std::string issuer = "https://accounts.google.com";
    std::string clientId = {};     // With none, every sign-in fails.
    std::string clientSecret = {}; // Only for issuers that want one from a desktop program.
    float timeoutSeconds = 120;    // A closed browser tab sends nothing, so waiting this long counts as cancelling.
};

// What to ask of the player's account.
struct SignInRequest
{
    std::string clientId = {}; // Empty for that of the settings.
    bool wantsEmail = true;
    bool wantsIdToken = true;
};

enum class SignInStatus
{
    Succeeded,
    Cancelled,
    Failed
};

struct SignInResult
{
    SignInStatus status = SignInStatus::Failed;
    std::string error = {}; // Safe to log.
    std::string displayName = {};
    std::string email = {};
    std::string idToken = {}; // For the backend, which checks its signature.
    // For the backend too, which asks the issuer with it for what the ID token may leave out.
    std::string accessToken = {};
};

// Signing in with OpenID Connect: the system's browser, a redirection to this machine, and a proof key for the code.
// Tokens stay in memory and are never logged.
class GoogleSignIn : public Tracked
{
public:
    GoogleSignIn(GoogleSettings settings, HttpClient& http, AddressOpener& addresses);
    ~GoogleSignIn() override;

    const GoogleSettings& Settings() const { return _settings; }

    // Cancels the attempt under way, if any.
    Task<SignInResult> SignIn(SignInRequest request = {});
    // Succeeds only with the account of this run's last sign-in, while its token is valid.
    Task<SignInResult> SignInSilently();
    bool IsSigningIn() const { return _attempt != nullptr; }
    void Cancel();
    void SignOut() { _session.reset(); }
    // Signs out and revokes the game's access to the account. True when the issuer confirmed it.
    Task<bool> Disconnect();

    void Step(float seconds);

private:
    struct Attempt;

    struct Session
    {
        SignInResult account;
        std::string accessToken;
        std::string revocationEndpoint;
        std::int64_t expiry = 0; // Seconds since the epoch.
    };

    Task<> Run(std::shared_ptr<Attempt> attempt);
    Task<> Discover(std::shared_ptr<Attempt> attempt);
    void OpenConsentPage(Attempt& attempt);
    Task<Session> RedeemCode(std::shared_ptr<Attempt> attempt, std::string code);
    void Finish(SignInResult result);

    GoogleSettings _settings;
    HttpClient& _http;
    AddressOpener& _addresses;
    std::shared_ptr<Attempt> _attempt;
    std::optional<Session> _session;
};

} // namespace tov::platform
