#pragma once

#include "core/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tov::backend
{

inline constexpr const char* PasswordProvider = "password";
inline constexpr const char* GoogleProvider = "google.com";

// An account, as its owner may see it.
struct User
{
    std::string id;
    std::string name;
    std::string email;
    bool anonymous = true;
    // May read and write every player's record. Only an operator grants it.
    bool editor = false;
    // "password" and "google.com".
    std::vector<std::string> providers;
    // Unix milliseconds.
    int64_t createdAt = 0;
    int64_t lastSignInAt = 0;

    Value ToValue() const;
    static User FromValue(const Value& value);
};

} // namespace tov::backend
