/*
 * Carries out the account actions: signing up and in, linking, refreshing, signing out and asking
 * for a password reset. Serve picks the action, slow work such as hashing or asking Google runs on
 * workers, and the account itself is read and changed only in transactions. Each way of signing in
 * ends in SignIn and then Renew, which saves the account with a new refresh token and answers once
 * that is committed. A refresh goes to Renew directly.
 */
#include "backend/service/accounts/Accounts.h"

#include "backend/common/Crypto.h"
#include "backend/service/accounts/Mail.h"
#include "core/Text.h"

#include <algorithm>

namespace tov::backend
{

namespace
{

constexpr size_t UidLength = 28;
constexpr size_t RefreshIdLength = 20;
// A refresh token that has just been replaced still works this long, in case the answer that replaced it was lost.
constexpr int64_t ReplacedGraceMilliseconds = 120'000;
constexpr int64_t SignUpWindowMilliseconds = 60'000;
constexpr int64_t SignUpDayMilliseconds = 24 * 3'600'000;
constexpr size_t MinPasswordBytes = 6;
constexpr size_t MaxPasswordBytes = 1024;

// An unknown address and a wrong password get this same error, so the answer does not tell which
// it was.
Error WrongCredentials()
{
    return Error(ErrorCode::Denied, "The email address or the password is wrong.");
}

Error SignedOut()
{
    return Error(ErrorCode::Unauthenticated, "This sign-in has ended. Sign in again.");
}

Error AlreadyLinked()
{
    return Error(ErrorCode::Conflict, "The account already has such a sign-in.");
}

} // namespace

Accounts::Accounts(const ServiceOptions& options, bool threaded, Scheduler& scheduler, const Tokens& tokens,
                   Chance& chance, std::function<std::string()> resetFormUrl)
    : _options(options), _scheduler(scheduler), _tokens(tokens), _chance(chance),
      _resetFormUrl(std::move(resetFormUrl)), _google(options.google),
      _signUps("signUps", options.signUpsPerMinute, SignUpWindowMilliseconds),
      _signUpsToday("signUpsDay", options.signUpsPerDay, SignUpDayMilliseconds),
      // A password of no account, to check when the address is unknown, so that it takes as long as a known one.
      _decoyHash(HashPassword(ToBase64(SecretBytes(16)), options.cheapPasswords)), _hashing(threaded ? 2 : 0),
      _network(threaded ? 2 : 0)
{
}

void Accounts::Stop()
{
    _hashing.Stop();
    _network.Stop();
}

void Accounts::Sweep(Transaction& world)
{
    _signIns.ForgetOld(world);
    _resetMails.ForgetOld(world);
    _signUps.ForgetOld(world);
    _signUpsToday.ForgetOld(world);
}

void Accounts::Serve(std::string_view action, const Form& form, const HttpRequest& request, const Responder& respond)
{
    // Only the link actions pass this on. Even an empty token counts as given there and goes to
    // OwnerOf, where the sign-up and sign-in actions pass none and may create an account.
    const std::string& token = request.token;
    const Exchange exchange(_scheduler, respond, request.address);
    const std::string email = FieldOf(form, "email");
    const std::string secret = FieldOf(form, "secret");
    const bool google = FieldOf(form, "provider") == GoogleProvider;
    if (action == "anonymous")
        SignInAnonymously(exchange);
    else if (action == "refresh")
        Refresh(exchange, secret);
    else if (action == "signOut")
        SignOut(exchange, secret);
    else if (action == "signUp")
        AddPassword(exchange, email, secret, std::nullopt);
    else if (action == "signIn" && google)
        UseGoogle(exchange, secret, FieldOf(form, "accessToken"), std::nullopt);
    else if (action == "signIn")
        SignInWithPassword(exchange, email, secret);
    else if (action == "link" && google)
        UseGoogle(exchange, secret, FieldOf(form, "accessToken"), token);
    else if (action == "link")
        AddPassword(exchange, email, secret, token);
    else if (action == "reset")
        SendResetLink(exchange, email);
    else
        throw Error(ErrorCode::NotFound, "There is nothing here.");
}

void Accounts::SignInAnonymously(const Exchange& exchange)
{
    // The job captures copies, since it may run after this call has returned.
    exchange.InTransaction([=, this](Transaction& world) { SignIn(world, exchange, NewAccount(world, exchange)); });
}

// Trades a refresh token for a new pair of tokens. The old one is marked as replaced only the
// first time, so using it again does not lengthen its grace period.
void Accounts::Refresh(const Exchange& exchange, const std::string& refreshToken)
{
    exchange.InTransaction([=, this](Transaction& world) {
        Account account = OwnerOf(world, refreshToken, TokenUse::Refresh);
        // OwnerOf has already checked the token against the same time, so this second call only
        // serves to get its id.
        const Claims claims = _tokens.Verify(refreshToken, TokenUse::Refresh, world.Now());
        // A token without an id passes until the account has kept one that has an id. A token with
        // an id must still be good in the account's own list.
        if (claims.id.empty() ? account.keepsRefreshTokens : !IsStillGood(account, claims.id, world.Now()))
            throw SignedOut();
        // Replaced, and not removed, so that a renewal whose answer was lost may be made again for a little while.
        if (!claims.id.empty() && !account.refreshTokens[claims.id].Has("replacedAt"))
            account.refreshTokens.Edit(claims.id).Set("replacedAt", world.Now());
        // A token without an id belongs to no family, and the empty name makes Renew start one.
        const std::string family = claims.id.empty() ? "" : FamilyOf(account, claims.id);
        Renew(world, exchange, std::move(account), family);
    });
}

void Accounts::SignOut(const Exchange& exchange, const std::string& refreshToken)
{
    exchange.InTransaction([=, this](Transaction& world) {
        std::optional<Account> account;
        std::string id;
        try
        {
            account = OwnerOf(world, refreshToken, TokenUse::Refresh);
            id = _tokens.Verify(refreshToken, TokenUse::Refresh, world.Now()).id;
        }
        catch (const Error& error)
        {
            // A store that failed refused nothing: the sign-out runs again, or fails as the store did. A token refused
            // no longer works anyway.
            if (error.Code() == ErrorCode::Storage)
                throw;
        }
        // The tokens that it replaced, and those that replaced it, end with it.
        if (account && account->refreshTokens.Has(id))
        {
            // Suppose b replaced a, so both have the family a, and c came from a separate sign-in.
            // Signing out with either a or b removes both and keeps c.
            const std::string family = FamilyOf(*account, id);
            Value kept;
            for (const auto& [other, token] : account->refreshTokens.Children())
            {
                if (FamilyOf(*account, other) != family)
                    kept.Set(other, token);
            }
            account->refreshTokens = std::move(kept);
            // The account still counts as keeping refresh tokens even when none is left, so those
            // without an id stay refused.
            account->Save(world);
        }
        // A token that was refused gets this same answer, since its sign-in is over either way.
        exchange.RespondAfter(world, {});
    });
}

std::string Accounts::FamilyOf(const Account& account, const std::string& id)
{
    const Value& family = account.refreshTokens[id]["family"];
    // The first token of a sign-in carries its own id as the family, and one stored without a
    // family is treated the same way.
    return family.IsText() ? family.AsText() : id;
}

bool Accounts::IsStillGood(const Account& account, const std::string& id, int64_t now) const
{
    const Value& kept = account.refreshTokens[id];
    // The limit itself is already too late: with an idle time of 1,000 and a last use at 5,000,
    // the token is good at 5,999 and not at 6,000.
    if (kept.IsNull() || kept["usedAt"].AsInt64() + _options.refreshIdleMilliseconds <= now)
        return false;
    // A token replaced at 1,000,000 is good through 1,119,999, provided that it has not been idle
    // too long.
    return !kept.Has("replacedAt") || kept["replacedAt"].AsInt64() + ReplacedGraceMilliseconds > now;
}

// Signs in through two transactions with the slow password check between them. The first counts
// the attempt and finds the account, a worker compares the password, and the second signs in.
void Accounts::SignInWithPassword(const Exchange& exchange, const std::string& email, const std::string& password)
{
    CheckEmail(email);
    const auto admit = [=, this](const Account& checked) {
        exchange.InTransaction([=, this](Transaction& world) {
            // The account may have changed during the check, so it is read again. A password that
            // was replaced meanwhile no longer admits, and the fresh copy keeps other changes from
            // being overwritten.
            const std::optional<Account> account = Account::Find(world, checked.user.id);
            if (!account || account->passwordHash != checked.passwordHash)
                throw WrongCredentials();
            _signIns.Forgive(world, text::ToLower(email));
            SignIn(world, exchange, *account);
        });
    };
    const auto check = [=](const Account& account) {
        if (!MatchesPassword(password, account.passwordHash))
            throw WrongCredentials();
        admit(account);
    };
    // An unknown address is throttled and checked as slowly as a known one, so that neither tells it apart.
    const auto decoy = [=, this] {
        MatchesPassword(password, _decoyHash);
        throw WrongCredentials();
    };
    exchange.InTransaction([=, this](Transaction& world) {
        if (!_signIns.Admit(world, text::ToLower(email)))
            throw Error(ErrorCode::TooManyRequests, "Too many failed attempts. Try again later.");
        const std::optional<Account> account = Account::FindByEmail(world, email);
        // An account without a password, such as one with only a Google sign-in, takes the decoy's
        // way too. Both checks wait for the commit, so the attempt is on record before a password
        // is tried.
        if (!account || account->passwordHash.empty())
            return world.Afterwards([=, this] { exchange.OnWorker(_hashing, decoy); });
        world.Afterwards([=, this] { exchange.OnWorker(_hashing, [=] { check(*account); }); });
    });
}

void Accounts::AddPassword(const Exchange& exchange, const std::string& email, const std::string& password,
                           const std::optional<std::string>& token)
{
    CheckEmail(email);
    CheckPassword(password);
    exchange.OnWorker(_hashing, [=, this] {
        // Hashing is slow on purpose, so it is done before the transaction, even though the
        // address may yet turn out to be taken.
        const std::string hash = HashPassword(password, _options.cheapPasswords);
        exchange.InTransaction([=, this](Transaction& world) {
            // With a token, the password is added to the account that the token belongs to, which
            // keeps its id. Without one, a new account is made.
            Account account = token ? OwnerOf(world, *token, TokenUse::Identity) : NewAccount(world, exchange);
            if (!account.passwordHash.empty())
                throw AlreadyLinked();
            // This replaces an address that the account had from Google. Save removes the old
            // entry, and throws if another account has the new address.
            account.user.email = email;
            account.passwordHash = hash;
            SignIn(world, exchange, std::move(account));
        });
    });
}

// Signs in with Google or links it to the token's account. If another account has the Google
// address, a known account is left without one, while a new or newly linked account that takes the
// address fails in Save.
void Accounts::UseGoogle(const Exchange& exchange, const std::string& googleToken, const std::string& accessToken,
                         const std::optional<std::string>& token)
{
    exchange.OnWorker(_network, [=, this] {
        const GoogleIdentity identity = _google.Verify(googleToken, accessToken);
        exchange.InTransaction([=, this](Transaction& world) {
            const std::optional<Account> known = Account::FindByGoogleId(world, identity.id);
            // The token's account takes precedence over the one already known by the Google id. If
            // the two differ, Save throws, because the entry of the Google id names the other
            // account.
            Account account = token   ? OwnerOf(world, *token, TokenUse::Identity)
                              : known ? *known
                                      : NewAccount(world, exchange);
            // Linking the same Google id again is allowed and only renews the sign-in. Only a
            // different one is refused.
            if (!account.googleId.empty() && account.googleId != identity.id)
                throw AlreadyLinked();
            // Also for an account stored without one, unless another account has taken the address since.
            if (account.user.email.empty() && IsWellFormedEmail(identity.email) &&
                (!known || !Account::FindByEmail(world, identity.email)))
                account.user.email = identity.email;
            account.googleId = identity.id;
            account.user.name = identity.name;
            SignIn(world, exchange, std::move(account));
        });
    });
}

void Accounts::CheckEmail(std::string_view email)
{
    if (!IsWellFormedEmail(email))
        throw Error(ErrorCode::Invalid, BadEmailMessage);
}

void Accounts::CheckPassword(std::string_view password)
{
    if (password.size() < MinPasswordBytes || password.size() > MaxPasswordBytes)
        throw Error(ErrorCode::Invalid, "The password must be 6 to 1024 characters long.");
}

Account Accounts::NewAccount(Transaction& world, const Exchange& exchange)
{
    // A game on this machine has no address, and one player.
    // A refusal by either limit counts against neither.
    const std::string& address = exchange.Address();
    // This only asks, and the day's count is raised further down, once the minute's limit has let
    // the sign-up through.
    if (!address.empty() && !_signUpsToday.Allows(world, address))
        throw Error(ErrorCode::TooManyRequests, "Too many new accounts from this address today. Try again tomorrow.");
    if (!address.empty() && !_signUps.Admit(world, address))
        throw Error(ErrorCode::TooManyRequests, "Too many new accounts from this address. Try again in a minute.");
    if (!address.empty())
        _signUpsToday.Admit(world, address);
    // Nothing of the account is stored yet; that happens when Renew saves it.
    Account account;
    account.user.id = _chance.Id(UidLength);
    account.user.createdAt = world.Now();
    return account;
}

Account Accounts::OwnerOf(Transaction& world, std::string_view token, TokenUse use) const
{
    const Claims claims = _tokens.Verify(token, use, world.Now());
    const std::optional<Account> account = Account::Find(world, claims.uid);
    // The generation in the token must be the account's present one. After a password reset raises
    // it from 1 to 2, tokens issued under 1 are refused although they have not expired.
    if (!account || account->generation != claims.generation)
        throw Error(ErrorCode::Unauthenticated, "The token is no longer valid.");
    return *account;
}

void Accounts::SignIn(Transaction& world, const Exchange& exchange, Account account) const
{
    // Only a real sign-in sets this time, as a refresh does not pass through here.
    account.user.lastSignInAt = world.Now();
    Renew(world, exchange, std::move(account), "");
}

// Gives the account a new refresh token, drops those that are no longer good or too many, saves it
// and answers with the user and both tokens. An empty family starts a new one.
void Accounts::Renew(Transaction& world, const Exchange& exchange, Account account, const std::string& family) const
{
    const int64_t now = world.Now();
    std::vector<std::pair<int64_t, std::string>> byUse;
    for (const auto& [id, token] : account.refreshTokens.Children())
    {
        if (IsStillGood(account, id, now))
            byUse.emplace_back(token["usedAt"].AsInt64(), id);
    }
    // The new one makes one more: those used least recently go first.
    std::ranges::sort(byUse, std::greater());
    // With a limit of 3 and five good tokens, the two used last stay and the new one makes three.
    // A limit of 0 keeps them all, and the test also keeps the subtraction from going below zero.
    if (_options.signInsPerAccount > 0)
        byUse.resize(std::min(byUse.size(), static_cast<size_t>(_options.signInsPerAccount - 1)));
    Value kept;
    for (const auto& [usedAt, id] : byUse)
        kept.Set(id, account.refreshTokens[id]);
    const std::string id = _chance.Id(RefreshIdLength);
    // A first token x gets the family x, and the token y that later replaces it gets x as well,
    // which is how SignOut finds them together.
    kept.Set(id, Value::Map{{"usedAt", now}, {"family", family.empty() ? id : family}});
    account.refreshTokens = std::move(kept);
    account.keepsRefreshTokens = true;
    // This must come before the body is built, since Save also derives the user's providers and
    // whether the user is anonymous, and the answer reports them.
    account.Save(world);

    const auto issue = [&](TokenUse use, int64_t expiresAt, std::string tokenId) {
        // Both tokens carry the account's generation, so raising it ends both at once.
        return _tokens.Issue(use, {account.user.id, expiresAt, account.generation, std::move(tokenId)});
    };
    const Value body =
        Value::Map{{"user", account.user.ToValue()},
                   {"idToken", issue(TokenUse::Identity, now + Tokens::IdentityMilliseconds, "")},
                   {"validFor", Tokens::IdentityMilliseconds},
                   {"refreshToken", issue(TokenUse::Refresh, now + _options.refreshIdleMilliseconds, id)}};
    // The answer waits for the commit, so a client does not receive a refresh token that the store
    // has not kept.
    exchange.RespondAfter(world, {200, body.ToJson(), "application/json"});
}

} // namespace tov::backend
