#include "game/hub/endgame/VezivuvEndGamesFailurePopup.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/endgame/MatchResultCard.h"
#include "game/hub/endgame/VezivuvEndGameFailurePopupContent.h"
#include "game/hub/selection/UIButtonWithTicketCost.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void VezivuvEndGamesFailurePopup::OnCreate()
{
    _retrySection->SetActive(false);
    _contentContainer->SetHeight(0);
    _popupRectTransform->LayOutNow();
    _startSizeDelta = _popupRectTransform->Size();
    _resultStartHeight = Rect::Of(_result->GetObject()).Height();
    UICustomPopup::OnCreate();
}

void VezivuvEndGamesFailurePopup::Show(bool skipAnimation)
{
    const VezivuvManager& hub = *VezivuvManager::Instance();
    const bool solo = hub.GameMode() == VezivuvGameMode::Solo;
    _retrySection->SetActive(solo);
    _gameLogo->ShowGame(hub.GameId());
    _retryButton->Initialize(Translate("vezivuv_end_game_ui_retry"), VezivuvManager::TicketCost,
                             Bind<>(*this, &VezivuvEndGamesFailurePopup::RetryButtonClick));

    // Shown first, so that the body's components are created before it is filled.
    UICustomPopup::Show(skipAnimation);
    _racoonAnimator->SetBool("win", false);
    _safeAnimator->SetBool("win", false);
    _retryText->SetText(Translate("p_minigame_try_again"));
    _result->_note = solo ? _retryText : Ref<Label>{};
    _result->Play();
    // The popup fits its parts: it grows from its size without them by the retry section and the body alone, and
    // with the match's card, which leaves out its row of rewards when there are none.
    _contentContainer->SetHeight(FillContent());
}

float VezivuvEndGamesFailurePopup::FillContent()
{
    const VezivuvManager& hub = *VezivuvManager::Instance();
    Object& container = _contentContainer->GetObject();
    container.DestroyChildren();
    const Template& body = hub.EndGameFailurePopupContentTemplate();
    if (!body)
        return 0;
    return Instantiate<VezivuvEndGameFailurePopupContent>(body, container, "Body")
        .Initialize(hub.EndGameFailurePopupContentData());
}

void VezivuvEndGamesFailurePopup::RetryButtonClick()
{
    Hide();
    VezivuvManager::Instance()->RetryGame();
}

void VezivuvEndGamesFailurePopup::Close()
{
    VezivuvManager::Instance()->VezivuvSelectGamePopUp()->Show();
    UICustomPopup::Close();
}
} // namespace tov
