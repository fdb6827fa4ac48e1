/*
 * Runs the account service through real clients and plain HTTP requests: linking and signing in,
 * password resets by mail, Google tokens and sign-outs. Most tests play devices named by a letter,
 * move the Clock instead of waiting, and restart the server to see what was really stored. A
 * device's sign-in is kept in a file of its name, from which some tests take the refresh token to
 * try it again behind the client's back.
 */
#include "backend/World.h"

#include "backend/service/Service.h"
#include "backend/store/PostgresStore.h"
#include "core/Clock.h"
#include "core/Text.h"
#include "issuer/LocalIssuer.h"

#include <boost/asio/ip/tcp.hpp>

namespace tov::backend
{

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

// The "&", space, "ö" and "+" would each be garbled by a form that was not encoded properly.
const Credential Ana = Credential::Password("ana@example.org", "p&ss wörd+1");

// Follows the link in a reset mail as a browser would, and posts `password` unless it is empty.
int UseResetLink(const std::string& mail, const std::string& password)
{
    // The link runs up to the carriage return that ends its line. Both TakeMail and ReceiveOneMail
    // must therefore leave the line ends as they were.
    const size_t start = mail.find("http://");
    const std::string link = mail.substr(start, mail.find('\r', start) - start);
    const std::string form = link.substr(link.find('?') + 1) + "&" + EncodeForm({{"password", password}});
    // An empty password opens the page with the whole link. Otherwise the link is cut at its "?",
    // and its query travels in the posted form together with the password.
    return (password.empty() ? Browse(link) : Browse(link.substr(0, link.find('?')), form)).status;
}

// Expects a mail in the outbox and removes it, so that the next call finds the next mail and not
// this one again.
std::string TakeMail(const std::filesystem::path& world)
{
    const std::filesystem::path file = std::filesystem::directory_iterator(world / "outbox")->path();
    const std::string mail = ReadFile(file).value();
    std::filesystem::remove(file);
    return mail;
}

// Plays an SMTP server for one mail, and yields all that it was told.
std::string ReceiveOneMail(boost::asio::ip::tcp::acceptor& acceptor)
{
    // Blocks until a client connects, so the mail has to be on its way before this is called.
    boost::asio::ip::tcp::iostream stream(acceptor.accept());
    std::string heard;
    bool inBody = false;
    stream << "220 ready\r\n" << std::flush;
    for (std::string line; std::getline(stream, line);)
    {
        heard += line + '\n';
        // True from "DATA" up to the lone "." that ends the mail. getline leaves the carriage
        // return on each line, hence the "\r" in both.
        inBody = line == "DATA\r" || (inBody && line != ".\r");
        // Lines of the mail itself get no answer. "DATA" gets 354, while other commands and the
        // closing "." get 250; the loop ends when the client hangs up.
        if (!inBody || line == "DATA\r")
            stream << (inBody ? "354 go on\r\n" : "250 ok\r\n") << std::flush;
    }
    return heard;
}

} // namespace

WORLD_SUITE(AccountsTest);

