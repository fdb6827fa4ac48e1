#include "backend/service/accounts/Accounts.h"

#include "backend/common/Crypto.h"
#include "backend/service/accounts/Mail.h"

namespace tov::backend
{

namespace
{

constexpr size_t UidLength = 28;
constexpr size_t MinPasswordBytes = 6;
constexpr size_t MaxPasswordBytes = 1024;

Error WrongCredentials()
{
    return Error(ErrorCode::Denied, "The email address or the password is wrong.");
}

Error AlreadyLinked()
{
    return Error(ErrorCode::Conflict, "The account already has such a sign-in.");
}

} // namespace

Accounts::Accounts(const ServiceOptions& options, bool threaded, Scheduler& scheduler, const Tokens& tokens,
                   Chance& chance, std::function<std::string()> resetFormUrl)
    : _options(options), _scheduler(scheduler), _tokens(tokens), _chance(chance),
      _resetFormUrl(std::move(resetFormUrl)), _google(options.google), _hashing(threaded ? 2 : 0),
      _network(threaded ? 2 : 0)
{
}

void Accounts::Stop()
{
    _hashing.Stop();
    _network.Stop();
}

void Accounts::Sweep(int64_t now)
{
    _signIns.ForgetOld(now);
    _resetMails.ForgetOld(now);
}

void Accounts::Serve(std::string_view action, const Form& form, const std::string& token, const Responder& respond)
{
    const Exchange exchange(_scheduler, respond);
    const std::string email = FieldOf(form, "email");
    const std::string secret = FieldOf(form, "secret");
    const bool google = FieldOf(form, "provider") == GoogleProvider;
    if (action == "anonymous")
        SignInAnonymously(exchange);
    else if (action == "refresh")
        Refresh(exchange, secret);
    else if (action == "signUp")
        AddPassword(exchange, email, secret, std::nullopt);
    else if (action == "signIn" && google)
        UseGoogle(exchange, secret, std::nullopt);
    else if (action == "signIn")
        SignInWithPassword(exchange, email, secret);
    else if (action == "link" && google)
        UseGoogle(exchange, secret, token);
    else if (action == "link")
        AddPassword(exchange, email, secret, token);
    else if (action == "reset")
        SendResetLink(exchange, email);
    else
        throw Error(ErrorCode::NotFound, "There is nothing here.");
}

void Accounts::SignInAnonymously(const Exchange& exchange)
{
    exchange.InTransaction([=, this](Transaction& world) { SignIn(world, exchange, NewAccount(world)); });
}

void Accounts::Refresh(const Exchange& exchange, const std::string& refreshToken)
{
    exchange.InTransaction([=, this](Transaction& world) {
        exchange.RespondAfter(world, IssueTokens(OwnerOf(world, refreshToken, TokenUse::Refresh), world.Now()));
    });
}

void Accounts::SignInWithPassword(const Exchange& exchange, const std::string& email, const std::string& password)
{
    CheckEmail(email);
    const auto admit = [=, this](const Account& checked) {
        exchange.InTransaction([=, this](Transaction& world) {
            const std::optional<Account> account = Account::Find(world, checked.user.id);
            if (!account || account->passwordHash != checked.passwordHash)
                throw WrongCredentials();
            _signIns.Forgive(account->user.id);
            SignIn(world, exchange, *account);
        });
    };
    const auto check = [=](const Account& account) {
        if (!MatchesPassword(password, account.passwordHash))
            throw WrongCredentials();
        admit(account);
    };
    exchange.InTransaction([=, this](Transaction& world) {
        const std::optional<Account> account = Account::FindByEmail(world, email);
        if (!account || account->passwordHash.empty())
            throw WrongCredentials();
        if (!_signIns.Admit(account->user.id, world.Now()))
            throw Error(ErrorCode::TooManyRequests, "Too many failed attempts. Try again later.");
        world.Afterwards([=, this] { exchange.OnWorker(_hashing, [=] { check(*account); }); });
    });
}

void Accounts::AddPassword(const Exchange& exchange, const std::string& email, const std::string& password,
                           const std::optional<std::string>& token)
{
    CheckEmail(email);
    CheckPassword(password);
    exchange.OnWorker(_hashing, [=, this] {
        const std::string hash = HashPassword(password, _options.cheapPasswords);
        exchange.InTransaction([=, this](Transaction& world) {
            Account account = token ? OwnerOf(world, *token, TokenUse::Identity) : NewAccount(world);
            if (!account.passwordHash.empty())
                throw AlreadyLinked();
            account.user.email = email;
            account.passwordHash = hash;
            SignIn(world, exchange, std::move(account));
        });
    });
}

void Accounts::UseGoogle(const Exchange& exchange, const std::string& googleToken,
                         const std::optional<std::string>& token)
{
    exchange.OnWorker(_network, [=, this] {
        const GoogleIdentity identity = _google.Verify(googleToken);
        exchange.InTransaction([=, this](Transaction& world) {
            const std::optional<Account> known = Account::FindByGoogleId(world, identity.id);
            Account account = token ? OwnerOf(world, *token, TokenUse::Identity) : known ? *known : NewAccount(world);
            if (!account.googleId.empty() && account.googleId != identity.id)
                throw AlreadyLinked();
            if (!known && account.user.email.empty() && IsWellFormedEmail(identity.email))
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

Account Accounts::NewAccount(Transaction& world)
{
    Account account;
    account.user.id = _chance.Id(UidLength);
    account.user.createdAt = world.Now();
    return account;
}

Account Accounts::OwnerOf(Transaction& world, std::string_view token, TokenUse use) const
{
    const Claims claims = _tokens.Verify(token, use, world.Now());
    const std::optional<Account> account = Account::Find(world, claims.uid);
    if (!account || account->generation != claims.generation)
        throw Error(ErrorCode::Unauthenticated, "The token is no longer valid.");
    return *account;
}

void Accounts::SignIn(Transaction& world, const Exchange& exchange, Account account) const
{
    account.user.lastSignInAt = world.Now();
    account.Save(world);
    exchange.RespondAfter(world, IssueTokens(account, world.Now()));
}

HttpResponse Accounts::IssueTokens(const Account& account, int64_t now) const
{
    const auto issue = [&](TokenUse use, int64_t expiresAt) {
        return _tokens.Issue(use, {account.user.id, expiresAt, account.generation});
    };
    const Value body = Value::Map{{"user", account.user.ToValue()},
                                  {"idToken", issue(TokenUse::Identity, now + Tokens::IdentityMilliseconds)},
                                  {"validFor", Tokens::IdentityMilliseconds},
                                  {"refreshToken", issue(TokenUse::Refresh, INT64_MAX)}};
    return {200, body.ToJson(), "application/json"};
}

} // namespace tov::backend
