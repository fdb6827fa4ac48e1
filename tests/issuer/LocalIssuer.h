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
    };

    LocalIssuer();
    ~LocalIssuer();

    const std::string& Address() const { return _server.Address(); }
    std::string KeysUrl() const { return Address() + "/keys"; }
    platform::GoogleSettings Settings() const { return {.issuer = Address(), .clientId = ClientId}; }
    // Stands in for the system's browser: visits the issuer's pages and follows their redirections.
    platform::AddressOpener::Launcher Browser();

    void SetVisitor(Visitor visitor);
    // A token for the visitor, without going through the browser.
    std::string IdToken(const std::string& nonce = {}) const;
    int RevocationCount() const;

private:
    using Fields = std::map<std::string, std::string>;
    using Reply = platform::LoopbackServer::Reply;

    Reply Handle(const platform::LoopbackServer::Request& request);
    Reply Authorize(Fields fields);
    Reply Redeem(Fields fields);
    Value Keys() const;
    std::string Sign(const std::string& text) const;

    mutable std::recursive_mutex _mutex;
    std::shared_ptr<evp_pkey_st> _key;
    Visitor _visitor;
    std::map<std::string, Fields> _grants; // What each unused code was asked for with.
    int _revocationCount = 0;
    platform::LoopbackServer _server;
    platform::HttpClient _browser;
    std::jthread _thread;
};

} // namespace tov::test
