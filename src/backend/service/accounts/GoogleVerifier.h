#pragma once

#include "backend/common/ServiceOptions.h"
#include "core/Value.h"

#include <mutex>

namespace tov::backend
{

struct GoogleIdentity
{
    std::string id;
    std::string name;
    // Empty unless the issuer has verified it.
    std::string email;
};

// Checks Google ID tokens against the issuer's published keys.
class GoogleVerifier
{
public:
    explicit GoogleVerifier(GoogleOptions options) : _options(std::move(options)) {}

    // Throws Error unless signature, issuer, audience and expiry all hold. When the ID token lacks the name or the
    // address, they are asked of the UserInfo endpoint with `accessToken`, if given. From any thread; it may block on
    // the network.
    GoogleIdentity Verify(std::string_view token, const std::string& accessToken = {});

private:
    Value FindKey(const Value& id);

    const GoogleOptions _options;
    std::mutex _mutex;
    Value _keys;
    int64_t _fetchedAt = 0;
};

} // namespace tov::backend
