/*
 * Stores accounts under the system path, each as one record by its id, with entries beside it that
 * lead from an address or a Google id to that id. The lookups by address and Google id read the
 * entry first and then the record. Save and Delete change the record and its entries in one set of
 * changes, so that neither is left without the other.
 */
#include "backend/service/accounts/Account.h"

#include "backend/common/Crypto.h"
#include "core/Text.h"

namespace tov::backend
{

namespace
{

Path Record(std::string_view uid)
{
    return Path::System() / "accounts" / uid;
}

Path EmailEntry(std::string_view email)
{
    // Lower-casing before the digest makes spellings that differ only in case share one entry,
    // while the record keeps the address as it was given.
    return Path::System() / "emails" / Digest(text::ToLower(email));
}

Path GoogleEntry(std::string_view googleId)
{
    return Path::System() / "googleIds" / Digest(googleId);
}

// The nodes that hold the account's id, by which it is looked up.
std::vector<Path> EntriesOf(const Account& account)
{
    std::vector<Path> entries;
    if (!account.user.email.empty())
        entries.push_back(EmailEntry(account.user.email));
    if (!account.googleId.empty())
        entries.push_back(GoogleEntry(account.googleId));
    return entries;
}

Changes Erasure(const Account& account)
{
    Changes changes = {{Record(account.user.id), Value()}};
    for (Path& entry : EntriesOf(account))
        changes.push_back({std::move(entry), Value()});
    return changes;
}

} // namespace

std::optional<Account> Account::Find(Transaction& world, std::string_view uid)
{
    // The id is empty when a lookup found no entry, and then there is no record to read.
    const Value record = uid.empty() ? Value() : world.Read(Record(uid));
    if (record.IsNull())
        return std::nullopt;
    return Account{User::FromValue(record["user"]), record["passwordHash"].AsText(),
                   record["googleId"].AsText(),     record["generation"].AsInt64(),
                   record["refreshTokens"],         record["keepsRefreshTokens"].AsBool()};
}

std::optional<Account::Standing> Account::StandingOf(Transaction& world, std::string_view uid)
{
    if (!Path::IsValidKey(uid))
        return std::nullopt;
    // Only two small values are read instead of the whole record. Save writes the generation even
    // when it is 0, so a null one means that there is no account.
    const Value generation = world.Read(Record(uid) / "generation");
    if (generation.IsNull())
        return std::nullopt;
    return Standing{generation.AsInt64(), world.Read(Record(uid) / "user" / "editor").AsBool()};
}

std::optional<Account> Account::FindByEmail(Transaction& world, std::string_view email)
{
    return Find(world, world.Read(EmailEntry(email)).AsText());
}

std::optional<Account> Account::FindByGoogleId(Transaction& world, std::string_view googleId)
{
    return Find(world, world.Read(GoogleEntry(googleId)).AsText());
}

void Account::Save(Transaction& world)
{
    user.providers.clear();
    if (!googleId.empty())
        user.providers.push_back(GoogleProvider);
    if (!passwordHash.empty())
        user.providers.push_back(PasswordProvider);
    user.anonymous = user.providers.empty();

    // The stored account is needed because this one may already carry another address, and the
    // entry of the old one must go.
    const std::optional<Account> before = Find(world, user.id);
    // The erasures come before the new values, so that an entry which stays the same is erased and
    // then set again.
    Changes changes = before ? Erasure(*before) : Changes();
    for (Path& entry : EntriesOf(*this))
    {
        // A missing entry reads as this account's own id and so counts as free. An entry holding
        // another id stops the save before anything is written.
        if (world.Read(entry).AsText(user.id) != user.id)
            throw Error(ErrorCode::Conflict, EmailInUseMessage);
        changes.push_back({std::move(entry), user.id});
    }
    changes.push_back({Record(user.id), Value::Map{{"user", user.ToValue()},
                                                   {"passwordHash", passwordHash},
                                                   {"googleId", googleId},
                                                   {"generation", generation},
                                                   {"refreshTokens", refreshTokens},
                                                   {"keepsRefreshTokens", keepsRefreshTokens}}});
    world.Write(std::move(changes));
}

void Account::Delete(Transaction& world) const
{
    // This erases the entries that this object names, not those in the store, so it must be called
    // on an account as it was found.
    world.Apply(Erasure(*this));
}

void SetEditorRight(Transaction& world, std::string_view email, bool granted)
{
    std::optional<Account> account = Account::FindByEmail(world, email);
    if (!account)
        throw Error(ErrorCode::NotFound, "No account has that e-mail address.");
    // The generation stays as it is, so the account's sign-ins outlast the change.
    account->user.editor = granted;
    account->Save(world);
}

} // namespace tov::backend
