/*
 * Holds three separate widgets for the end of a match. The first writes the results into a panel
 * and shows it, the second copies animation flags onto objects in every frame, and the third
 * answers trigger contacts by the name of what arrived.
 */
#include "game/arena/hud/EndGameWidgets.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/physics/Contacts.h"
#include "engine/ui/Label.h"
#include "game/arena/match/Arena_Progression.h"
#include "game/services/TranslationManager.h"

namespace tov
{
void MiniGame_CountdownEndedPanel::Display(bool solo, float score, float timer, float highScore)
{
    (solo ? _soloHolder : _multiHolder)->SetActive(true);
    _scoreText->SetText(fmt::format("SCORE\n{}", score));
    // The time keeps two decimals, so 12.5 reads 12.50.
    _timerText->SetText(Translate(TIMER_TEXT, fmt::format("{:.2f}", timer)));
    // The highScore argument matters only in a solo match without a new best; a new best shows the
    // pulsing text instead, and a duel shows neither.
    if (solo && Arena_Progression::Instance()->NewHighScore())
        tween::PunchScale(_newHighScoreText->GetObject().SetActive(true), 0.1f, 2, {.vibrato = 1, .elasticity = 0})
            .Forever();
    else if (solo)
        _lastHighScoreText->SetText(Translate(HIGH_SCORE_TEXT, highScore)).GetObject().SetActive(true);
    _holder->SetActive(true);
}

void animManagerEndGame::OnCreate()
{
    for (const Ref<Object>& part : {resourcesGroup, FillVFX, animatedScoreFill, highScore, scoreHighlight})
        part->SetActive(false);
    highScoreAnimator = GetObject().Get<Animator>();
}

void animManagerEndGame::OnUpdate()
{
    // This flag only switches on: clearing it does not hide the object again, while the parts
    // below follow their flags both ways.
    if (showHighScore)
    {
        highScore->SetActive(true);
        // The state is checked first so that the animation is not started anew in every frame.
        if (highScoreAnimator->StateName() != "isHighScore")
            highScoreAnimator->Play("isHighScore");
    }
    scoreHighlight->SetActive(scoreReachedEnd);
    resourcesGroup->SetActive(scoreReachedEnd);
    animatedScoreFill->SetActive(animateScore);
    FillVFX->SetActive(animateScore);
}

void JuiceReward::OnCreate()
{
    for (const Ref<Object>& flourish : {juiceFlag, juiceSeed, juiceTicket})
        flourish->SetActive(false);
    GetObject().GetOrAdd<Contacts>().TriggerBegan.Add(*this, &JuiceReward::Receive);
}

void JuiceReward::Receive(Collider& reward)
{
    // Names must match exactly, including the small "a" in the flag's; any other object is
    // ignored. A flourish once shown stays on.
    const std::string& name = reward.GetObject().Name();
    if (name == "Flag_animated")
    {
        juiceFlag->SetActive(true);
        log::Info("flag collided!");
    }
    else if (name == "Ticket_Animated")
    {
        juiceTicket->SetActive(true);
    }
    else if (name == "Seed_Animated")
    {
        juiceSeed->SetActive(true);
    }
}
} // namespace tov
