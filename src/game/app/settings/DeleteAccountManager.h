/*
 * Declares the component that confirms and carries out account deletion: a typed text goes in
 * through TryToDeleteAccount, and the deletion itself runs as an awaitable task.
 */
#pragma once

#include "engine/animation/Tween.h"
#include "game/kit/Kit.h"

namespace tov
{
// Deletes the player's data and login, once the player has typed their own name.
class DeleteAccountManager : public Component
{
public:
    void OpenDeleteAccountPopUp();
    void CloseDeleteAccountPopUp();
    void TryToDeleteAccount(const std::string& text);
    void FadeWrongObjectText(const std::string& text);
    Task<> DeleteAccount();

    Ref<Object> _popupDeleteAccount;
    Ref<TextField> _inputFieldForConfirmationDeletion;
    Ref<Button> _confirmDeleteButton;
    Ref<Label> _playerPseudoText;
    Ref<Label> _feedbackDeletionText;

private:
    static bool CheckName(const std::string& text);
    void ResetWrongPseudonymeText();
    TweenSequence NewTextAnimation();
    TweenSequence FadeTo(const TweenSequence& sequence, const char* textId);

    Tween _fadeWrongTextSequence;
};

// The caller places the opening button in its own layout and hands it over; AddSettings passes a
// text button from its column.
void AddAccountDeletion(Object& settings, kit::Node<Button> openButton);
} // namespace tov
