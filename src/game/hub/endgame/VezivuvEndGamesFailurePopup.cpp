#include "game/hub/endgame/VezivuvEndGamesFailurePopup.h"

#include "engine/animation/Animator.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/endgame/MatchResultCard.h"
#include "game/hub/endgame/VezivuvEndGameFailurePopupContent.h"
#include "game/hub/selection/UIButtonWithTicketCost.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void VezivuvEndGamesFailurePopup::Show(bool skipAnimation)
{
    const VezivuvManager& hub = *VezivuvManager::Instance();
    _retrySection->SetActive(hub.GameMode() == VezivuvGameMode::Solo);
    _gameLogo->ShowGame(hub.GameId());
    _retryButton->Initialize(Translate("vezivuv_end_game_ui_retry"), VezivuvManager::TicketCost,
                             Bind<>(*this, &VezivuvEndGamesFailurePopup::RetryButtonClick));

    // Shown first, so that the body's components are created before it is filled.
    UICustomPopup::Show(skipAnimation);
    _contentContainer->SetHeight(FillContent());
    _racoonAnimator->SetBool("win", false);
    _safeAnimator->SetBool("win", false);
    _result->Play();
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
