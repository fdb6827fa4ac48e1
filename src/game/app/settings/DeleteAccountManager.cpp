/*
 * Lets players delete their account after typing their name. Each edit of the field decides
 * whether the confirm button works, and leaving the field with a wrong name shows a warning for a
 * while. Confirming checks the connection, signs out, deletes the data and returns to the start.
 * The warning label is shared by all the messages, so one animation at a time may run on it.
 */
#include "game/app/settings/DeleteAccountManager.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/TextField.h"
#include "game/Game.h"
#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/Analytics.h"
#include "game/services/CloudDatabase.h"
#include "game/services/TranslationManager.h"

namespace tov
{
namespace
{
constexpr const char* WarningDeletion = "p_settings_deletion_Message_01";
constexpr const char* WrongPseudo = "p_settings_deletion_Message_03";
} // namespace

void DeleteAccountManager::OpenDeleteAccountPopUp()
{
    const std::string& name = PlayerManager::Instance()->Name;
    // The fallback name is for the greeting only; CheckName compares with the real one.
    _playerPseudoText->SetText((name.empty() ? "Lumo Helper" : name) + ",");
    SetTranslatedText(*_feedbackDeletionText, WarningDeletion);
    _popupDeleteAccount->SetActive(true);
}

void DeleteAccountManager::CloseDeleteAccountPopUp()
{
    _popupDeleteAccount->SetActive(false);
    _inputFieldForConfirmationDeletion->SetText("");
}

bool DeleteAccountManager::CheckName(const std::string& text)
{
    const std::string& name = PlayerManager::Instance()->Name;
    // The match is exact, including case and spaces. With an empty name there is nothing to type,
    // so any text passes.
    return name.empty() || text == name;
}

void DeleteAccountManager::TryToDeleteAccount(const std::string& text)
{
    _confirmDeleteButton->SetInteractable(CheckName(text));
    if (CheckName(text))
        ResetWrongPseudonymeText();
}

void DeleteAccountManager::ResetWrongPseudonymeText()
{
    FadeTo(NewTextAnimation(), WarningDeletion);
}

void DeleteAccountManager::FadeWrongObjectText(const std::string& text)
{
    if (CheckName(text))
        return ResetWrongPseudonymeText();
    // The inner call comes first: the wrong-name text fades in over 0.4 s, stays for 3 s, then the
    // usual warning returns in another 0.4 s.
    FadeTo(FadeTo(NewTextAnimation(), WrongPseudo).Wait(3), WarningDeletion);
}

TweenSequence DeleteAccountManager::NewTextAnimation()
{
    // A sequence still running would go on changing the same label's opacity and text, so it is
    // stopped before a new one starts.
    _fadeWrongTextSequence.Kill();
    const TweenSequence sequence = tween::Sequence(*this);
    _fadeWrongTextSequence = sequence;
    return sequence;
}

TweenSequence DeleteAccountManager::FadeTo(const TweenSequence& sequence, const char* textId)
{
    // The text is swapped while the label is invisible. The returned sequence lets calls be
    // chained. textId is kept as a bare pointer until then, so it must outlive the animation, as
    // the constants above do.
    return sequence.Then(tween::Fade(*_feedbackDeletionText, 0, 0.2f))
        .Call([this, textId] { SetTranslatedText(*_feedbackDeletionText, textId); })
        .Then(tween::Fade(*_feedbackDeletionText, 1, 0.2f));
}

Task<> DeleteAccountManager::DeleteAccount()
{
    const Ref<Auth_Manager> auth = AppManager::Instance()->AuthManager();
    auth->ShowFeedback(feedback::Pending, false);
    // The token comes first: offline it fails at once, where the read would wait.
    const auto token = co_await Backend().GetAuth().IdToken().Settled();
    // The read is tried only if there is a token. Up to here nothing has been changed, so a
    // failure leaves the account and the device as they were.
    if (!token || !co_await CloudDatabase::GetValueAsync(DatabaseNode::UDID, "/").Settled())
    {
        auth->ShowFeedback(feedback::TryAgain);
        co_return;
    }
    Auth_Manager::EraseUdid();
    // The id and type are copied while the user is still signed in, since the deletion and the
    // analytics need them after SignOut.
    const std::string userId = Auth_Manager::GetCurrentUser().value().id;
    const std::string userType = Auth_Manager::GetStringFromUserType();
    // Listeners are told before the sign-out, so that they can drop their database subscriptions
    // first, as Player_Rating does.
    auth->OnInstantBeforeDeleteUser.Raise();
    auth->SignOut();

    // The token fetched earlier is passed along because the user is signed out by now.
    const bool isDeleted = co_await Auth_Manager::DeleteDataAndLogin(userId, *token);
    // A deleted account leaves nothing on the device: the game starts over as on a new one, and says why.
    if (isDeleted)
        Auth_Manager::ForgetThisDevice();
    co_await Auth_Manager::ReturnToStart(!isDeleted);
    if (isDeleted)
    {
        // The manager is looked up again, not taken from auth, because the game has started over
        // in between.
        AppManager::Instance()->AuthManager()->ShowFeedback("p_settings_deletion_done");
        LogAnalytics("AccountDeleted", {{AnalyticsParameters::Type, userType}});
    }
}

void AddAccountDeletion(Object& settings, kit::Node<Button> openButton)
{
    auto& deletion = settings.Add<DeleteAccountManager>();
    openButton.OnClick(deletion, &DeleteAccountManager::OpenDeleteAccountPopUp);

    const auto dialog = kit::Dialog(settings, "Deletion", "p_settings_delete_title",
                                    {.tone = kit::Tone::Red, .order = kit::order::Dialog});
    deletion._popupDeleteAccount = dialog.canvas;
    // Rich text is off so that markup typed into a player's name is shown as plain characters.
    deletion._playerPseudoText = dialog.Label("Pseudo", kit::Style::Heading)->SetRich(false);
    dialog.Label("Instruction", kit::Style::Body, "p_settings_deletion_Message_02");

    const auto field = dialog.TextField("Name", "p_settings_delete_placeholder");
    field->Changed.Add(deletion, &DeleteAccountManager::TryToDeleteAccount);
    // The wrong-name warning waits until the field loses focus, so it does not appear while the
    // name is half typed.
    field->FocusChanged.Add(deletion, [&deletion, &field = *field](bool focused) {
        if (!focused)
            deletion.FadeWrongObjectText(field.Text());
    });
    deletion._inputFieldForConfirmationDeletion = field;
    deletion._feedbackDeletionText = dialog.Label("Warning", kit::Style::Warning).Height(110);

    const kit::Box answers = dialog.Row("Answers");
    answers.Button("Cancel", "p_cancel", kit::Tone::Blue)
        .Flexible()
        .OnClick(deletion, &DeleteAccountManager::CloseDeleteAccountPopUp);
    deletion._confirmDeleteButton = answers.Button("Confirm", "p_settings_delete_confirm", kit::Tone::Red)
                                        .Flexible()
                                        .OnClick(deletion, &DeleteAccountManager::DeleteAccount);
    // The button starts disabled; TryToDeleteAccount enables it when an edit of the field passes
    // CheckName.
    deletion._confirmDeleteButton->SetInteractable(false);
}
} // namespace tov
