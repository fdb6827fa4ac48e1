#pragma once

#include "core/Value.h"
#include "platform/signin/GoogleSignIn.h"
#include "platform/web/AddressOpener.h"
#include "platform/web/HttpClient.h"
#include "platform/web/LoopbackServer.h"

#include <mutex>
#include <thread>

struct evp_pkey_st;

namespace tov::test
{

// An OpenID Connect issuer on this machine, with its own thread. It checks the proof key and signs real RS256 tokens.
// Give the platform Settings() and Browser(), and the backend ClientId, Address() and KeysUrl().
class LocalIssuer
{
public:
    static constexpr const char* ClientId = "tovaria-tests";

    // Who sits at the browser, and what they do on the consent page.
    struct Visitor
    {
        std::string subject = "1001";
        std::string name = "Robin Meadow";
        std::string email = "robin@example.invalid";
        bool consents = true;
        Value::Map claimOverrides = {}; // For tokens that must be refused.
        // Tells the name and the address only at the UserInfo endpoint, and not in the ID token.
        bool namedAtUserInfo = false;
    };

    LocalIssuer();
    ~LocalIssuer();

    const std::string& Address() const { return _server.Address(); }
    std::string KeysUrl() const { return Address() + "/keys"; }
    std::string UserInfoUrl() const { return Address() + "/userinfo"; }
    platform::GoogleSettings Settings() const { return {.issuer = Address(), .clientId = ClientId}; }
    // Stands in for the system's browser: visits the issuer's pages and follows their redirections.
    platform::AddressOpener::Launcher Browser();

    void SetVisitor(Visitor visitor);
    // A token for the visitor, without going through the browser.
    std::string IdToken(const std::string& nonce = {}) const;
    // An access token for the visitor, as the token endpoint gives it beside the ID token.
    std::string AccessToken();
    int RevocationCount() const;

private:
    using Fields = std::map<std::string, std::string>;
    using Reply = platform::LoopbackServer::Reply;

    Reply Handle(const platform::LoopbackServer::Request& request);
    Reply Authorize(Fields fields);
    Reply Redeem(Fields fields);
    Reply UserInfo(const std::string& authorization) const;
    Value Keys() const;
    std::string Sign(const std::string& text) const;

    mutable std::recursive_mutex _mutex;
    std::shared_ptr<evp_pkey_st> _key;
    Visitor _visitor;
    std::map<std::string, Fields> _grants;        // What each unused code was asked for with.
    std::map<std::string, Visitor> _accessTokens; // Whom each access token stands for.
    int _revocationCount = 0;
    platform::LoopbackServer _server;
    platform::HttpClient _browser;
    std::jthread _thread;
};

} // namespace tov::test
