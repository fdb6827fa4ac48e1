/*
 * Holds how hoops, their locks, the end sign and the heart bonus react during play, mostly through
 * short tweens. A hoop ends up either passed or missed, and both go through Retire, which switches
 * off its triggers, tutorial and glow. The end sign shows the level's goals and then marks each as
 * met or not.
 */
#include "game/minigames/vaz_urudeda/world/MiniGames_VazUrudedaHoop.h"

#include "engine/animation/Tweens.h"
#include "engine/animation/effects/ParticleEmitter.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"
#include "game/services/TranslationManager.h"

namespace tov::flyer
{
namespace
{
constexpr float FadeSeconds = 0.35f;
constexpr float Swell = 1.2f;

void Hide(const std::vector<Ref<Object>>& objects)
{
    // Empty references are skipped, because most hoops have no tutorial or tutorial HUD.
    for (const Ref<Object>& object : objects)
        if (object)
            object->SetActive(false);
}
} // namespace

void MiniGames_VazUrudedaHoop::OnStart()
{
    if (currentType != HoopType::sNarrowing)
        return;
    for (const auto& sprite : hoopSprites)
        tween::Scale(sprite->GetObject(), Axis::X, 0.6f, 3).SetEase(Ease::Linear).Forever(Loop::BackAndForth);
}

void MiniGames_VazUrudedaHoop::Tilt(float degrees)
{
    // The miss line would swing round with the hoop, so its place is saved first, then restored
    // and set upright.
    const Vec3 line = missLine->Position();
    GetObject().SetEuler({0, 0, degrees});
    missLine->SetPosition(line).SetEuler({});
}

void MiniGames_VazUrudedaHoop::MovingHoopInitialize()
{
    // Any earlier movement is stopped first, so that a second call does not leave two tweens
    // pulling at the same object. The path then runs from -lineHeight to lineHeight.
    tween::Kill(*hoopParentTransform);
    hoopParentTransform->SetLocalPosition({0, -lineHeight, 0});
    tween::MoveLocal(*hoopParentTransform, Axis::Y, lineHeight, time)
        .SetEase(Ease::InOutSine)
        .Forever(Loop::BackAndForth);
}

void MiniGames_VazUrudedaHoop::Open()
{
    for (const auto& sprite : hoopSprites)
        sprite->GetObject().SetActive(true);
    hoopClosed->SetActive(false);
}

void MiniGames_VazUrudedaHoop::MarkPassed()
{
    isWon = true;
    isVisible = false;
    // The rim stops being solid at once, so the bee cannot bump into a hoop that is fading away. A
    // missed hoop keeps its colliders and stays half visible.
    Hide(hoopColliders);
    Retire(0);
    tween::Scale(GetObject(), Swell, FadeSeconds);
}

void MiniGames_VazUrudedaHoop::MarkMissed()
{
    Retire(0.5f);
}

void MiniGames_VazUrudedaHoop::Retire(float opacity)
{
    Hide(hoopTriggers);
    Hide({tutorial, tutorialHUD});
    for (const auto& sprite : hoopSprites)
        tween::Fade(*sprite, opacity, FadeSeconds);
    for (const auto& glow : {glowVFXA, glowVFXB})
        if (glow)
            glow->Clear();
}

void MiniGames_VazUrudedaLockedHoop::Unlock()
{
    // Only the first call does anything, so touching the switch again does not replay the effects.
    if (std::exchange(_isUnlocked, true))
        return;
    lockedTxt->SetText(Translate("p_flyer_hoop_open"));
    signSpriteRenderer->_sprite = unlockedSignSprite;
    switchSpriteRenderer->_sprite = onSwitchSprite;
    tween::PunchScale(switchSpriteRenderer->GetObject(), 0.3f, FadeSeconds);
    tween::Scale(*chains, Swell, FadeSeconds);
    tween::Fade(*lockpadSpriteRenderer, 0, FadeSeconds);
    // The chains are switched off only when their fade has ended, or they would vanish at once.
    tween::Fade(*chainsSpriteRenderer, 0, FadeSeconds).OnComplete(*this, [this] { chains->SetActive(false); });
}

void MiniGames_VazUrudedaHoopEndSign::OnUpdate()
{
    // Only solo games have these objectives, so in other modes the sign hides itself.
    if (gameManager->currentMode != GameMode::Solo)
    {
        GetObject().SetActive(false);
        return;
    }
    objTotalBuzzNbText->SetText(std::to_string(gameManager->Level().objectiveTotalBuzz));
    objMaxBuzzNbText->SetText(std::to_string(gameManager->Level().objectiveMaxBuzz));
}

void MiniGames_VazUrudedaHoopEndSign::EndGame()
{
    // Reaching a goal exactly counts as met: with a goal of 10, a total of 10 shows Yes and 9
    // shows No.
    const MiniGames_VazUrudedaManager& game = *gameManager;
    (game.allBuzzingDuringGame >= game.Level().objectiveTotalBuzz ? objTotalBuzzYes : objTotalBuzzNo)->SetActive(true);
    (game.maxBuzzingDuringGame >= game.Level().objectiveMaxBuzz ? objMaxBuzzYes : objMaxBuzzNo)->SetActive(true);
}

void MiniGames_VazUrudedaHeartBonus::PickUp()
{
    // The heart stays active for the half second of its fade, so its collider goes first to
    // prevent a second pickup.
    GetObject().Require<Collider>().SetEnabled(false);
    pickupVFX->SetActive(true);
    tween::Scale(GetObject(), Swell, 0.5f);
    tween::Fade(*spriteRenderer, 0, 0.5f).OnComplete(*this, [this] { GetObject().SetActive(false); });
}
} // namespace tov::flyer
