#include "game/hub/endgame/VezivuvEndGameSeedGainPopup.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/endgame/MatchResultCard.h"
#include "game/services/App_Broadcast.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void VezivuvEndGameSeedGainPopup::Show(bool skipAnimation)
{
    UICustomPopup::Show(skipAnimation);
    _racoonAnimator->SetBool("win", true);
    _safeAnimator->SetBool("win", true);
    _seedAnimator->SetTrigger("show");
    const std::string& note = VezivuvManager::Instance()->EndNote();
    _text->SetText(note.empty() ? Translate("p_minigame_seed_text") : note);
    _result->Play();
}

void VezivuvEndGameSeedGainPopup::OpenAnimationDone()
{
    App_Broadcast::Broadcast(BroadcastType::onMiniGameRewardPopUpOpened);
    UICustomPopup::OpenAnimationDone();
}

void VezivuvEndGameSeedGainPopup::Close()
{
    VezivuvManager& hub = *VezivuvManager::Instance();
    if (hub.GameMode() == VezivuvGameMode::Challenge)
        hub.OpenVezivuvEndGamesScoringPopup();
    else
        hub.OpenVezivuvGameSelectionUI();
    App_Broadcast::Broadcast(BroadcastType::onMiniGameRewardPopUpClosed);
    UICustomPopup::Close();
}
} // namespace tov