// An anonymous account that gains a password keeps its id and data, and the device is still signed
// in after 40 days and a restart.
TEST_P(AccountsTest, LinkingKeepsTheUidAndTheSignInOutlivesTheRun)
{
    const Player player = Join("a");
    EXPECT_TRUE(player.GetAuth().CurrentUser()->anonymous);
    Wait(player.Own("level").Set(3));
    Clock::Advance(10);
    Wait(player.GetAuth().LinkCredential(Ana));
    Clock::Advance(40 * 86400);
    Restart();

    const Player again = Visitor("a");
    const User user = again.GetAuth().CurrentUser().value();
    EXPECT_EQ(user.id, player.uid);
    EXPECT_EQ(user.email, Ana.email);
    EXPECT_FALSE(user.anonymous);
    EXPECT_THAT(user.providers, ElementsAre("password"));
    // The clock moved 10 seconds between joining and linking, so linking counts as a sign-in and
    // leaves the creation time alone.
    EXPECT_EQ(user.lastSignInAt - user.createdAt, 10'000);
    EXPECT_EQ(Read(again.Own("level")), 3);
    EXPECT_NE(Join("b").uid, player.uid);
    // The address is matched without regard to case, and leads a third device to the same account.
    EXPECT_EQ(Wait(Visitor("c").GetAuth().SignIn(Credential::Password("ANA@example.org", Ana.secret))).id, player.uid);

    // Signing out ends the sign-in on the server too, wherever its refresh token was copied.
    Settle();
    // Read before the sign-out, to have a copy that the client cannot forget.
    const std::string refresh = Json(ReadFile(_folder.Path() / "a.json").value())["refreshToken"].Text();
    again.GetAuth().SignOut();
    Settle();
    EXPECT_EQ(Fetch({true, "/auth/refresh", EncodeForm({{"secret", refresh}})}).status, 401);
    Restart();
    // After a restart the device does not come back signed in, so the sign-out was stored there
    // too.
    EXPECT_FALSE(Visitor("a").GetAuth().CurrentUser());
}

TEST_P(AccountsTest, BadAddressesAndPasswordsAreRefused)
{
    Auth& auth = Join("a").GetAuth();
    // Tries a missing name, a missing host, a host without a dot, a space, two "@" and an empty
    // label. The last holds a line break, after which a mail would begin a further header.
    for (const char* email : {"", "ana", "@example.org", "ana@", "ana@org", "a b@example.org", "a@b@example.org",
                              "ana@example..org", "ana@example.org\r\nBcc: x@example.org"})
    {
        EXPECT_STREQ(ErrorOf(auth.SignUp(email, "secret1")).what(), "The email address is badly formatted.") << email;
        EXPECT_STREQ(ErrorOf(auth.SignIn(Credential::Password(email, "secret1"))).what(), BadEmailMessage);
        EXPECT_STREQ(ErrorOf(auth.SendPasswordReset(email)).what(), BadEmailMessage);
    }
    EXPECT_EQ(StatusOf(auth.SignUp(Ana.email, "short")), 400);
    // No account has this address yet, and the answer is the same 403 that a wrong password gets.
    EXPECT_EQ(StatusOf(auth.SignIn(Ana)), 403);

    Wait(Visitor("b").GetAuth().SignUp(Ana.email, Ana.secret));
    // Differs from the address in use by case alone, and is still taken.
    EXPECT_STREQ(ErrorOf(auth.SignUp("Ana@Example.org", "secret1")).what(), EmailInUseMessage);
    EXPECT_STREQ(ErrorOf(auth.LinkCredential(Ana)).what(), "The email address is already in use by another account.");
    // The refusals have left the device with the anonymous account it began with.
    EXPECT_TRUE(auth.CurrentUser()->anonymous);
}

TEST_P(AccountsTest, PasswordsAreHashedAndGuessingIsSlowed)
{
    // Asks for the real cost of hashing, which the stored hash is compared with at the end.
    _options.cheapPasswords = false;
    Restart();
    Auth& auth = Visitor("a").GetAuth();
    Wait(auth.SignUp(Ana.email, Ana.secret));
    for (int guess = 0; guess < 5; ++guess)
        EXPECT_EQ(StatusOf(auth.SignIn(Credential::Password(Ana.email, "guess"))), 403);
    // After five wrong guesses even the right password is turned away, with 429 and not 403, until
    // some time has passed.
    EXPECT_EQ(StatusOf(auth.SignIn(Ana)), 429);
    Clock::Advance(3);
    EXPECT_EQ(StatusOf(auth.SignIn(Ana)), Ok);
    // A second sign-in at once shows that the success has lifted the delay.
    EXPECT_EQ(StatusOf(auth.SignIn(Ana)), Ok);

    Restart();
    const std::string file = StoredBytes();
    // Looks at the raw bytes of the store: the hash names its algorithm and costs, and the
    // password itself is nowhere.
    EXPECT_TRUE(text::Contains(file, "$argon2id$v=19$m=19456,t=2"));
    EXPECT_FALSE(text::Contains(file, Ana.secret));
}

TEST_P(AccountsTest, ASignInThatTheWorldDoesNotKnowEndsAtTheFirstRead)
{
    const std::string uid = Join("a").uid;
    LoseWorld();
    Restart();
    const Player stranger = Visitor("a");
    // The device still believes in its sign-in, since nothing has asked the server yet.
    EXPECT_EQ(stranger.uid, uid);
    // The read is answered all the same, but it ends the sign-in that the new world has no account
    // for.
    EXPECT_EQ(Read(stranger.At("Data/1_7_3/Prod/Online")), true);
    EXPECT_FALSE(stranger.GetAuth().CurrentUser());
}

TEST_P(AccountsTest, ATokenThatExpiresOnTheWayIsRenewedUnnoticed)
{
    const Player late = Join("b");
    // Gets earlier requests out of the way, so that the three adds are what is waiting when the
    // token expires.
    Settle();
    std::vector<Task<int>> adds;
    // This holds the service up while the requests are sent and the hour passes.
    Operator().GetService().Operate([&](Transaction&) {
        for (int add = 0; add < 3; ++add)
            adds.push_back(late.Own("count").Add(1));
        Clock::Advance(3600);
    });
    // Results of 1, 2 and 3 show that each add took effect once and in order, even though it had
    // to be sent with a new token.
    for (int add = 0; add < 3; ++add)
        EXPECT_EQ(Wait(adds[add]), add + 1);
}

TEST_P(AccountsTest, AResetLinkWorksOnceAndNotForLong)
{
    const Player player = Visitor("a");
    Auth& auth = player.GetAuth();
    Wait(auth.SignUp(Ana.email, Ana.secret));
    // Succeeds for an unknown address, so the answer does not tell who has an account; the missing
    // outbox shows that no mail was written.
    Wait(auth.SendPasswordReset("nobody@example.org"));
    EXPECT_FALSE(std::filesystem::exists(_options.folder / "outbox"));

    Wait(auth.SendPasswordReset(Ana.email));
    const std::string stale = TakeMail(_options.folder);
    // One second more than an hour.
    Clock::Advance(3601);
    EXPECT_EQ(UseResetLink(stale, "too late"), 401);

    Wait(auth.SendPasswordReset(Ana.email));
    const std::string mail = TakeMail(_options.folder);
    // Neither opening the page nor posting a password that is too short uses up the link, so the
    // third try still works.
    EXPECT_EQ(UseResetLink(mail, ""), Ok);
    EXPECT_EQ(UseResetLink(mail, "tiny"), 400);
    EXPECT_EQ(UseResetLink(mail, "new password"), Ok);
    EXPECT_EQ(UseResetLink(mail, "once more"), 401);

    // The reset has also ended the sign-in that this device held from before.
    EXPECT_EQ(StatusOf(auth.IdToken()), 401);
    EXPECT_EQ(StatusOf(auth.SignIn(Ana)), 403);
    EXPECT_EQ(StatusOf(auth.SignIn(Credential::Password(Ana.email, "new password"))), Ok);
}

TEST_P(AccountsTest, TheResetMailGoesBySmtpWhenThatIsSetUp)
{
    boost::asio::io_context context;
    // Port 0 lets the system pick a free one, which the SMTP address below then names.
    boost::asio::ip::tcp::acceptor acceptor(context, {boost::asio::ip::address_v4::loopback(), 0});
    _options.mail.smtpUrl = "smtp://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port());
    Restart();
    Auth& auth = Visitor("a").GetAuth();
    Wait(auth.SignUp(Ana.email, Ana.secret));

    // Not waited for yet: the sending finishes once the mail server has answered, and that server
    // is played by this same thread in the next line.
    const Task<> sent = auth.SendPasswordReset(Ana.email);
    const std::string mail = ReceiveOneMail(acceptor);
    Wait(sent);
    EXPECT_THAT(mail, HasSubstr("RCPT TO:<ana@example.org>"));
    EXPECT_EQ(UseResetLink(mail, "new password"), Ok);

    // With nobody listening any more, the failure to send reaches the player as 503.
    acceptor.close();
    EXPECT_EQ(StatusOf(auth.SendPasswordReset(Ana.email)), 503);
}

TEST_P(AccountsTest, GoogleTokensAreVerified)
{
    test::LocalIssuer issuer;
    // Without the settings for Google, even a genuine token gets 503, which sets it apart from the
    // 403 of a refused one.
    EXPECT_EQ(StatusOf(Visitor("a").GetAuth().SignIn(Credential::Google(issuer.IdToken()))), 503);
    _options.google = {test::LocalIssuer::ClientId, issuer.Address(), issuer.KeysUrl(), issuer.UserInfoUrl()};
    Restart();

    const Player player = Join("a");
    const std::string genuine = issuer.IdToken();
    const User linked = Wait(player.GetAuth().LinkCredential(Credential::Google(genuine)));
    EXPECT_EQ(linked.id, player.uid);
    EXPECT_EQ(linked.name, "Robin Meadow");
    EXPECT_THAT(Wait(player.GetAuth().LinkCredential(Ana)).providers, ElementsAre("google.com", "password"));

    Auth& other = Join("b").GetAuth();
    // The Google account belongs to the first player, so another cannot link it, but signing in
    // with it leads to that player.
    EXPECT_STREQ(ErrorOf(other.LinkCredential(Credential::Google(genuine))).what(), EmailInUseMessage);
    EXPECT_EQ(Wait(other.SignIn(Credential::Google(genuine))).id, player.uid);

    // Makes a properly signed token with the given claims changed. Each call replaces the issuer's
    // whole visitor, so changes do not pile up.
    const auto tokenWith = [&](Value::Map claims) {
        issuer.SetVisitor({.claimOverrides = std::move(claims)});
        return issuer.IdToken();
    };
    // Has its own subject, but claims Ana's address without its being verified.
    const std::string newcomer = tokenWith({{"sub", "2"}, {"email", Ana.email}, {"email_verified", false}});
    const std::vector<std::string> parts = text::Split(newcomer, '.');
    const Value audiences = Value::Array{test::LocalIssuer::ClientId, "another-game"};
    // In order: another audience, another issuer, an expiry that is now, an expiry given as text,
    // and two audiences with the party missing or wrong. Then come the newcomer's claims under the
    // signature of another token, the same claims without a signature, and no token at all.
    const std::string refused[] = {
        tokenWith({{"aud", "another-game"}}),
        tokenWith({{"iss", "https://example.org"}}),
        tokenWith({{"exp", Clock::UnixSeconds()}}),
        tokenWith({{"exp", std::to_string(Clock::UnixSeconds() + 3600)}}),
        tokenWith({{"aud", audiences}}),
        tokenWith({{"aud", audiences}, {"azp", "another-game"}}),
        parts[0] + "." + parts[1] + genuine.substr(genuine.rfind('.')),
        "eyJhbGciOiJub25lIn0." + parts[1] + ".",
        "",
    };
    // The difference of the pointers is the token's place in the list, which a failure then
    // prints.
    for (const std::string& token : refused)
        EXPECT_EQ(StatusOf(other.SignIn(Credential::Google(token))), 403) << &token - refused;
    // The token whose claims were refused under a wrong signature is accepted whole. The
    // unverified address neither leads to Ana's account nor is stored.
    const User created = Wait(other.SignIn(Credential::Google(newcomer)));
    EXPECT_NE(created.id, player.uid);
    EXPECT_EQ(created.email, "");
    // Two audiences are fine when the party is this client. The subject is the default one again,
    // so this is the first player.
    EXPECT_EQ(
        Wait(other.SignIn(Credential::Google(tokenWith({{"aud", audiences}, {"azp", test::LocalIssuer::ClientId}}))))
            .id,
        player.uid);

    // An issuer that tells the name and the address only to whoever holds the access token.
    issuer.SetVisitor({.subject = "3", .name = "Lee Brook", .email = "lee@example.org", .namedAtUserInfo = true});
    const User told = Wait(Join("c").GetAuth().SignIn(Credential::Google(issuer.IdToken(), issuer.AccessToken())));
    EXPECT_EQ(told.name, "Lee Brook");
    EXPECT_EQ(told.email, "lee@example.org");
    // One stored without an address, when the issuer was not asked, gets it at a later sign-in.
    issuer.SetVisitor({.subject = "5", .name = "Sam Fern", .email = "sam@example.org", .namedAtUserInfo = true});
    Auth& sam = Join("e").GetAuth();
    // Without the access token the sign-in still works, but nothing tells the address.
    EXPECT_EQ(Wait(sam.SignIn(Credential::Google(issuer.IdToken()))).email, "");
    EXPECT_EQ(Wait(sam.SignIn(Credential::Google(issuer.IdToken(), issuer.AccessToken()))).email, "sam@example.org");
    // The ID token is for subject 4 and the user info for subject 3, so the sign-in is refused
    // rather than given another person's name.
    issuer.SetVisitor({.subject = "4", .claimOverrides = {{"userinfo_sub", "3"}}, .namedAtUserInfo = true});
    EXPECT_EQ(StatusOf(Join("d").GetAuth().SignIn(Credential::Google(issuer.IdToken(), issuer.AccessToken()))), 403);
}

using AccountsOnPostgres = World;
INSTANTIATE_TEST_SUITE_P(, AccountsOnPostgres, testing::Values(Reach::Postgres), NameOf);

// A server that has long been alone finds the world held by another server's read as a sign-out reads the account: the
// sign-out runs again, and still ends the sign-in: it is not answered as failed, nor as done while the token goes on
// working.
TEST_P(AccountsOnPostgres, ASignOutHeldUpByAnotherServerStillEndsTheSignIn)
{
    Join("a");
    const std::filesystem::path kept = _folder.Path() / "a.json";
    // The file is written some time after joining, so the test waits for it before taking the
    // token.
    PumpUntil([&] { return ReadFile(kept).has_value(); });
    const std::string refresh = Json(ReadFile(kept).value())["refreshToken"].Text();
    // A fresh start, so that the account is read from the database and not from what the server kept.
    Restart();
    const std::unique_ptr<Store> other = OpenPostgresStore(_postgres->Address(), true);
    for (int write = 0; write < 40; ++write)
        Operator().Write("Players/other/count", write);
    // From here to the rollback the other server has a transaction open that has read from the
    // world, and the sign-out has to get through in the meantime.
    other->Begin();
    EXPECT_TRUE(other->Read(Path::Parse("QVY_prod/Players/reader/seeds")).IsNull());
    EXPECT_EQ(Fetch({true, "/auth/signOut", EncodeForm({{"secret", refresh}})}).status, 200);
    other->Rollback();
    // The 200 above could be an empty promise; this shows that the token has really stopped
    // working.
    EXPECT_EQ(Fetch({true, "/auth/refresh", EncodeForm({{"secret", refresh}})}).status, 401);
}

} // namespace tov::backend
