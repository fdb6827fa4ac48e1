#pragma once

#include "core/Value.h"
#include "game/hub/VezivuvGameInfos.h"
#include "game/hub/endgame/VezivuvEndGameStatusPopup.h"
#include "game/hub/selection/VezivuvSelectGamePopUp.h"
#include "game/services/Singleton.h"

#include <set>

namespace tov
{
class VezivuvEndGameSeedGainPopup;
class VezivuvEndGamesFailurePopup;
class VezivuvEndGamesScoringPopup;
class VezivuvJourneyPopUp;
class VezivuvJourneyRewardPopup;

BOOST_DEFINE_ENUM_CLASS(VezivuvRewardType, Seeds, Tickets, Flags)

// The hub's state for the whole run: the games, the match that was launched, and what matches have earned. Seeds and
// tickets are owed in the player's record until the hub credits them; flags are pending until the journey hands them
// out.
class VezivuvManager : public Singleton<VezivuvManager>
{
public:
    using VezivuvGameMode = tov::VezivuvGameMode;
    using VezivuvRewardType = tov::VezivuvRewardType;
    using VezivuvChallengeDifficulty = tov::VezivuvChallengeDifficulty;
    using Rewards = std::map<VezivuvRewardType, int>;
    static constexpr int TicketCost = 1;

    const std::vector<VezivuvGameInfos>& GameInfos() const { return _gameInfos; }
    // Null for an id that is no game's.
    const VezivuvGameInfos* FindGame(std::string_view gameId) const;

    // Charges the tickets and loads the arena. Yields false when it refuses.
    Task<bool> LaunchGame(VezivuvGameInfos gameInfos, VezivuvGameMode mode, int ticketCost);
    // The last launch once more, at the same price.
    Task<> RetryGame();
    bool IsLaunching() const { return _isLoadingScene; }

    // Of the last launch. Only Solo launches set the difficulty.
    const std::string& GameId() const { return _gameId; }
    void SetGameId(std::string gameId) { _gameId = std::move(gameId); }
    VezivuvGameMode GameMode() const { return _gameMode; }
    void SetGameMode(VezivuvGameMode mode) { _gameMode = mode; }
    int GameLevel() const { return _gameLevel; }
    int GameDifficultyLevel() const { return _gameDifficultyLevel; }
    VezivuvChallengeDifficulty GameDifficulty() const { return _gameDifficulty; }
    void ComputeGameDifficultyLevel(const VezivuvGameInfos& gameInfos);

    // For a player's start-up: also forgets all that belonged to the player before.
    Task<> FetchSoloLevels();
    int GetSoloLevel(const std::string& gameId) const;
    Task<> SetSoloLevel(std::string gameId, int level);
    Task<> IncreaseSoloLevel(std::string gameId);
    // For a won match: the next StoreRewards writes the new level together with what the match earned.
    void RaiseSoloLevel(const std::string& gameId);
    VezivuvChallengeDifficulty GetDifficultyLevel(const VezivuvGameInfos& gameInfos) const;
    bool HaveReachMaxSoloLevel(const VezivuvGameInfos& gameInfos) const;
    Task<> CheckDebugMode();
    bool IsADebugPlayer() const { return _isADebugPlayer; }

    // Whether the game's card has played its unlock animation.
    static Task<bool> IsGameUnlocked(VezivuvGameInfos gameInfos);
    static Task<> SetGameAsUnlocked(VezivuvGameInfos gameInfos);

    // Where the seeds and tickets that matches have earned wait in the player's record until the hub credits them, each
    // device's apart: a device credits only what its own matches earned, so that another device of the player, which
    // may still hold the same rewards on its card, never credits them too.
    static constexpr std::string_view OwedPath = "mini_games/owed";
    static std::string OwedByThisDevice();

    // "mode" and "outcome" hold the numbers of their enumerations. What the match earned is owed in the player's
    // record at once, in one write with a solo level that the match raised and the flags it adds to the journey's
    // pending ones, so that a game stopped before the hub credits it still has it, and credits it at its next start.
    void StoreRewards(Value::Map data);
    // Credits what has not been credited yet, and crosses it out of what is owed, in one write; one that the backend
    // refuses is tried again. The stored rewards stay, for the hub to show.
    void ClaimStoredRewards();
    void ResetStoredRewards() { _storedRewards.clear(); }
    const Rewards& StoredRewards() const { return _storedRewards; }
    // What matches have earned and the hub has not credited yet.
    const Rewards& UnclaimedRewards() const { return _unclaimedRewards; }
    // Empty from the end of a match until its rewards are stored.
    const Value::Map& LastGameData() const { return _lastGameData; }
    void ForgetLastGameData() { _lastGameData.clear(); }

