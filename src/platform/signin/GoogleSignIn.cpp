/*
 * Signs in with OpenID Connect's code flow, as coroutines that Step() and the HTTP client move
 * along. SignIn() creates an Attempt and starts Run(), which reads the issuer's discovery
 * document, opens the consent page, waits for the browser to call the loopback listener and trades
 * the code for tokens. `_attempt` is the attempt under way, and Finish() is where it ends. Run()
 * compares its own pointer with `_attempt` after its requests, so an attempt that was cancelled or
 * replaced meanwhile cannot change the session.
 */
#include "platform/signin/GoogleSignIn.h"

#include "core/Clock.h"
#include "core/Text.h"
#include "core/Value.h"
#include "platform/Secrets.h"
#include "platform/web/AddressOpener.h"
#include "platform/web/HttpClient.h"
#include "platform/web/LoopbackServer.h"
#include "platform/web/Query.h"

#include <algorithm>

namespace tov::platform
{
namespace
{

// A proof key's verifier must have 43 to 128 characters; 32 bytes give 64 hexadecimal digits.
constexpr size_t SecretBytes = 32;

// We cannot know the browser's language, so the page speaks both of the game's.
constexpr const char* ReturnPage =
    "<!doctype html><title>Tovaria</title>"
    "<body style='font:bold 22px sans-serif;color:#3b2f2f;background:#fff1d6;text-align:center;padding-top:30vh'>"
    "<h1>Tovaria</h1><p>You can close this tab and go back to the game."
    "<p lang=fr>Tu peux fermer cet onglet et retourner au jeu.";

using Fields = std::map<std::string, std::string>;

void Require(bool condition, const std::string& otherwise)
{
    if (!condition)
        throw std::runtime_error(otherwise);
}

// Codes and tokens travel in the clear only within this machine.
std::string SafeAddress(const std::string& address)
{
    constexpr std::string_view Loopback = "http://127.0.0.1:";
    // Finds what follows the port's digits, which must be a slash or the end. `:8080/token`
    // passes, but in `:8080@` the part before the sign would be a user name and the real host
    // would come after it.
    const size_t afterPort = address.find_first_not_of("0123456789", Loopback.size());
    const bool isLocal = address.starts_with(Loopback) && (afterPort == std::string::npos || address[afterPort] == '/');
    Require(isLocal || address.starts_with("https://"), "the issuer's addresses must use HTTPS");
    return address;
}

Value JsonOf(const HttpResponse& response, const std::string& what)
{
    // The message quotes the response's error and not its body, which may hold tokens.
    Require(response.IsSuccess(), what + " failed: " + response.error);
    auto json = Value::TryParse(response.body);
    Require(json.has_value(), what + " gave an unreadable answer");
    return std::move(*json);
}

Value ClaimsOf(const std::string& idToken)
{
    const auto pieces = text::Split(idToken, '.');
    // An ID token is a header, claims and a signature, joined by dots. Only the claims in the
    // middle are decoded here.
    const auto payload = pieces.size() == 3 ? FromBase64Url(pieces[1]) : std::nullopt;
    auto claims = Value::TryParse(payload.value_or(""));
    Require(claims.has_value(), "the ID token is unreadable");
    return std::move(*claims);
}

bool IsAudience(const Value& audience, const Value& clientId)
{
    // The issuer may give the audience as a single text or as a list, and both forms are accepted.
    return audience == clientId || std::ranges::count(audience.Items(), clientId) > 0;
}

} // namespace

// The state of one sign-in, shared by `_attempt` and the coroutines, so it outlives its
// cancellation until the last of them ends. The three random values are new each time, so an
// answer meant for another attempt does not match.
struct GoogleSignIn::Attempt
{
    // Anything on this machine can call, so only a request that knows the state counts as the browser's.
    LoopbackServer::Reply Receive(const LoopbackServer::Request& call)
    {
        const auto sent = call.fields.find("state");
        // The first matching call wins. Later ones, and requests without the state, such as a
        // browser's for an icon, get a 404.
        if (answer || sent == call.fields.end() || sent->second != state)
            return {.status = 404};
        // Only stored here: Step() completes `answered` after Poll() has returned, so Run() does
        // not resume inside the listener's handler.
        answer = call.fields;
        return {.body = ReturnPage, .contentType = "text/html"};
    }

