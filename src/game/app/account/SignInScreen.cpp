/*
 * Builds the account panel in code and hands its widgets to Auth_Manager, which gives them their
 * behaviour. AddSignInPanel creates the components first, then a hidden screen with its pages, and
 * last a separate feedback screen. Pages are registered with the page behind them, and that link
 * drives back navigation. The members filled in here have to be set before Auth_Manager wires its
 * events.
 */
#include "game/app/account/Auth_Manager.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/TextField.h"
#include "game/Scenes.h"
#include "game/app/account/GoogleAccountSignIn.h"
#include "game/app/settings/SettingsManager.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/kit/Kit.h"
#include "game/kit/MotionWidgets.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;
using PageType = Auth_Manager::PageType;

kit::Box AddPage(Auth_Manager& auth, kit::Box page, PageType type, PageType previous)
{
    // Hidden at first, as OpenPage is what activates a page. The previous type is what the back
    // button leads to, with None for a page that has nothing behind it.
    auth._pages.emplace_back(page.Hidden().Add<Page>(type, previous));
    return page;
}

// A cream form at the foot of the screen, so that the island shows above it.
kit::Box AddForm(kit::Box screen, Auth_Manager& auth, std::string name, std::string titleId, PageType type,
                 PageType previous)
{
    const kit::Box form = screen.Panel(std::move(name)).Pin(Align::Bottom, {0, 70}).Width(940).Fit(Axes::Vertical);
    // Padding at the top is larger than at the foot because the title ribbon overlaps the panel's
    // upper edge.
    form.AsColumn(24, {56, 110, 56, 50}).Add<kit::FadeIn>();
    form.Ribbon("Title", std::move(titleId), Tone::Blue).CenterOn(Align::Top, {0, -6}, {680, 140});
    return AddPage(auth, form, type, previous);
}

kit::Node<Button> PulsingButton(kit::Box form, std::string name, std::string textId)
{
    const auto button = form.Button(std::move(name), std::move(textId));
    // Centred so that the pulse scales the button evenly about its middle.
    button.GetRect().SetPivot({0.5f, 0.5f});
    auto& pulse = button.Add<PulseAnimationUI>();
    // Still until SetPulsing starts it, which happens when the form's fields are ready to be sent.
    pulse._doPulseAtStart = false;
    pulse._intensity = 1.04f;
    return button;
}

void AddProviderButtons(kit::Box form, Auth_Manager& auth)
{
    auth._google->_buttons.push_back(form.Button("Google", "p_auth_google", "ui/globe", Tone::White)
                                         .OnClick(*auth._google, &GoogleAccountSignIn::SignInWithGoogle));
    // GetOrAdd because this function runs for both the sign-up and the sign-in page: one
    // Auth_Apple collects both buttons and hides them at its start.
    auth.GetObject().GetOrAdd<Auth_Apple>()._buttons.push_back(form.Button("Apple", "p_auth_apple", Tone::White));
}

void AddMainPage(kit::Box screen, Auth_Manager& auth)
{
    const kit::Box page = AddPage(auth, screen.Area("MainPage"), PageType::MainPage, PageType::None);
    const kit::Box column = page.Column("Column", 30).Pin(Align::Bottom, {0, 70}).Width(940).Fit(Axes::Vertical);

    const kit::Box buttons = column.Column("Buttons", 22);
    // Covers the new-game and account buttons but not the consent panel below, which must stay
    // usable while this group is faded out and blocked.
    auth._buttonsCanvasGroup = buttons.GetGroup();
    const auto newGame = buttons.Button("NewGame", "p_auth_new_game").Size(700, 180);
    kit::ButtonLook::Of(*newGame)._caption->SetFontSize(80);
    auth._newGameButton = newGame;
    const kit::Box accounts = buttons.Row("Accounts", 20).Height(124);
    auth._openSignUpButton = accounts.Button("OpenSignUp", "p_auth_sign_up", Tone::Blue).Height(124).Flexible();
    auth._openSignInButton = accounts.Button("OpenSignIn", "p_auth_sign_in", Tone::Blue).Height(124).Flexible();

    const kit::Box consent = column.Panel("Consent").AsColumn(0, {40, 30, 40, 26});
    const auto toggle = consent.Hotspot("Accept").Height(130);
    const auto box = toggle.Shape("Box", palette::Blue, 26).Pin(Align::Left, {10, 0}, {104, 104});
    // An inset of 8 on each side leaves a blue rim: the box is 104 wide, the white inside 88.
    box.Shape("Inside", palette::White, 19).Stretch(8);
    // The negative inset lets the tick reach 6 beyond the box on each side. This object alone is
    // switched to show the consent.
    auth._cguCheckBoxCross = box.Picture("Tick", "ui/check").Stretch(-6);
    // The box ends at 10 + 104 = 114, so a left inset of 144 leaves a gap of 30 before the text.
    toggle.Label("Text", Style::Body, "p_auth_consent").Stretch({144, 0, 0, 0}).Aligned(Align::Left);
    auth._cguToggleButton = toggle;
    auth._OpenCGULinkButton = consent.TextButton("Terms", "p_auth_read_terms");
    auth._cguContainer = consent;

    // Placed on the page, not in the column at its foot, so it sits in the top corner and
    // disappears with the main page.
    auth._languageDropdown = AddLanguageList(page).Pin(Align::TopRight, {-36, -40}, {330, 108});
}

