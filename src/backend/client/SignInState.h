#pragma once

#include "backend/common/User.h"
#include "backend/common/Workers.h"

#include <filesystem>
#include <memory>

namespace tov::backend
{

// One sign-in. The operations issued under it hold on to it, so it outlasts a sign-out.
struct Identity
{
    User user;
    std::string refreshToken;
    // Unset when it must be fetched first, and for good once `revoked`.
    std::shared_ptr<const std::string> idToken;
    // By this device's clock, a little before the ID token expires.
    int64_t renewAt = 0;
    bool revoked = false;

    // Takes in the service's answer to a sign-in or a renewal. False for a malformed one.
    bool Accept(std::string_view answer);
    bool NeedsRenewal() const;
};

using IdentityPtr = std::shared_ptr<Identity>;

// Who is signed in on this device, kept between runs.
class SignInState
{
public:
    explicit SignInState(std::filesystem::path file);

    const IdentityPtr& Current() const { return _current; }
    // Null signs out. The file follows in the background.
    void Set(IdentityPtr identity);

private:
    const std::filesystem::path _file;
    IdentityPtr _current;
    // What the file holds, or soon will.
    std::string _saved;
    Workers _writer{1};
};

} // namespace tov::backend
