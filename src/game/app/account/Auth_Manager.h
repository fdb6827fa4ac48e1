#pragma once

#include "backend/client/Auth.h"
#include "engine/scene/Component.h"

namespace tov
{
class Button;
class Dropdown;
class GoogleAccountSignIn;
class Group;
class Label;
class Page;
class PulseAnimationUI;
class TextField;

// The text ids of the account feedback.
namespace feedback
{
inline constexpr const char* PasswordTooWeak = "p_authentification_01";
inline constexpr const char* PasswordMismatch = "p_authentification_02";
inline constexpr const char* Pending = "p_authentification_03";
inline constexpr const char* BadEmail = "p_authentification_04";
inline constexpr const char* TryAgain = "p_authentification_05";
inline constexpr const char* EmailEmpty = "p_authentification_06";
inline constexpr const char* PasswordEmpty = "p_authentification_07";
inline constexpr const char* ResetSent = "p_authentification_08";
inline constexpr const char* GooglePending = "p_authentification_09";
inline constexpr const char* GoogleFailed = "p_authentification_10";
inline constexpr const char* GoogleRefused = "p_authentification_11";
inline constexpr const char* LinkFailed = "p_authentification_12";
} // namespace feedback

// The player's account from first start to sign-out (Auth_Manager.cpp), and the sign-in panel (Auth_ManagerPanel.cpp).
class Auth_Manager : public Component
{
public:
    enum class PageType
    {
        MainPage,
        SignUp,
        SignUpWithMail,
        SignIn,
        None
    };

    // Goes straight into the game with a player who is still signed in, or with a new anonymous account on a device
    // that had one. Otherwise it opens the panel.
    Task<> Initialize(bool shouldInitializeWithSubscribe);
    Task<> CreateAnonymousPlayerAndInitialize();
    // Links the current anonymous account to the credential.
    Task<> AnonymousSignUp(backend::Credential credential);
    // Where every successful road ends.
    void GoOnIntoGame(const backend::User& user);

    Task<> DeleteAnonymAndGoToStart();
    Task<> GoToStartAndSignout();
    void SignOut();
    // Deletes the player's data and then, if that worked, the login. Says whether both did.
    static Task<bool> DeleteDataAndLogin(std::string uid, std::string token);
    static Task<bool> DeleteUser(std::string uid, std::string token);
    // Stops all sound and loads the start scene, whose new root then shows the failure, if there was one.
    static Task<> ReturnToStart(bool hasFailed = false);
    // The remembered e-mail and the terms consent go, so that the next start is that of a device new to the game.
    static void ForgetThisDevice();
    // The world was restored from an earlier copy under the game: the same player goes in again, and everything is
    // read anew, as at a start.
    Task<> ReadTheWorldAnew();

    // The device record names the anonymous account that was made on this device.
    static Task<> CreateUdid();
    static void EraseUdid();

    static std::optional<backend::User> GetCurrentUser();
    static bool IsUserAnonymous();
    // "anonymous", or the providers: "google", "password"...
    static std::string GetStringFromUserType();

    void InitializeUI();
    // The panel on its sign-in page, whether or not this device ever stored the consent.
    void ReopenOnSignIn();
    void OpenSignUpAndAuthPanel();
    void CloseAuthPanelIfSignUp();
    void OpenPage(PageType type);
    void PreviousPage();
    void CloseAllPage();
    void ShowFeedback(const char* id, bool closable = true);
    void HideFeedback();

    // For managers to detach their database listeners.
    Event<> OnInstantBeforeDeleteUser;
    Event<> OnInstantBeforeSignOut;

    Ref<GoogleAccountSignIn> _google;
    Ref<Object> _authPannel;
    std::vector<Ref<Page>> _pages;
    Ref<Button> _backButton;
    Ref<Dropdown> _languageDropdown;
    Ref<Object> _cguContainer;
    Ref<Object> _cguCheckBoxCross;
    Ref<Button> _cguToggleButton;
    Ref<Button> _OpenCGULinkButton;
    Ref<Button> _newGameButton;
    Ref<Group> _buttonsCanvasGroup;
    Ref<Button> _openSignUpButton;
    Ref<Button> _openSignInButton;
    Ref<Button> _openMailPannelButton;
    Ref<Button> _signInFromSignUpButton;
    Ref<TextField> _signInEmailField;
    Ref<TextField> _signInPasswordField;
    Ref<Button> _signInButton;
    Ref<Button> _forgotPasswordButton;
    Ref<TextField> _signUpEmailField;
    Ref<TextField> _signUpPasswordField;
    Ref<TextField> _signUpConfirmPasswordField;
    Ref<Button> _signUpButton;
    Ref<Button> _feedbackPanel;
    Ref<Label> _feedbackText;

private:
    static constexpr const char* ConsentKey = "CGU_Langue";
    static constexpr const char* LastEmailKey = "MailLastConnection";

    Task<> CheckUser();
    void ResumeSession(const backend::User& user);
    Task<> ReplaceLostAnonymous(std::string oldUid);
    Task<std::optional<backend::User>> CreateAnonymousPlayer();
    void OnLinkFailed(const std::string& error);
    void CloseUIAfterSignIn();
    // Reports a step of the terms screen as a tutorial of one step, if that screen was shown.
    void LogFirstStartStep(const char* type) const;

    void Subscribe();
    Page* GetPage(PageType type) const;
    void ClosePage(PageType type);
    void RestartConnexionFlow();
    void ToggleCGU();
    void OpenCGULinkButton();
    void OpenSignUp();
    void OpenSignIn();
    void CheckSignIn();
    Task<> ClicOnSignIn();
    void CheckCreateAnAccount();
    Task<> ClicOnSignUp();
    Task<> CreateAccount(std::string email, std::string password);
    Task<> ClicOnPasswordRecovery();
    // Shows why the backend refused a form. The e-mail stays as typed; the other `fields` are emptied, unless the
    // address was at fault.
    void ShowRefusal(const std::exception_ptr& failure, TextField& email, std::initializer_list<Ref<TextField>> fields);

    PageType _actualPageType = PageType::None;
    bool _cguAccepted = false;
    bool _wasCGUDisplayed = false;
    bool _regexOk = false;
    bool _confirmationOk = false;
};

// One page of the sign-in panel.
class Page : public Component
{
public:
    Page(Auth_Manager::PageType type, Auth_Manager::PageType previous) : PageType(type), PreviousPage(previous) {}

    Auth_Manager::PageType PageType;
    // None when there is no way back.
    Auth_Manager::PageType PreviousPage;
};

// The sign-in panel and the feedback panel, on the application root.
Auth_Manager& AddSignInPanel(Object& root);
} // namespace tov
