/*
 * Shows the count that the game sends and turns the pot into a button when the count reaches the
 * target. StartStage sets up each stage, score events update the picture and the button, and a tap
 * on the full pot hands over to LaunchMultiTap. _isScoreReached records that the full pot is
 * already being animated.
 */
#include "game/minigames/vuvaz_ediri/MiniGame_BeePotProgression.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/controls/Button.h"
#include "game/arena/minigame/TutorialHandInstruction.h"
#include "game/minigames/vuvaz_ediri/MiniGame_Bee.h"
#include "game/services/Audio_Manager.h"

namespace tov::bee
{
int MiniGame_BeePotProgression::PotSpriteIndex(int score, int target, int spriteCount)
{
    // Nothing collected shows the empty pot even if the target is 0. With six pictures and a
    // target of 10, a score of 2 gives 12 / 10 = 1 and a score of 5 gives 30 / 10 = 3.
    if (score == 0)
        return 0;
    return score < target ? score * spriteCount / target : spriteCount - 1;
}

void MiniGame_BeePotProgression::OnStart()
{
    _holderObject->SetActive(false);
    StopPotAnimation();
    _loader = MiniGame_Bee::Instance();
    _loader->OnStageInitialize.Add(*this, &MiniGame_BeePotProgression::StartStage);
    _loader->StageScoreUpdate.Add(*this, &MiniGame_BeePotProgression::OnScoreUpdate);
    _loader->StageScoreUpdate.Add(*this, &MiniGame_BeePotProgression::VerifyButtonUsable);
    _loader->StageScoreReset.Add(*this, &MiniGame_BeePotProgression::Error);
    _potButton->Clicked.Add(*this, &MiniGame_BeePotProgression::OnPotTapped);
}

void MiniGame_BeePotProgression::StartStage()
{
    _holderObject->SetActive(true);
    // The target comes first, as both calls below compare with it.
    _scoreToReach = _loader->ScoreToReachToSucceed();
    OnScoreUpdate(0);
    VerifyButtonUsable(0);
    // Undoes the fade to 0 from the tap that ended the stage before.
    PotFade(1, 0);
}

void MiniGame_BeePotProgression::OnScoreUpdate(int score)
{
    _progressionText->SetText(fmt::format("{}/{}", score, _scoreToReach));
    _potImage->SetSprite(_potSpriteList[PotSpriteIndex(score, _scoreToReach, static_cast<int>(_potSpriteList.size()))]);
}

void MiniGame_BeePotProgression::VerifyButtonUsable(int score)
{
    if (score < _scoreToReach)
    {
        StopPotAnimation();
        return;
    }
    // Further honey taps send the full score again; without this each would start another set of
    // endless tweens.
    if (std::exchange(_isScoreReached, true))
        return;

    _potButton->SetInteractable(true);
    _potOutline->SetEnabled(true);
    tween::Number(*_potOutline, 5, 17.5f, 1, [&glow = _potOutline->GetRect()](float width) {
        // A negative stretch makes the glow larger than its parent, by 5 to 17.5 on each side.
        glow.Stretch(-width);
    }).Forever(Loop::BackAndForth);
    tween::ShakePosition(_potImage->GetObject(), 10, 1, {.vibrato = 5, .randomness = 45}).Forever(Loop::BackAndForth);
    if (TutorialHandInstruction::Instance())
        TutorialHandInstruction::Instance()->Display(_potButton->GetObject(), 0.5f, 10, true);
    PlaySound("HoneyPotComplete");
}

void MiniGame_BeePotProgression::StopPotAnimation()
{
    _isScoreReached = false;
    _potButton->SetInteractable(false);
    _potOutline->SetEnabled(false);
    tween::Kill(*_potOutline);
    tween::Kill(_potImage->GetObject());
    if (TutorialHandInstruction::Instance())
        TutorialHandInstruction::Instance()->Hide();
}

void MiniGame_BeePotProgression::OnPotTapped()
{
    if (!_loader->ClickActivated())
        return;
    // Turns the button off before the handover, so a second tap cannot launch the pot phase twice.
    StopPotAnimation();
    PotFade(0, 0.25f);
    PlaySound("HoneyPotClick");
    _loader->LaunchMultiTap();
}

void MiniGame_BeePotProgression::PotFade(float alpha, float seconds)
{
    tween::Fade(*_potImage, alpha, seconds);
    tween::Fade(*_progressionText, alpha, seconds);
}

void MiniGame_BeePotProgression::Error()
{
    _errorObject->SetActive(true);
    // Shakes the holder and not the picture: the score of 0 that follows a reset calls
    // StopPotAnimation, which kills the picture's tweens but leaves this one.
    tween::ShakePosition(*_holderObject, 30, 0.3f, {.vibrato = 15}).OnComplete(*this, [this] {
        _errorObject->SetActive(false);
    });
}
} // namespace tov::bee
