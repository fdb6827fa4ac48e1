// How the manager takes lives, and what it offers when they run out.
#include "core/Log.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"

namespace tov::flyer
{
namespace
{
constexpr float GraceSeconds = 1.5f;
constexpr float FinishGraceSeconds = 3;
} // namespace

// A hit is spent on the first protection that applies. Grace time and god mode ignore it, a shield
// is lost in place of a life, and an active superShield saves the life but still lets the check at
// the end run.
void MiniGames_VazUrudedaManager::LoseLife()
{
    if (gameOver || debugGodMode || player->invisibleShield)
        return;
    if (player->HasShield())
    {
        player->LoseShield();
        return;
    }

    if (!player->superShield->IsActive())
    {
        --lives;
        if (currentMode == GameMode::Solo)
            lifeUI->LoseLife(1);
        else
            updateScoreEvent.Raise(0);
        player->Blink();
        PlayAudioClip(gameOverSFX);
        ShakeCamera(0.1f, 0.5f);
        // Keeps one collision from taking several lives in a row.
        player->StartInvisibleShield(GraceSeconds);
        log::Info("LoseLife()");
    }
    if (lives <= 0)
        GameOver(false);
}

void MiniGames_VazUrudedaManager::AddLife()
{
    ++lives;
    if (currentMode == GameMode::Solo)
        lifeUI->SetLife(static_cast<float>(lives));
    else
        log::Error("Can't add life unless solo mode");
}

void MiniGames_VazUrudedaManager::GameOver(bool forceLose)
{
    // The exchange sets the flag and returns its old value, so a second call ends here until
    // ContinueGame clears it.
    if (std::exchange(gameOver, true) || _isClosed)
        return;
    log::Info("GameOver()");

    // Past the end no popup offers to go on; EndReached takes over.
    if (endReached)
    {
        Start(EndReached(forceLose));
        player->StartInvisibleShield(FinishGraceSeconds);
        for (const Ref<Object>& piece : bottomFloorPool->transforms)
            piece->Require<BoxCollider2D>()._bounce = endBounce;
        return;
    }
    player->ResetPlayer();
    OpenOutOfLivesPopup();
    hudBottomBar->Slide(false);
}

void MiniGames_VazUrudedaManager::OpenOutOfLivesPopup()
{
    outOfLivesPopup->GetObject().SetActive(true);
    // Quitting is barred while retryBonus is set; ContinueGame clears it.
    outOfLivesPopup->quitBtn->SetInteractable(!retryBonus);
    openOutOfLivesPopupEvent.Raise();
}

void MiniGames_VazUrudedaManager::ContinueGame(int newLives)
{
    log::Info("ContinueGame()");
    player->ResetColor();
    outOfLivesPopup->GetObject().SetActive(false);
    hudBottomBar->Slide(true);
    hudBottomBar->bonusRetryButton->SetInteractable(true);
    retryBonus = false;
    gameOver = false;

    // The effect flags are still set from before the loss, so the player gets the same effects
    // back.
    ReapplyLevelEffects();
    lives = newLives;
    lifeUI->InitializeLife(static_cast<float>(newLives));
    player->StartInvisibleShield(GraceSeconds);
    // Comes last, so that play does not run on before the lives, the effects and the grace time
    // are in place.
    ResumeGame();
}

void MiniGames_VazUrudedaManager::OpenBuyBonusPopup(BonusType type)
{
    if (gameOver || _isClosed)
        return;
    PauseGame();
    bonusUI->GetObject().SetActive(true);
    bonusUI->Initialize(type);
    openBonusPopupEvent.Raise();
}
} // namespace tov::flyer
