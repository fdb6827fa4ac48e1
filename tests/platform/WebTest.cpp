#include "issuer/LocalIssuer.h"
#include "platform/PlatformFixture.h"
#include "platform/web/Query.h"

namespace tov::platform
{
namespace
{

class Web : public PlatformFixture
{
protected:
    // The base constructor has already built a platform with default settings. This second start
    // has to wait for the body, as _issuer is constructed only after the base.
    Web() { Restart({.google = _issuer.Settings(), .launcher = _issuer.Browser()}); }

    GoogleSignIn& Google() { return _platform->Google(); }

    // Begins a sign-in that no browser answers, and gives the fields of the consent page's address.
    std::map<std::string, std::string> CatchConsentPage(std::optional<Task<SignInResult>>& signIn)
    {
        TaskSource<std::string> page;
        _platform->Addresses().SetLauncher([page](const std::string& address) {
            page.Complete(address.substr(address.find('?') + 1));
            return true;
        });
        // The launcher has to be in place first, and the task goes to the caller so that it can
        // stay pending after this returns.
        signIn = Google().SignIn();
        return DecodeQuery(Await(page.GetTask()));
    }

    test::LocalIssuer _issuer;
};

TEST_F(Web, HttpTellsSuccessErrorStatusAndConnectionFailureApart)
{
    auto& http = _platform->Http();
    const LoopbackServer silent({});
    // The temporary server is gone at the end of this statement, so its address is one where
    // nothing listens.
    const std::string closed = LoopbackServer({}).Address();
    EXPECT_EQ(Value::Parse(Await(http.Get(_issuer.KeysUrl())).body)["keys"].Size(), 1);

    const HttpResponse refused = Await(http.PostForm(_issuer.Address() + "/token", "code=none"));
    EXPECT_EQ(refused.result, HttpResult::ErrorStatus);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(Value::Parse(refused.body)["error"], "invalid_grant");

    for (const std::string& url : {closed + "/?token=secret", silent.Address(), std::string("file:///etc/hostname")})
    {
        const HttpResponse response = Await(http.Get(url, 0.1f));
        EXPECT_EQ(response.result, HttpResult::ConnectionError) << url;
        EXPECT_EQ(response.error.find("secret"), std::string::npos);
    }

    // Quitting does not wait for an answer: this one would outlast the test's time limit.
    http.Get(silent.Address(), 3600);
    Restart();
}

TEST_F(Web, SignInGivesTheAccountUntilItIsDisconnected)
{
    const SignInResult result = Await(Google().SignIn());
    ASSERT_EQ(result.status, SignInStatus::Succeeded) << result.error;
    EXPECT_EQ(result.email, "robin@example.invalid");
    EXPECT_EQ(result.displayName, "Robin Meadow");
    EXPECT_EQ(Await(Google().SignInSilently()).idToken, result.idToken);

    EXPECT_TRUE(Await(Google().Disconnect()));
    EXPECT_EQ(_issuer.RevocationCount(), 1);
    EXPECT_EQ(Await(Google().SignInSilently()).status, SignInStatus::Failed);
}

TEST_F(Web, SignInRefusesWhatIsNotMeantForIt)
{
    for (const char* claim : {"nonce", "aud", "iss"})
    {
        _issuer.SetVisitor({.claimOverrides = {{claim, "another"}}});
        EXPECT_EQ(Await(Google().SignIn()).status, SignInStatus::Failed) << claim;
    }
    // Replaces the whole visitor, so the last claim override does not linger. Declining counts as
    // Cancelled, unlike the Failed of a bad claim.
    _issuer.SetVisitor({.consents = false});
    EXPECT_EQ(Await(Google().SignIn()).status, SignInStatus::Cancelled);

    for (const GoogleSettings& settings :
         {GoogleSettings{}, GoogleSettings{.issuer = "http://127.0.0.1:1@example.invalid", .clientId = "id"}})
    {
        Restart({.google = settings});
        const auto signIn = Google().SignIn();
        ASSERT_TRUE(signIn.IsDone()) << "no request is sent";
        EXPECT_EQ(signIn.Result().status, SignInStatus::Failed);
    }
}

TEST_F(Web, AWaitingSignInIgnoresForgedAnswersAndGivesUpInTheEnd)
{
    std::optional<Task<SignInResult>> signIn;
    auto page = CatchConsentPage(signIn);
    EXPECT_EQ(Await(_platform->Http().Get(page["redirect_uri"] + "?code=stolen&state=guess")).status, 404);
    EXPECT_FALSE(signIn->IsDone());

    // One large step stands in for the wait, and the result is read straight after it, without
    // Await.
    _platform->Step(121);
    EXPECT_EQ(signIn->Result().status, SignInStatus::Cancelled);
    EXPECT_EQ(Await(_platform->Http().Get(page["redirect_uri"])).result, HttpResult::ConnectionError);

    // The platform is torn down under a pending sign-in, whose task outlives it in this scope.
    CatchConsentPage(signIn);
    Restart();
}

} // namespace
} // namespace tov::platform
