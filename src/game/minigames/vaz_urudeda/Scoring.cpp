// The manager's counters: the streak, the points, the objectives, and what shows them.
#include "core/Log.h"
#include "engine/animation/Tweens.h"
#include "game/minigames/vaz_urudeda/MiniGames_VazUrudedaManager.h"
#include "game/services/TranslationManager.h"

namespace tov::flyer
{
namespace
{
constexpr int PointsPerBuzz = 10;
constexpr float LabelPopSeconds = 0.35f;
} // namespace

Ref<MiniGames_VazUrudedaHoop> MiniGames_VazUrudedaManager::CurrentHoop() const
{
    // A negative index wraps to a huge size_t, so -1 fails the bounds test just as an index past
    // the end does, and both yield null.
    const auto index = static_cast<size_t>(currentHoopNbInLevel);
    return index < allHoopsInLevel.size() ? allHoopsInLevel[index] : nullptr;
}

bool MiniGames_VazUrudedaManager::AreObjectivesMet() const
{
    return maxBuzzingDuringLevel >= Level().objectiveMaxBuzz && allBuzzingDuringLevel >= Level().objectiveTotalBuzz;
}

// Adds to the streak and to both totals but leaves the best streaks alone, so RecordBestStreak or
// EndStreak has to follow before the gain can count towards objectiveMaxBuzz.
void MiniGames_VazUrudedaManager::AddBuzz(int amount)
{
    buzzingLevel += amount;
    allBuzzingDuringGame += amount;
    allBuzzingDuringLevel += amount;
    PlayAudioClip(player->buzzing1SFX);
}

void MiniGames_VazUrudedaManager::RecordBestStreak()
{
    maxBuzzingDuringGame = std::max(maxBuzzingDuringGame, buzzingLevel);
    maxBuzzingDuringLevel = std::max(maxBuzzingDuringLevel, buzzingLevel);
}

void MiniGames_VazUrudedaManager::EndStreak()
{
    // The record comes first, because it reads the streak that the next line clears.
    RecordBestStreak();
    buzzingLevel = 0;
}

void MiniGames_VazUrudedaManager::AddPoints(int hoops)
{
    // The streak pays once per call, not once per hoop: with a streak of 3, two hoops earn 2 *
    // scorePerHoop + 30.
    const int amount = hoops * scorePerHoop + PointsPerBuzz * buzzingLevel;
    scoreInHoops += hoops;
    score += amount;
    if (currentMode == GameMode::Challenge)
        updateScoreEvent.Raise(amount);
}

void MiniGames_VazUrudedaManager::MoveToNextHoop()
{
    const auto hoop = CurrentHoop();
    if (!hoop)
    {
        log::Error("Vaz Urudeda has no hoop {}", currentHoopNbInLevel);
        return;
    }

    hoop->isCurrent = false;
    // The end hoop leaves the index where it is. Any other hoop hands the isCurrent mark to its
    // successor, if there is one.
    if (hoop->currentType != HoopType::endHoop)
    {
        ++currentHoopNbInLevel;
        if (const auto next = CurrentHoop())
            next->isCurrent = true;
        return;
    }

    confettisEvent.Raise();
    if (currentMode == GameMode::Challenge)
    {
        GenerateForeground();
        return;
    }
    if (auto* sign = hoop->GetObject().GetInChildren<MiniGames_VazUrudedaHoopEndSign>())
        sign->EndGame();
    EndGame(false);
}

void MiniGames_VazUrudedaManager::OpenEndHoopIfEarned()
{
    // The empty test has to come first, since back() needs an element. An end hoop whose closed
    // part is already inactive is left alone.
    if (allHoopsInLevel.empty() || allHoopsInLevel.back()->currentType != HoopType::endHoop)
        log::Error("Can't find EndHoop");
    else if (allHoopsInLevel.back()->hoopClosed->IsActive() && AreObjectivesMet())
        allHoopsInLevel.back()->Open();
}

void MiniGames_VazUrudedaManager::ShowHoopsLeft()
{
    // The index starts at zero and the hoop in play is not counted: a goal of 10 at index 3 shows
    // 6.
    objTotalHoopsText->SetText(std::to_string(Level().objectiveHoopsNb - currentHoopNbInLevel - 1));
}

void MiniGames_VazUrudedaManager::ShowObjectiveMarks()
{
    const bool hasStreak = maxBuzzingDuringLevel >= Level().objectiveMaxBuzz;
    objMaxBuzzUIText->GetObject().SetActive(!hasStreak);
    objMaxBuzzCompleted->SetActive(hasStreak);
    objMaxBuzzNotCompleted->SetActive(!hasStreak);

    const int buzzToGo = Level().objectiveTotalBuzz - allBuzzingDuringLevel;
    objTotalBuzzUIText->SetText(std::to_string(buzzToGo)).GetObject().SetActive(buzzToGo > 0);
    objTotalBuzzCompleted->SetActive(buzzToGo <= 0);
}

void MiniGames_VazUrudedaManager::UpdateBuzzingText()
{
    Object& label = buzzingTxt->GetObject();
    if (buzzingLevel == 0)
    {
        // A label that is still growing is left to its own OnComplete, which shrinks it later. One
        // at full size shrinks now, after Kill has dropped that waiting shrink.
        if (label.Scale() != Vec3(1))
            return;
        tween::Kill(label);
        tween::Scale(label, 0, LabelPopSeconds);
        return;
    }

    buzzingTxt->SetText(Translate("p_flyer_buzzing", buzzingLevel));
    // Only a label at scale zero pops; a visible one just gets the new text. Growing takes 0.35 s,
    // the wait 1.25 s and shrinking 0.35 s, so 1.95 s in all.
    if (label.Scale() == Vec3(0))
        tween::Scale(label, 1, LabelPopSeconds).SetEase(Ease::OutBack).OnComplete([&label] {
            tween::Scale(label, 0, LabelPopSeconds).SetDelay(1.25f);
        });
}
} // namespace tov::flyer
