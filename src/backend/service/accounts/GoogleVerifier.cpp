/*
 * Decides whether a Google ID token is genuine and meant for this client, and tells whose it is.
 * Verify splits the token, finds the signing key by its id, checks the signature over the text as
 * it came, and reads the claims after that. The keys are cached behind a mutex, so threads can
 * share one verifier. A further request may fill in a missing name or address. Parts that cannot
 * be decoded become empty or null values, which the later checks turn down.
 */
#include "backend/service/accounts/GoogleVerifier.h"

#include "backend/common/Crypto.h"
#include "backend/service/accounts/Curl.h"
#include "core/Clock.h"
#include "core/Text.h"

#include <algorithm>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace tov::backend
{

namespace
{

constexpr size_t MaxKeySetBytes = 256 << 10;
// The keys are fetched again when this old or, for a token that names an unknown one, at most once a minute.
constexpr int64_t KeysFreshSeconds = 3600;
constexpr int64_t RefetchSeconds = 60;

// Ties an OpenSSL object to the function that frees it. A null object is fine, as unique_ptr does
// not call its deleter for one.
template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* object, void (*release)(T*))
{
    return {object, release};
}

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The bytes are read with the most significant first. Unreadable base64 counts as no bytes, which
// gives the number zero.
auto ReadBigNumber(const Value& encoded)
{
    const std::string bytes = FromBase64(encoded.AsText()).value_or("");
    return Own(BN_bin2bn(Bytes(bytes), static_cast<int>(bytes.size()), nullptr), BN_free);
}

auto ReadRsaKey(const Value& key)
{
    const auto modulus = ReadBigNumber(key["n"]);
    const auto exponent = ReadBigNumber(key["e"]);
    const auto builder = Own(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get());
    OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get());
    const auto parameters = Own(OSSL_PARAM_BLD_to_param(builder.get()), OSSL_PARAM_free);
    const auto context = Own(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY* result = nullptr;
    if (EVP_PKEY_fromdata_init(context.get()) == 1)
        EVP_PKEY_fromdata(context.get(), &result, EVP_PKEY_PUBLIC_KEY, parameters.get());
    // Still null when OpenSSL refused the numbers, so callers have to test it.
    return Own(result, EVP_PKEY_free);
}

bool IsRsaSignature(std::string_view signature, std::string_view message, const Value& key)
{
    const auto rsa = ReadRsaKey(key);
    const auto context = Own(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return rsa && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, rsa.get()) == 1 &&
           EVP_DigestVerify(context.get(), Bytes(signature), signature.size(), Bytes(message), message.size()) == 1;
}

Value ReadPart(const std::string& encoded)
{
    return Value::TryParse(FromBase64(encoded).value_or("")).value_or(Value());
}

// Called by curl for each piece that arrives. Returning 0 for a piece that has bytes makes curl
// abort the transfer, which keeps a reply to 262,144 bytes. UserInfo replies have the same limit.
size_t Collect(char* data, size_t size, size_t count, void* target)
{
    auto& body = *static_cast<std::string*>(target);
    body.append(data, size * count);
    return body.size() <= MaxKeySetBytes ? size * count : 0;
}

// Whoever can answer for the issuer can sign in as anyone, so it only answers in the clear from this machine.
Value FetchJson(const std::string& url, const std::string& accessToken, const std::string& failure)
{
    std::string body;
    Curl curl(url, url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:") ? "http" : "https");
    // Without this, the body of an HTTP error would count as a successful reply.
    curl.Set(CURLOPT_FAILONERROR, 1L);
    curl.Set(CURLOPT_WRITEFUNCTION, &Collect);
    curl.Set(CURLOPT_WRITEDATA, &body);
    // Curl keeps only the pointer, so the list has to live until Perform is done.
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(
        accessToken.empty() ? nullptr : curl_slist_append(nullptr, ("Authorization: Bearer " + accessToken).c_str()),
        curl_slist_free_all);
    if (headers)
        curl.Set(CURLOPT_HTTPHEADER, headers.get());
    curl.Perform(failure);
    return Value::TryParse(body).value_or(Value());
}

// The audience is the client id, alone or in a list; with others beside it, the token must name it as its holder.
bool IsForClient(const Value& claims, const std::string& clientId)
{
    const Value& audience = claims["aud"];
    const Value& holder = claims["azp"];
    if (holder.Exists() && holder != Value(clientId))
        return false;
    if (audience.IsText())
        return audience == Value(clientId);
    const auto& items = audience.Items();
    // For the client "game", ["game"] passes alone, ["game", "other"] passes only with a holder,
    // which was compared above, and ["game", "game"] fails because the count is 2.
    return std::ranges::count(items, Value(clientId)) == 1 && (items.size() == 1 || holder.Exists());
}

} // namespace

Value GoogleVerifier::FindKey(const Value& id)
{
    const auto find = [&] {
        const auto key = std::ranges::find(_keys.Items(), id, [](const Value& candidate) { return candidate["kid"]; });
        return key == _keys.Items().end() ? Value() : *key;
    };
    // Held during the fetch too, so threads that need keys meanwhile wait and then share the
    // result.
    std::lock_guard lock(_mutex);
    // With keys 100 seconds old, a known id is served from the cache and an unknown one causes a
    // fetch; at 30 seconds the unknown one is simply not found. A fetch that throws leaves
    // `_fetchedAt` alone, so the next call tries again.
    if (Clock::UnixSeconds() - _fetchedAt >= (find().IsNull() ? RefetchSeconds : KeysFreshSeconds))
    {
        _keys = FetchJson(_options.keysUrl, "", "Google's keys cannot be fetched")["keys"];
        _fetchedAt = Clock::UnixSeconds();
    }
    return find();
}

GoogleIdentity GoogleVerifier::Verify(std::string_view token, const std::string& accessToken)
{
    if (_options.clientId.empty())
        throw Error(ErrorCode::Unavailable, "Google sign-in is not set up on this backend.");
    const Error invalid(ErrorCode::Denied, "The Google credential is not valid.");
    const std::vector<std::string> parts = text::Split(token, '.');
    if (parts.size() != 3)
        throw invalid;

    const Value header = ReadPart(parts[0]);
    // The header is not verified yet, so it may not choose the algorithm: anything but RS256 gets
    // no key and is refused.
    const Value key = header["alg"] == Value("RS256") ? FindKey(header["kid"]) : Value();
    if (key.IsNull() || !IsRsaSignature(FromBase64(parts[2]).value_or(""), parts[0] + '.' + parts[1], key))
        throw invalid;

    const Value claims = ReadPart(parts[1]);
    // Google writes its name both with and without the scheme.
    const std::string issuer = claims["iss"].AsText();
    if ((issuer != _options.issuer && "https://" + issuer != _options.issuer) ||
        !IsForClient(claims, _options.clientId) || !claims["exp"].IsNumber() ||
        claims["exp"].AsInt64() <= Clock::UnixSeconds() || !claims["sub"].IsText() || claims["sub"].AsText().empty())
        throw invalid;
    // The id is taken from the signed claims whatever the source is; only name and address come
    // from `source`.
    const auto identityIn = [&](const Value& source) {
        return GoogleIdentity{claims["sub"].AsText(), source["name"].AsText(),
                              source["email_verified"] == Value(true) ? source["email"].AsText() : ""};
    };
    GoogleIdentity identity = identityIn(claims);
    if ((!identity.name.empty() && !identity.email.empty()) || accessToken.empty() || _options.userInfoUrl.empty())
        return identity;
    // Many issuers tell the name and the address only there, by default.
    const Value told = FetchJson(_options.userInfoUrl, accessToken, "Google's account details cannot be fetched");
    // The access token is the caller's and could belong to another account, whose address must not
    // end up with this identity.
    if (told["sub"] != claims["sub"])
        throw invalid;
    const GoogleIdentity more = identityIn(told);
    // Fills gaps only: what the signed token says wins.
    identity.name = identity.name.empty() ? more.name : identity.name;
    identity.email = identity.email.empty() ? more.email : identity.email;
    return identity;
}

} // namespace tov::backend
