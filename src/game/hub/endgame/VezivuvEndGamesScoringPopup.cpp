/*
 * Presents the player, score and rank after a Challenge match. ShowScore and ShowRank run each
 * time the popup opens and again on the hub's and leaderboard's events, so either value may come
 * before or after opening.
 */
#include "game/hub/endgame/VezivuvEndGamesScoringPopup.h"

#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/VezivuvManager.h"
#include "game/hub/leaderboards/VezivuvLeaderboardPopup.h"
#include "game/player/PlayerManager.h"

namespace tov
{
void VezivuvEndGamesScoringPopup::OnStart()
{
    VezivuvManager::Instance()->OnGameDataStored.Add(*this, &VezivuvEndGamesScoringPopup::ShowScore);
    VezivuvLeaderboardManager::Instance()->OnPlayerRankUpdated.Add(*this, &VezivuvEndGamesScoringPopup::ShowRank);
}

void VezivuvEndGamesScoringPopup::Show(bool skipAnimation)
{
    _gameLogo->ShowGame(VezivuvManager::Instance()->GameId());
    _playerName->SetText(PlayerManager::Instance()->Name);
    _avatar->SetSprite(AvatarSprite(PlayerManager::Instance()->CharacterIndex));
    ShowScore();
    ShowRank();
    // The pulse never ends by itself, so the one from an earlier opening is stopped before a new
    // one starts.
    tween::Kill(*_rankUpImage);
    tween::Scale(*_rankUpImage, 1.2f, 0.6f).From(1.f).Forever(Loop::BackAndForth);
    UICustomPopup::Show(skipAnimation);
}

void VezivuvEndGamesScoringPopup::ShowScore()
{
    const Value data = VezivuvManager::Instance()->LastGameData();
    // Stays blank until a score is stored, so that a missing one isn't read as zero.
    _score->SetText(data.Has("score") ? fmt::to_string(data["score"].AsFloat()) : "");

    const std::optional<double> newHighScore = data["newHighScore"].TryDouble();
    const std::optional<double> lastHighScore = data["lastHighScore"].TryDouble();
    const bool isBest = newHighScore && lastHighScore && *newHighScore >= *lastHighScore;
    // Matching the old best counts as a best, but the new-record image also needs a score other
    // than zero. With 0 against 0, only the rank-up image shows.
    _newHightScoreImage->SetActive(isBest && *newHighScore != 0);
    _rankUpImage->SetActive(isBest);
}

void VezivuvEndGamesScoringPopup::ShowRank()
{
    const std::optional<int> rank = VezivuvLeaderboardManager::Instance()->RankIn(VezivuvManager::Instance()->GameId());
    // Ranks count from zero, so rank 0 reads "#1"; an unknown one reads "#--" until the
    // leaderboard's event.
    _rank->SetText(rank ? fmt::format("#{}", *rank + 1) : "#--");
}

void VezivuvEndGamesScoringPopup::OpenLeaderboard()
{
    // Does nothing unless the popup is displayed.
    if (IsDisplayed())
        _leaderboardPopup->StartOnGlobalLeaderboard(VezivuvManager::Instance()->GameId());
}

void VezivuvEndGamesScoringPopup::Close()
{
    VezivuvManager::Instance()->VezivuvSelectGamePopUp()->Show();
    UICustomPopup::Close();
}
} // namespace tov
