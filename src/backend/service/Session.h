#pragma once

#include "backend/common/Protocol.h"
#include "backend/service/accounts/Tokens.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>

namespace tov::backend
{

// One client's open line to the database.
struct Session : std::enable_shared_from_this<Session>
{
    Hello hello;
    // Called from the service's threads, perhaps two at once. It must not block.
    std::function<void(Reply)> deliver;
    // Once set, from any thread, the requests still waiting are skipped.
    std::atomic<bool> ended = false;
    // Set once a request of the session has carried a valid token.
    std::atomic<bool> signedIn = false;
    // Grows whenever a token of the session stands for fewer rights than the one before, so that a listener asked for
    // under the earlier rights is not added after them.
    std::atomic<int64_t> rightsLost = 0;

    // Kept by Listeners, under its lock.
    std::map<int64_t, Path> listeners;
    // The rest belongs to the service's thread.
    // The last token verified, since nearly every request repeats it.
    std::shared_ptr<const std::string> token;
    Claims claims;
    // Whether the account of `claims` had the editor right when last checked.
    bool editor = false;
    // The request whose token was refused. Later ones are skipped: the client sends them all again in a new session.
    int64_t refusedAt = INT64_MAX;
};

using SessionPtr = std::shared_ptr<Session>;

} // namespace tov::backend
