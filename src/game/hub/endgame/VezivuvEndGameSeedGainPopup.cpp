/*
 * Opens the popup for a match that was not lost, sets its title and text for a win or a draw, and
 * starts the result card. Closing it leads on to the scoring popup in Challenge and to the game
 * selection otherwise.
 */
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
    KeepTranslated(*_title, _isDraw ? "p_minigame_draw_multi" : "p_minigame_seed_title");
    const std::string& note = VezivuvManager::Instance()->EndNote();
    _text->SetText(!note.empty() ? note : Translate(_isDraw ? "p_minigame_seed_draw_text" : "p_minigame_seed_text"));
    // Where the match has nothing else to say, the card may tell what its rewards are.
    _result->_note = note.empty() && !_isDraw ? _text : Ref<Label>{};
    // Play comes last because it may fill the card at once and write its note over the text set
    // above.
    _result->Play();
}

void VezivuvEndGameSeedGainPopup::OpenAnimationDone()
{
    App_Broadcast::Broadcast(BroadcastType::onMiniGameRewardPopUpOpened);
    UICustomPopup::OpenAnimationDone();
}

// The next screen is opened and the closing broadcast before the base class closes this popup.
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
