/*
 * Builds the settings popup and wires its controls to a SettingsManager. AddSettings creates the
 * manager and its popup, then fills one column from top to bottom: the options card, the account
 * blocks, the links, account deletion and the version. The helpers also store the panels and
 * switches in the manager's public references, through which it later updates them. SettingsPopup
 * ties showing and hiding to the pause of a minigame.
 */
#include "game/app/settings/SettingsManager.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Dropdown.h"
#include "game/app/BuildSettings.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/settings/DeleteAccountManager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/text/ClickableLink.h"
#include "game/app/text/Pages.h"
#include "game/app/widgets/SceneWidgets.h"
#include "game/kit/UICustomPopup.h"

namespace tov
{
namespace
{
using kit::Style;
using kit::Tone;

// Holds an offline minigame for as long as it is open.
class SettingsPopup : public UICustomPopup
{
public:
    // Only a popup that is not yet displayed asks for the pause, so showing it twice pauses once.
    // The test has to come before the base call, which does the showing.
    void Show(bool skipAnimation) override
    {
        if (!IsDisplayed())
            SettingsManager::Instance()->TogglePause(_pauses = true);
        UICustomPopup::Show(skipAnimation);
    }
    void Hide(bool skipAnimation) override
    {
        // The exchange clears the flag as it reads it, so only the first Hide after a Show resumes
        // the game. A Hide with no Show before it leaves the game alone.
        if (std::exchange(_pauses, false))
            SettingsManager::Instance()->TogglePause(false);
        UICustomPopup::Hide(skipAnimation);
    }

private:
    // True from the Show that asked for a pause until the next Hide, even where TogglePause found
    // no offline minigame to hold.
    bool _pauses = false;
};

kit::Box AddRow(kit::Box card, std::string name, std::string_view icon, std::string textId)
{
    const kit::Box row = card.Row(std::move(name), 24).Height(112);
    row.Icon("Icon", icon, 84);
    row.Label("Name", Style::Heading, std::move(textId)).Aligned(Align::Left).Flexible();
    return row;
}

// Builds both looks of the switch, On and Off, on top of one press area and hands them to
// SwitchToggleUI. The press only calls the given manager method, which then calls Show on the
// switch with the new state.
SwitchToggleUI& AddSwitch(kit::Box row, SettingsManager& settings, void (SettingsManager::*toggle)())
{
    const auto button = row.Hotspot("Switch").Size(190, 104).OnClick(settings, toggle);
    const auto addState = [&](const char* name, Color color, Align knobSide) {
        const auto track = button.Shape(name, color, Image::FullyRound).Stretch({0, 8});
        // The offset points inwards from the pinned side: +8 for a knob on the left, -8 for one on
        // the right.
        track.Shape("Knob", palette::White, Image::FullyRound)
            .Pin(knobSide, {knobSide == Align::Left ? 8 : -8, 0}, {72, 72});
        return track;
    };
    auto& look = button.Add<SwitchToggleUI>();
    look._OnImg = addState("On", palette::Green, Align::Right);
    look._OffImg = addState("Off", palette::Stone, Align::Left);
    return look;
}

// Adds both the sign-in block and the sign-out button; AdaptButtonToUserAnonymState later leaves
// just one of them active.
void AddAccountBlocks(kit::Box body, SettingsManager& settings)
{
    const kit::Box signIn = body.Column("SignInBlock", 14);
    signIn.Label("Why", Style::Note, "p_settings_save_progress");
    // The AppManager is looked up at the press, not when the button is built, because a newer root
    // can replace the older one in between.
    signIn.Button("SignIn", "p_auth_sign_up").Id("settings_sign_in").OnClick(settings, [] {
        AppManager::Instance()->AuthManager()->OpenSignUpAndAuthPanel();
    });
    settings._signInPanel = signIn;
    // This button only opens the question below; the sign-out itself starts from the red Confirm
    // button.
    settings._signOutPanel = body.Button("SignOut", "p_settings_sign_out", Tone::Blue).OnClick(settings, [&settings] {
        settings.SetActiveSignoutPopup(true);
    });

    const auto question = kit::Dialog(settings.GetObject(), "SignOutQuestion", "p_settings_sign_out");
    question.Label("Text", Style::Body, "p_settings_sign_out_question");
    const kit::Box answers = question.Row("Answers");
    answers.Button("Cancel", "p_cancel", Tone::Blue).Flexible().OnClick(settings, [&settings] {
        settings.SetActiveSignoutPopup(false);
    });
    answers.Button("Confirm", "p_yes", Tone::Red).Flexible().OnClick(settings, &SettingsManager::SignOut);
    settings._popupSignOut = question.canvas;
}

void AddLinks(kit::Box body, SettingsManager& settings)
{
    // The mail and survey buttons are bound to this AppManager, so one must exist before the
    // settings are built.
    AppManager& app = *AppManager::Instance();
    const kit::Box row = body.Row("Links", 22);
    row.IconButton("Contact", "ui/help", Tone::White, "p_settings_help")
        .OnClick(settings, &SettingsManager::ClicOnContact);
    // The help ships with the game; the others show only where the build gives their address.
    const auto isSet = [](std::string_view address) { return !address.empty(); };
    if (isSet(build::SiteAddress))
        row.IconButton("Site", "ui/globe", Tone::White, "p_settings_site")
            .OnClick(settings, &SettingsManager::ClicOnLink);
    if (isSet(build::SupportMail))
        row.IconButton("Mail", "ui/mail", Tone::White, "p_settings_mail").OnClick(app, &AppManager::ClicOnEmail);
    if (isSet(build::SurveyAddress))
        row.IconButton("Survey", "ui/clipboard", Tone::White, "p_settings_survey").OnClick(app, &AppManager::ClicOnDoc);

    const kit::Box legal = body.Label("Legal", Style::Note).Height(64);
    auto& link = legal.Add<ClickableLink>();
    link._linkColor = kit::ShadesOf(Tone::Blue).lip;
    link._idTranslationUnclickableTxt = "p_settings_legal";
    link._links = {{"terms", TermsPage, "p_settings_terms"}, {"privacy", PrivacyPage, "p_settings_privacy"}};
    // Initialize runs when the label is activated, and reads the colour and links set just above.
    legal.Add<EnableHandler>()._onActivated.Add(link, &ClickableLink::Initialize);
}
} // namespace

kit::Node<Dropdown> AddLanguageList(kit::Box parent)
{
    // The position is the language code passed to ChangeTranslation: English is 0 and Français is
    // 1, the value AddGates also tests for. Reordering the list would select the wrong language.
    return parent.Dropdown("Language", {"English", "Français"});
}

kit::Node<Button> AddSettingsButton(kit::Box parent)
{
    const auto button = parent.IconButton("SettingsButton", "ui/gear").Id("settings_button");
    return button.OnClick(*button, [] { SettingsManager::Instance()->OpenSettingPannel(); });
}

// The order of the calls below is the order on screen, since the body is a column.
SettingsManager& AddSettings(Object& scene)
{
    Object& object = scene.AddChild("Settings");
    auto& settings = object.Add<SettingsManager>();
    // Set before kit::Popup, which dereferences this reference on the next line.
    settings._popupSettings = object.Add<SettingsPopup>();
    const auto body = kit::Popup(object, *settings._popupSettings, "p_settings_title",
                                 {.tone = Tone::Blue, .order = kit::order::Popup + 50});
    body.AsColumn(22, {50, 110, 50, 44});

    const kit::Box card = body.Card("Options").AsColumn(10, {32, 20, 32, 28});
    // The Music row drives the master volume, and the Sounds row the volume of the sound effects.
    settings._musicToggle =
        AddSwitch(AddRow(card, "Music", "ui/music", "p_settings_music"), settings, &SettingsManager::ToggleSoundState);
    settings._soundToggle = AddSwitch(AddRow(card, "Sounds", "ui/speaker", "p_settings_sounds"), settings,
                                      &SettingsManager::ToggleSoundEffectsState);
    settings._languageDropdown =
        AddLanguageList(AddRow(card, "Languages", "ui/speech", "p_settings_language")).Size(330, 108);

    AddAccountBlocks(body, settings);
    AddLinks(body, settings);
    AddAccountDeletion(object, body.TextButton("DeleteAccount", "p_settings_delete"));
    body.Label("Version", Style::Note).Add<TextVersionApp>();
    return settings;
}
} // namespace tov