    Task<> FetchAllPendingRewards();
    Task<> FetchPendingReward(VezivuvRewardType type);
    // Tells the hub's buttons of the flags that a match's StoreRewards added to the journey's.
    void AnnouncePendingRewards();
    Task<> RemovePendingReward(VezivuvRewardType type, int toRemove);
    // Stores 0, whether or not the count was ever fetched.
    Task<> ClearPendingReward(VezivuvRewardType type) { return SetPendingReward(type, 0); }
    const Rewards& PendingRewards() const { return _pendingRewards; }
    int PendingFlags() const;
    bool IsPendingFetchOnce() const { return _isPendingFetchOnce; }
    // While the journey runs.
    bool AreFlagsGainable() const { return _areFlagsGainable; }
    void RefreshFlagsGainable();

    void OpenVezivuvGameSelectionUI();
    void OpenVezivuvEndGamesScoringPopup();
    void OpenVezivuvJourneyUI();
    // The body of the next failure popup; the template adds a VezivuvEndGameFailurePopupContent.
    void PrepareEndGameFailedContent(Template content, Value::Map data);
    const Template& EndGameFailurePopupContentTemplate() const { return _endGameFailurePopupContentTemplate; }
    // Why the match ended as it did, when the game itself did not end it; empty for an ordinary end.
    void SetEndNote(std::string text) { _endNote = std::move(text); }
    const std::string& EndNote() const { return _endNote; }
    const Value::Map& EndGameFailurePopupContentData() const { return _endGameFailurePopupContentData; }

    Ref<tov::VezivuvSelectGamePopUp> VezivuvSelectGamePopUp() const { return _vezivuvSelectGamePopUp; }
    Ref<tov::VezivuvEndGameStatusPopup> VezivuvEndGameStatusPopup() const { return _vezivuvEndGameStatusPopup; }

    // After every fetch, save and removal, and when a match has added its flags.
    Event<const Rewards&> OnPendingRewardsFetched;
    Event<> OnGameDataStored;

    std::vector<VezivuvGameInfos> _gameInfos;
    Ref<tov::VezivuvSelectGamePopUp> _vezivuvSelectGamePopUp;
    Ref<VezivuvJourneyPopUp> _vezivuvJourneyPopUp;
    Ref<VezivuvJourneyRewardPopup> _vezivuvJourneyRewardPopup;
    Ref<tov::VezivuvEndGameStatusPopup> _vezivuvEndGameStatusPopup;
    Ref<VezivuvEndGameSeedGainPopup> vezivuvEndGameSeedGainPopup;
    Ref<VezivuvEndGamesFailurePopup> vezivuvEndGamesFailurePopup;
    Ref<VezivuvEndGamesScoringPopup> _vezivuvScoringPopup;

private:
    void OnCreate() override;
    Task<> PayForLaunch(int ticketCost);
    Task<> Credit(Rewards rewards);
    // Writes what is owed as it stands here.
    // What the matches earned, with what they could not store of the journey's flags and the solo levels.
    Task<> StoreOwed();
    // Credits what is owed again, every few seconds, while an earlier credit failed or a start found something owed.
    Routine CreditWhatIsDue();
    void ForgetPlayer();
    Task<> SetPendingReward(VezivuvRewardType type, int count);

    bool _isLoadingScene = false;
    std::string _gameId;
    VezivuvGameMode _gameMode = VezivuvGameMode::Solo;
    int _gameLevel = 1;
    int _gameDifficultyLevel = 1;
    VezivuvChallengeDifficulty _gameDifficulty = VezivuvChallengeDifficulty::Normal;
    std::map<std::string, int> _gamesSoloLevels;
    // Such a player passes the last solo level.
    bool _isADebugPlayer = false;

    Rewards _storedRewards;
    // As the player's record owes them.
    Rewards _unclaimedRewards;
    std::set<std::string> _raisedSoloLevels;
    bool _isCreditDue = false;
    bool _isCrediting = false;
    // The journey's pending flags and raised solo levels, by their paths in the player's record, that matches of
    // `_unstoredPlayer` have not stored yet: they go with the next write of what is owed, and are tried again.
    Value::Map _unstored;
    std::string _unstoredPlayer;
    bool _isStoringOwed = false;
    Value::Map _lastGameData;
    std::string _endNote;
    Rewards _pendingRewards;
    // A fetch that began before the latest write holds an outdated count.
    int _pendingWriteCount = 0;
    bool _isPendingFetchOnce = false;
    bool _areFlagsGainable = true;

    Template _endGameFailurePopupContentTemplate;
    Value::Map _endGameFailurePopupContentData;
};
} // namespace tov
