#pragma once

#include "backend/common/User.h"
#include "backend/service/Transaction.h"

namespace tov::backend
{

// A login as the service keeps it, where no client can read or write.
struct Account
{
    User user;
    std::string passwordHash;
    std::string googleId;
    // Grows with each password reset, which thereby spends its link and ends every earlier sign-in.
    int64_t generation = 0;
    // The refresh tokens that are still good, by their id: when each was last used, and when it was replaced.
    Value refreshTokens;
    // Once the account has kept one, a refresh token without an id is refused.
    bool keepsRefreshTokens = false;

    static std::optional<Account> Find(Transaction& world, std::string_view uid);
    // Addresses are compared without regard to case.
    static std::optional<Account> FindByEmail(Transaction& world, std::string_view email);
    static std::optional<Account> FindByGoogleId(Transaction& world, std::string_view googleId);
    // What a token holder's rights depend on, read cheaply: nothing once the account is gone.
    struct Standing
    {
        int64_t generation = 0;
        bool editor = false;

        bool operator==(const Standing&) const = default;
    };
    static std::optional<Standing> StandingOf(Transaction& world, std::string_view uid);

    // Derives the user's providers. Throws Error when another account has the address or the Google id.
    void Save(Transaction& world);
    void Delete(Transaction& world) const;
};

// Throws Error when no account has that address.
void SetEditorRight(Transaction& world, std::string_view email, bool granted);

} // namespace tov::backend
