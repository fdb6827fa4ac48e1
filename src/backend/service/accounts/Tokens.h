#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tov::backend
{

class Transaction;

enum class TokenUse
{
    Identity,
    Refresh,
    PasswordReset
};

// What a token says.
struct Claims
{
    std::string uid;
    int64_t expiresAt = 0;
    // The account's generation when it was issued: see Account.
    int64_t generation = 0;
    // A refresh token's name among the account's sign-ins, by which it is rotated and revoked. Empty in those issued
    // before refresh tokens were kept.
    std::string id = {};
};

// Issues and checks signed tokens. The service stores none of them.
class Tokens
{
public:
    static constexpr int64_t IdentityMilliseconds = 3'600'000;

    // Makes the signing key at the world's first start.
    void LoadKey(Transaction& world);

    std::string Issue(TokenUse use, const Claims& claims) const;
    // Throws Error for a token that is missing, forged, expired or meant for another use.
    Claims Verify(std::string_view token, TokenUse use, int64_t now) const;

private:
    std::string _key;
};

} // namespace tov::backend
