/*
 * Plays the sign-in provider for tests over a loopback HTTP server. A visit to the authorize page
 * yields a code in a redirection, and the token page exchanges that code for an access token and a
 * signed ID token. The background thread polls the server, which passes each request to Handle for
 * routing by path. The visitor set by the test decides whether consent is given and what the
 * tokens say. The test's calls and the server's thread share this state, so one recursive mutex
 * guards it.
 */
#include "issuer/LocalIssuer.h"

#include "core/Clock.h"
#include "platform/Secrets.h"
#include "platform/web/Query.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace tov::test
{
namespace
{

using namespace platform;

// Written both in the token header and in the published key, so that a verifier can match the two.
constexpr const char* KeyId = "local";

LoopbackServer::Reply Json(const Value& body, int status = 200)
{
    return {.status = status, .body = body.ToJson(), .contentType = "application/json"};
}

// Gives a key number as its big-endian bytes in base64url, the form a JSON Web Key uses. For
// example, the exponent 65537 is the bytes 01 00 01 and becomes AQAB.
std::string KeyNumber(const EVP_PKEY* key, const char* name)
{
    BIGNUM* number = nullptr;
    // OpenSSL allocates the number because the pointer is null on entry, so it has to be freed
    // here.
    EVP_PKEY_get_bn_param(key, name, &number);
    std::string bytes(BN_num_bytes(number), '\0');
    BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_free(number);
    return ToBase64Url(bytes);
}

} // namespace

LocalIssuer::LocalIssuer()
    : _key(EVP_RSA_gen(2048), EVP_PKEY_free),
      _server([this](const LoopbackServer::Request& request) { return Handle(request); }),
      _thread([this](const std::stop_token& stop) {
          // A stop request is noticed between polls, and the short sleep keeps the loop from using
          // a whole core.
          while (!stop.stop_requested())
          {
              _server.Poll();
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
      })
{
}

// The thread is the last member declared, so it starts after everything it uses exists, and it is
// stopped and joined before the server, the key and the maps are destroyed. Keep it last.
LocalIssuer::~LocalIssuer() = default;

AddressOpener::Launcher LocalIssuer::Browser()
{
    return [this](const std::string& address) {
        // The slash after the issuer's address keeps a longer port number from matching as a
        // prefix. Other addresses are not visited, yet still count as opened.
        if (address.starts_with(Address() + "/"))
            _browser.Get(address);
        return true;
    };
}

void LocalIssuer::SetVisitor(Visitor visitor)
{
    const std::scoped_lock lock(_mutex);
    _visitor = std::move(visitor);
}

int LocalIssuer::RevocationCount() const
{
    const std::scoped_lock lock(_mutex);
    return _revocationCount;
}

std::string LocalIssuer::IdToken(const std::string& nonce) const
{
    // Redeem gets here with the mutex already held by Handle, which is why the mutex must be
    // recursive.
    const std::scoped_lock lock(_mutex);
    const Value header = Value::Map{{"alg", "RS256"}, {"typ", "JWT"}, {"kid", KeyId}};
    Value claims = Value::Map{{"iss", Address()},
                              {"aud", ClientId},
                              {"sub", _visitor.subject},
                              {"nonce", nonce},
                              {"iat", Clock::UnixSeconds()},
                              {"exp", Clock::UnixSeconds() + 3600}};
    if (!_visitor.namedAtUserInfo)
    {
        claims.Set("name", _visitor.name);
        claims.Set("email", _visitor.email);
        claims.Set("email_verified", true);
    }
    // Overrides come last so that they win over any claim above, for example an expiry in the
    // past. They are applied before signing, so the signature still matches the altered claims.
    for (const auto& [name, value] : _visitor.claimOverrides)
        claims.Set(name, value);
    const std::string text = ToBase64Url(header.ToJson()) + "." + ToBase64Url(claims.ToJson());
    return text + "." + Sign(text);
}

LocalIssuer::Reply LocalIssuer::Handle(const LoopbackServer::Request& request)
{
    // Held for the whole request: Authorize, Redeem and UserInfo use the shared maps without
    // locking themselves.
    const std::scoped_lock lock(_mutex);
    if (request.path == "/.well-known/openid-configuration")
    {
        return Json(Value::Map{{"issuer", Address()},
                               {"authorization_endpoint", Address() + "/authorize"},
                               {"token_endpoint", Address() + "/token"},
                               {"revocation_endpoint", Address() + "/revoke"},
                               {"jwks_uri", KeysUrl()}});
    }
    if (request.path == "/keys")
        return Json(Keys());
    if (request.path == "/authorize")
        return Authorize(request.fields);
    if (request.path == "/token")
        return Redeem(request.fields);
    if (request.path == "/userinfo")
        return UserInfo(request.authorization);
    if (request.path != "/revoke")
        return {.status = 404};
    ++_revocationCount;
    return {};
}

LocalIssuer::Reply LocalIssuer::Authorize(Fields fields)
{
    // Built before the fields are moved into the grant. The state goes back on refusals too, so
    // the client can match the answer to its request.
    const std::string back = fields["redirect_uri"] + "?state=" + PercentEncode(fields["state"]);
    if (fields["client_id"] != ClientId || fields["code_challenge_method"] != "S256")
        return {.status = 302, .location = back + "&error=invalid_request"};
    if (!_visitor.consents)
        return {.status = 302, .location = back + "&error=access_denied"};
    const std::string code = RandomHex(16);
    _grants[code] = std::move(fields);
    return {.status = 302, .location = back + "&code=" + code};
}

LocalIssuer::Reply LocalIssuer::Redeem(Fields fields)
{
    // Extracting removes the code before it is checked, so it works once at most, and a wrong
    // verifier or redirect address uses it up as well.
    auto grant = _grants.extract(fields["code"]);
    if (!grant || grant.mapped()["code_challenge"] != ToBase64Url(Sha256(fields["code_verifier"])) ||
        grant.mapped()["redirect_uri"] != fields["redirect_uri"])
        return Json(Value::Map{{"error", "invalid_grant"}}, 400);
    return Json(Value::Map{{"access_token", AccessToken()}, {"id_token", IdToken(grant.mapped()["nonce"])}});
}

std::string LocalIssuer::AccessToken()
{
    const std::scoped_lock lock(_mutex);
    const std::string token = RandomHex(16);
    // Stores a copy of the visitor, so a later SetVisitor does not change whom an issued token
    // stands for.
    _accessTokens[token] = _visitor;
    return token;
}

LocalIssuer::Reply LocalIssuer::UserInfo(const std::string& authorization) const
{
    constexpr std::string_view Scheme = "Bearer ";
    // The length is clamped because substr throws when it starts past the end, as it would for a
    // missing header. The scheme itself is checked on the next line.
    const auto visitor = _accessTokens.find(authorization.substr(std::min(authorization.size(), Scheme.size())));
    if (!authorization.starts_with(Scheme) || visitor == _accessTokens.end())
        return Json(Value::Map{{"error", "invalid_token"}}, 401);
    const Visitor& who = visitor->second;
    // The userinfo_sub override makes this subject differ from the one in the ID token, to test
    // clients that compare them.
    return Json(Value::Map{{"sub", who.claimOverrides.contains("userinfo_sub") ? who.claimOverrides.at("userinfo_sub")
                                                                               : Value(who.subject)},
                           {"name", who.name},
                           {"email", who.email},
                           {"email_verified", true}});
}

Value LocalIssuer::Keys() const
{
    const Value key = Value::Map{{"kty", "RSA"},
                                 {"alg", "RS256"},
                                 {"use", "sig"},
                                 {"kid", KeyId},
                                 {"n", KeyNumber(_key.get(), OSSL_PKEY_PARAM_RSA_N)},
                                 {"e", KeyNumber(_key.get(), OSSL_PKEY_PARAM_RSA_E)}};
    Value keys;
    keys.Edit("keys").Append(key);
    return keys;
}

std::string LocalIssuer::Sign(const std::string& text) const
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // An RSA signature is as long as the modulus, 256 bytes for this 2048-bit key, so the buffer
    // is filled exactly. OpenSSL's default RSA padding, PKCS #1 v1.5, is the one RS256 calls for.
    size_t size = EVP_PKEY_get_size(_key.get());
    std::string signature(size, '\0');
    EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, _key.get());
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                   reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return ToBase64Url(signature);
}

} // namespace tov::test