void AddSignUpPages(kit::Box screen, Auth_Manager& auth)
{
    // First of two steps: a choice of how to sign up, with the mail form behind its first button.
    // Back from the form returns to this choice, and from here to the main page.
    const kit::Box choice = AddForm(screen, auth, "SignUp", "p_auth_sign_up", PageType::SignUp, PageType::MainPage);
    choice.Label("Why", Style::Body, "p_auth_why_account");
    auth._openMailPannelButton = choice.Button("Mail", "p_auth_with_mail", "ui/mail");
    AddProviderButtons(choice, auth);
    auth._signInFromSignUpButton = choice.TextButton("HaveAccount", "p_auth_have_account");

    const kit::Box form =
        AddForm(screen, auth, "SignUpWithMail", "p_auth_sign_up", PageType::SignUpWithMail, PageType::SignUp);
    auth._signUpEmailField = form.TextField("Email", "p_auth_email");
    auth._signUpPasswordField = form.TextField("Password", "p_auth_password")->SetMasked(true);
    auth._signUpConfirmPasswordField = form.TextField("Confirmation", "p_auth_confirm_password")->SetMasked(true);
    form.Label("Rule", Style::Note, "p_auth_password_rule");
    auth._signUpButton = PulsingButton(form, "Submit", "p_auth_create");
}

void AddSignInPage(kit::Box screen, Auth_Manager& auth)
{
    const kit::Box form = AddForm(screen, auth, "SignIn", "p_auth_welcome_back", PageType::SignIn, PageType::MainPage);
    auth._signInEmailField = form.TextField("Email", "p_auth_email");
    auth._signInPasswordField = form.TextField("Password", "p_auth_password")->SetMasked(true);
    // Needs the pulse component that PulsingButton adds, because CheckSignIn calls SetPulsing on
    // it.
    auth._signInButton = PulsingButton(form, "Submit", "p_auth_sign_in");
    AddProviderButtons(form, auth);
    auth._forgotPasswordButton = form.TextButton("Forgot", "p_auth_forgot");
}

// A message that a tap closes, or that waits with a spinner while it cannot be closed.
void AddFeedbackPanel(Object& root, Auth_Manager& auth)
{
    // A screen of its own under the root, with its own order, so a message can show even while the
    // account panel is hidden.
    const kit::Box panel = kit::Screen(root, "AccountFeedback", kit::order::Feedback).Area("Feedback").Hidden();
    panel.Shape("Dim", palette::Night.WithAlpha(0.55f)).Stretch(-200);
    const kit::Box card = panel.Panel("Card").CenterOn(Align::Center, {0, 120}, {860, 0}).Fit(Axes::Vertical);
    card.AsColumn(30, {60, 60, 60, 60}).Add<kit::PopIn>();
    auth._feedbackText = card.Label("Text", Style::Body);
    const kit::Box spinner = card.Spinner("Spinner", 100).Hidden();
    const kit::Box hint = card.Label("Hint", Style::Note, "p_tap_to_continue");
    // The button is on the whole panel, so a tap anywhere on it closes the message, not just one
    // on the card.
    auth._feedbackPanel = panel.Add<Button>();
    // Follows the button's interactable state, so ShowFeedback has a single switch to set. The
    // starting state, spinner hidden and hint shown, fits a button that can be tapped.
    auth._feedbackPanel->InteractableChanged.Add(auth, [&spinner = spinner.Root(), &hint = hint.Root()](bool closable) {
        spinner.SetActive(!closable);
        hint.SetActive(closable);
    });
}
} // namespace

Auth_Manager& AddSignInPanel(Object& root)
{
    auto& auth = root.Add<Auth_Manager>();
    auth._google = root.Add<GoogleAccountSignIn>();
    // The two components refer to each other: Auth_Manager for the Google buttons, this one for
    // feedback, linking and entry into the game. Both links must stand before AddProviderButtons
    // uses _google.
    auth._google->_auth = auth;

    const auto screen = kit::Screen(root, "AuthPanel", kit::order::SignIn).Hidden();
    auth._authPannel = screen;
    // The start scene is its own backdrop; over the game, the panel brings one.
    const auto backdrop = screen.Shape("Backdrop", palette::Sky).Stretch(-200);
    backdrop->_gradientBottom = palette::Sea;
    backdrop.Picture("Guide", "app/guide").CenterOn(Align::Center, {0, 190}, {280, 280});
    // Decided at each activation and not once here, because the scene may have changed since the
    // panel was built.
    screen.Add<EnableHandler>()._onActivated.Add(
        auth, [&backdrop = backdrop.Root()] { backdrop.SetActive(World::Get().SceneName() != scenes::Start); });
    screen.Picture("Logo", "app/logo").Pin(Align::Top, {0, -130}, {800, 460});

    AddMainPage(screen, auth);
    AddSignUpPages(screen, auth);
    AddSignInPage(screen, auth);
    // Shared by the pages, so it belongs to the screen. OpenPage shows it when the open page has
    // one behind it.
    auth._backButton = screen.IconButton("Back", "ui/back", Tone::Blue).Pin(Align::TopLeft, {36, -36}).Hidden();
    AddFeedbackPanel(root, auth);
    return auth;
}
} // namespace tov
