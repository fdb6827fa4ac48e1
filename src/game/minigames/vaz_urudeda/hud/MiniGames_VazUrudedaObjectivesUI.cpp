/*
 * Animates the two announcements between flights: the goals panel of a level and the text that
 * leads to the next one. Initialize slides the panel in, waits and calls Close, which lets the
 * game start only when its fade has ended. StartTransition ends the current level once its text
 * has grown, then covers the change with a glare.
 */
#include "game/minigames/vaz_urudeda/hud/MiniGames_VazUrudedaObjectivesUI.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Rect.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"
#include "game/services/TranslationManager.h"

namespace tov::flyer
{
void MiniGames_VazUrudedaObjectivesUI::Initialize()
{
    StopTweens();
    const MiniGames_VazUrudedaLevelAsset& level = gameManager->Level();
    levelName->SetText(Translate("p_flyer_level", level.levelNumber));
    objHoops->SetText(std::to_string(level.objectiveHoopsNb));
    objTotalBuzz->SetText(std::to_string(level.objectiveTotalBuzz));
    objMaxBuzz->SetText(std::to_string(level.objectiveMaxBuzz));

    tween::Fade(*backVignette, 0.7f, 0.5f).From(0);
    tween::MoveAnchored(*background, Vec2(0), 0.7f)
        .From(Vec2(0, Rect::Of(*background).Height()))
        .SetEase(Ease::OutBack)
        .OnComplete(*this,
                    [this] { tween::After(*background, 2, Bind<>(*this, &MiniGames_VazUrudedaObjectivesUI::Close)); });
}

void MiniGames_VazUrudedaObjectivesUI::Close()
{
    // Stops an entrance still in progress, so that it cannot work against the exit.
    StopTweens();
    tween::Fade(*backVignette, 0, 0.7f).OnComplete(*this, [this] {
        gameManager->canStartGame = true;
        GetObject().SetActive(false);
    });
    tween::MoveAnchored(*background, Axis::Y, Rect::Of(*background).Height(), 0.5f).SetEase(Ease::InBack);
}

void MiniGames_VazUrudedaObjectivesUI::StopTweens()
{
    tween::Kill(*backVignette);
    tween::Kill(*background);
}

void MiniGames_VazUrudedaTransitionForeground::StartTransition()
{
    Object& text = nextLevelTxt->GetObject();
    tween::Scale(text, 1, 0.5f).From(0).SetEase(Ease::OutBack).OnComplete(*this, [this, &text] {
        gameManager->EndGame(false);
        tween::Scale(text, 0, 0.5f).SetEase(Ease::InBack);
        // Two loops back and forth make one rise and one fall, ending at the alpha it began with.
        // The peak comes 0.25 + 0.3 = 0.55 s after EndGame is called.
        tween::Fade(*background, 0.75f, 0.3f).SetDelay(0.25f).SetEase(Ease::InQuad).SetLoops(2, Loop::BackAndForth);
    });
}
} // namespace tov::flyer
