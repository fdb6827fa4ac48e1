/*
 * Turns an account into a map and a map back into an account, by the same key names on both sides,
 * so a key renamed in one method must be renamed in the other.
 */
#include "backend/common/User.h"

namespace tov::backend
{

Value User::ToValue() const
{
    Value value = Value::Map{{"id", id},         {"name", name},           {"email", email},
                             {"editor", editor}, {"createdAt", createdAt}, {"lastSignInAt", lastSignInAt}};
    value.Set("providers", Value::Array(providers.begin(), providers.end()));
    return value;
}

User User::FromValue(const Value& value)
{
    User user;
    user.id = value["id"].AsText();
    user.name = value["name"].AsText();
    user.email = value["email"].AsText();
    user.editor = value["editor"].AsBool();
    user.createdAt = value["createdAt"].AsInt64();
    user.lastSignInAt = value["lastSignInAt"].AsInt64();
    // The database keeps a list as a map.
    for (const Value& provider : value["providers"].Items())
        user.providers.push_back(provider.AsText());
    for (const auto& [index, provider] : value["providers"].Children())
        user.providers.push_back(provider.AsText());
    // ToValue does not write this flag: it is derived, so an account without a provider reads back
    // as anonymous.
    user.anonymous = user.providers.empty();
    return user;
}

} // namespace tov::backend
