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
    // The buttons' action.
    Task<> SignInWithGoogle() { return OnSignIn(); }
    Task<> OnSignIn();
    Task<> OnSignInSilently();
    Task<> OnGamesSignIn();
    void SignOutFromGoogle();
    void OnDisconnect();
    // Links or signs in with the account's token, on its own.
    void SignInWithGoogleOnBackend(std::string idToken);

    Ref<Auth_Manager> _auth;
    // Empty for the one that the game was started with.
    std::string webClientId;
    // Shown only when the game was given a client id, without which every sign-in fails.
    std::vector<Ref<Object>> _buttons;

private:
    void OnStart() override;
    Task<> OnAuthenticationFinished(platform::SignInResult result);
    Task<> SignInOnBackend(std::string idToken, std::string accessToken = {});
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
