/*
 * Keeps the current sign-in in memory and mirrors its user and refresh token to a file. The ID
 * token is never saved, so a sign-in restored at start must be renewed before it has one. Accept
 * fills an identity from the service's answer, and NeedsRenewal tells when to ask again.
 */
#include "backend/client/SignInState.h"

#include "core/Clock.h"
#include "core/Failure.h"
#include "core/Files.h"
#include "core/Log.h"

#include <utility>

namespace tov::backend
{

bool Identity::Accept(std::string_view answer)
{
    const Value value = Value::TryParse(answer).value_or(Value());
    // All is checked before any field changes, so a malformed answer leaves the identity as it
    // was.
    if (!value["idToken"].IsText() || !value["refreshToken"].IsText() || value["validFor"].AsInt() <= 0)
        return false;
    user = User::FromValue(value["user"]);
    refreshToken = value["refreshToken"].Text();
    idToken = std::make_shared<const std::string>(value["idToken"].Text());
    // Nine tenths of the validity: a `validFor` of 1000 sets the renewal 901 ms from now.
    renewAt = Clock::UnixMillis() + value["validFor"].AsInt64() * 9 / 10 + 1;
    return true;
}

bool Identity::NeedsRenewal() const
{
    return !revoked && (!idToken || Clock::UnixMillis() >= renewAt);
}

SignInState::SignInState(std::filesystem::path file) : _file(std::move(file)), _saved(ReadFile(_file).value_or(""))
{
    if (_saved.empty())
        return;
    const Value saved = Value::TryParse(_saved).value_or(Value());
    if (saved["refreshToken"].IsText() && saved["user"]["id"].IsText())
        _current = std::make_shared<Identity>(Identity{User::FromValue(saved["user"]), saved["refreshToken"].Text()});
    else
        log::Warning("The saved sign-in {} is damaged, so nobody is signed in", _file.string());
}

void SignInState::Set(IdentityPtr identity)
{
    _current = std::move(identity);
    std::string text;
    if (_current)
        text = Value(Value::Map{{"user", _current->user.ToValue()}, {"refreshToken", _current->refreshToken}}).ToJson();
    // Unchanged text needs no write, as when only the ID token was renewed. Empty text means
    // signed out, and removes the file.
    if (_file.empty() || std::exchange(_saved, text) == text)
        return;
    _writer.Post([file = _file, text] {
        Guard([&] {
            if (text.empty())
                std::filesystem::remove(file);
            else
                WriteFileAtomically(file, text);
        });
    });
}

} // namespace tov::backend