    SignInRequest request;
    TaskSource<SignInResult> result;
    std::string state = RandomHex(SecretBytes);
    std::string nonce = RandomHex(SecretBytes);
    std::string verifier = RandomHex(SecretBytes);
    Value discovery;
    std::optional<LoopbackServer> listener;
    std::optional<Fields> answer;
    TaskSource<> answered;
    float secondsWaited = 0;
};

GoogleSignIn::GoogleSignIn(GoogleSettings settings, HttpClient& http, AddressOpener& addresses)
    : _settings(std::move(settings)), _http(http), _addresses(addresses)
{
}

GoogleSignIn::~GoogleSignIn()
{
    EndLife();
    if (_attempt)
        _attempt->answered.Cancel();
}

Task<SignInResult> GoogleSignIn::SignIn(SignInRequest request)
{
    // The earlier caller gets its Cancelled result before `_attempt` is overwritten.
    Cancel();
    if (request.clientId.empty())
        request.clientId = _settings.clientId;
    // The settings need a client id even when the request brings its own.
    if (_settings.clientId.empty() || _settings.issuer.empty())
        return Task<SignInResult>::Done({.error = "Google sign-in is not set up"});

    // Run() may end at once, for example when SafeAddress() refuses the issuer, and Finish() then
    // clears `_attempt`. The task is therefore taken from this local pointer.
    const auto attempt = std::make_shared<Attempt>(std::move(request));
    _attempt = attempt;
    Run(attempt);
    return attempt->result.GetTask();
}

Task<SignInResult> GoogleSignIn::SignInSilently()
{
    // The expiry is that of the ID token, and a token that expires this very second is already
    // refused.
    if (!_session || _session->expiry <= Clock::UnixSeconds())
        return Task<SignInResult>::Done({.error = "no account is signed in"});
    return Task<SignInResult>::Done(_session->account);
}

void GoogleSignIn::Cancel()
{
    if (_attempt)
        Finish({.status = SignInStatus::Cancelled});
}

Task<bool> GoogleSignIn::Disconnect()
{
    // The session is taken out before the request, so the player is signed out whatever the issuer
    // answers, and the local copy lasts across the wait.
    const auto session = std::exchange(_session, std::nullopt);
    if (!session || session->revocationEndpoint.empty())
        co_return false;
    const auto response =
        co_await _http.PostForm(session->revocationEndpoint, EncodeQuery({{"token", session->accessToken}}));
    co_return response.IsSuccess();
}

void GoogleSignIn::Step(float seconds)
{
    // The copy keeps the attempt alive when completing or cancelling it leads to Finish(). Without
    // a listener there is nothing to poll, so the time spent on discovery does not count as
    // waiting.
    const auto attempt = _attempt;
    if (!attempt || !attempt->listener)
        return;
    attempt->listener->Poll();
    attempt->secondsWaited += seconds;
    // Checked before the time, so an answer that arrives in the last step still counts. From then
    // on the time limit no longer applies, and redeeming the code has the HTTP client's own.
    if (attempt->answer)
        attempt->answered.Complete();
    else if (attempt->secondsWaited > _settings.timeoutSeconds)
        Cancel();
}

Task<> GoogleSignIn::Run(std::shared_ptr<Attempt> attempt)
{
    try
    {
        co_await Discover(attempt);
        // Cancel() or another SignIn() may have run during the request, and no browser should open
        // for an attempt that has ended.
        if (attempt != _attempt)
            co_return;
        OpenConsentPage(*attempt);
        co_await attempt->answered.GetTask();

        Fields& answer = *attempt->answer;
        // "access_denied" is the standard's word for a player who declines, hence Cancelled and
        // not Failed. Missing fields read as empty, so a call with neither an error nor a code
        // fails below.
        if (answer["error"] == "access_denied")
        {
            Cancel();
            co_return;
        }
        Require(!answer["code"].empty(), "the issuer refused the sign-in");
        Session session = co_await RedeemCode(attempt, answer["code"]);
        if (attempt != _attempt)
            co_return;
        // Stored before Finish(), so that whoever the result wakes already finds the session.
        _session = std::move(session);
        Finish(_session->account);
    }
    catch (const std::exception& error)
    {
        // An ended attempt has its result already, and Finish() here would end the newer one or
        // find none.
        if (attempt == _attempt)
            Finish({.error = error.what()});
    }
}

Task<> GoogleSignIn::Discover(std::shared_ptr<Attempt> attempt)
{
    const auto response = co_await _http.Get(SafeAddress(_settings.issuer) + "/.well-known/openid-configuration");
    attempt->discovery = JsonOf(response, "reaching the issuer");
    // The names must match to the letter. RedeemCode() holds the ID token to the same setting.
    Require(attempt->discovery["issuer"].AsText() == _settings.issuer, "the issuer calls itself by another name");
}

void GoogleSignIn::OpenConsentPage(Attempt& attempt)
{
    const std::string page = SafeAddress(attempt.discovery["authorization_endpoint"].AsText());
    // The listener comes before the query because its address is part of it. The handler may refer
    // to the attempt, since the attempt owns the listener.
    attempt.listener.emplace([&attempt](const LoopbackServer::Request& call) { return attempt.Receive(call); });
    // Only the verifier's hash goes through the browser. The verifier follows with the code in
    // RedeemCode(), so a code alone is of no use to another program. The state comes back to
    // Receive(), the nonce inside the ID token.
    const std::string query = EncodeQuery({
        {"response_type", "code"},
        {"client_id", attempt.request.clientId},
        {"redirect_uri", attempt.listener->Address()},
        {"scope", attempt.request.wantsEmail ? "openid profile email" : "openid profile"},
        {"state", attempt.state},
        {"nonce", attempt.nonce},
        {"code_challenge", ToBase64Url(Sha256(attempt.verifier))},
        {"code_challenge_method", "S256"},
    });
    // An endpoint with a query of its own, such as `/auth?x=1`, is continued with "&".
    Require(_addresses.Open(page + (text::Contains(page, "?") ? "&" : "?") + query), "no browser could be opened");
}

Task<GoogleSignIn::Session> GoogleSignIn::RedeemCode(std::shared_ptr<Attempt> attempt, std::string code)
{
    // The issuer compares the redirect address with the one on the consent page, so the listener
    // must still exist here.
    std::string form = EncodeQuery({
        {"grant_type", "authorization_code"},
        {"code", code},
        {"client_id", attempt->request.clientId},
        {"redirect_uri", attempt->listener->Address()},
        {"code_verifier", attempt->verifier},
    });
    if (!_settings.clientSecret.empty())
        form += "&client_secret=" + PercentEncode(_settings.clientSecret);
    const auto response = co_await _http.PostForm(SafeAddress(attempt->discovery["token_endpoint"].AsText()), form);
    const Value tokens = JsonOf(response, "redeeming the code");

    const Value claims = ClaimsOf(tokens["id_token"].AsText());
    // Issuer, audience and nonce must all fit: the nonce rules out a token from another sign-in
    // with the same client.
    Require(claims["iss"].AsText() == _settings.issuer && IsAudience(claims["aud"], attempt->request.clientId) &&
                claims["nonce"].AsText() == attempt->nonce,
            "the ID token was not made for this sign-in");

    // The endpoint is optional. Without one, Disconnect() only signs out and returns false.
    const Value& revocation = attempt->discovery["revocation_endpoint"];
    co_return Session{.account = {.status = SignInStatus::Succeeded,
                                  .displayName = claims["name"].AsText(),
                                  .email = claims["email"].AsText(),
                                  .idToken = attempt->request.wantsIdToken ? tokens["id_token"].AsText() : "",
                                  .accessToken = tokens["access_token"].AsText()},
                      .accessToken = tokens["access_token"].AsText(),
                      .revocationEndpoint = revocation.Exists() ? SafeAddress(revocation.AsText()) : "",
                      .expiry = claims["exp"].AsInt64()};
}

// Needs an attempt under way. `_attempt` is cleared before the result completes, so whoever is
// woken sees IsSigningIn() as false and can start again at once.
void GoogleSignIn::Finish(SignInResult result)
{
    const auto attempt = std::exchange(_attempt, nullptr);
    attempt->answered.Cancel();
    attempt->result.Complete(std::move(result));
}

} // namespace tov::platform
