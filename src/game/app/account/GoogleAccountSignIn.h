#pragma once

#include "backend/client/Auth.h"
#include "engine/scene/Component.h"
#include "platform/signin/GoogleSignIn.h"

namespace tov
{
class Auth_Manager;

// The Google buttons: links an anonymous player's account, and signs anyone else in or up.
class GoogleAccountSignIn : public Component
{
public:
    Task<> SignInWithGoogle();
    Task<> OnSignInSilently();
    Task<> OnGamesSignIn();
    void SignOutFromGoogle();
    void OnDisconnect();

    Ref<Auth_Manager> _auth;
    // Empty for the one that the game was started with.
    std::string webClientId;

private:
    Task<> OnAuthenticationFinished(platform::SignInResult result);
    Task<> SignInWithCredential(backend::Credential credential);
};

// Hides the Apple buttons: the game offers no such sign-in.
class Auth_Apple : public Component
{
public:
    std::vector<Ref<Object>> _buttons;

private:
    void OnStart() override;
};
} // namespace tov
