/*
 * Makes and checks tokens of the form payload.signature, both parts in Base64, where the payload
 * is JSON and the signature covers its encoded text. The signing key is kept in the world's store
 * and copied into memory by LoadKey, which must run before the first Issue or Verify.
 */
#include "backend/service/accounts/Tokens.h"

#include "backend/common/Crypto.h"
#include "backend/service/Transaction.h"

namespace tov::backend
{

void Tokens::LoadKey(Transaction& world)
{
    const Path path = Path::System() / "signingKey";
    if (world.Read(path).IsNull())
        world.Write(path, ToBase64(SecretBytes(SigningKeyBytes)));
    // A key that was just made is read back too, so new and old keys pass the same size check.
    _key = FromBase64(world.Read(path).AsText()).value_or("");
    if (_key.size() != SigningKeyBytes)
        throw Error(ErrorCode::Storage, "The signing key is damaged.");
}

std::string Tokens::Issue(TokenUse use, const Claims& claims) const
{
    Value payload = Value::Map{{"use", static_cast<int>(use)},
                               {"uid", claims.uid},
                               {"expiresAt", claims.expiresAt},
                               {"generation", claims.generation}};
    if (!claims.id.empty())
        payload.Set("id", claims.id);
    const std::string encoded = ToBase64(payload.ToJson());
    return encoded + '.' + ToBase64(Sign(encoded, _key));
}

Claims Tokens::Verify(std::string_view token, TokenUse use, int64_t now) const
{
    const size_t dot = token.find('.');
    const std::string_view encoded = token.substr(0, dot);
    const auto signature = dot == std::string_view::npos ? std::nullopt : FromBase64(token.substr(dot + 1));
    // A malformed or unsigned token leaves a null payload, which the check of its use then
    // refuses. Nothing is parsed before the signature has matched.
    const Value payload =
        signature && IsSignedBy(encoded, *signature, _key) ? Value::Parse(FromBase64(encoded).value()) : Value();
    if (payload["use"] != Value(static_cast<int>(use)))
        throw Error(ErrorCode::Unauthenticated, "The token is missing or not valid.");
    // A token with expiresAt 5000 still passes at 4999 and is refused at 5000.
    if (payload["expiresAt"].AsInt64() <= now)
        throw Error(ErrorCode::Unauthenticated, "The token has expired.");
    return {payload["uid"].AsText(), payload["expiresAt"].AsInt64(), payload["generation"].AsInt64(),
            payload["id"].AsText()};
}

} // namespace tov::backend
