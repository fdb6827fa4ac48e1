/*
 * Carries a match from launch to payout: it checks and charges a launch, remembers what was
 * launched, and takes in what the match earned. Earnings are first added to totals in memory and
 * written to the player's record as owed, then moved to the wallet by a credit; a background
 * routine repeats what failed. Flags take another way and are kept as a pending count. Most writes
 * are asynchronous, so state is changed before a wait and the player is compared after it where
 * amounts could reach the wrong one. FetchSoloLevels has to run when a player starts, as it resets
 * this state.
 */
#include "game/hub/VezivuvManager.h"
#include "platform/Platform.h"

#include "game/Scenes.h"
#include "game/app/startup/AppManager.h"
#include "game/hub/endgame/VezivuvEndGamesScoringPopup.h"
#include "game/hub/journey/VezivuvJourneyPopUp.h"
#include "game/hub/journey/VezivuvJourneyTimer.h"
#include "game/player/PlayerManager.h"
#include "game/player/Wallet.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/shop/ShopManager.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
namespace
{
// Caps only what a removal leaves behind: removing 1 from 120 stores 99, not 119.
constexpr int MostPendingAfterRemoval = 99;

// Reads, writes and the keys of _unstored share this path, which is how a fetch can tell that a
// count is still unstored.
std::string PendingPath(VezivuvRewardType type)
{
    return "mini_games/pending_rewards/" + EnumName(type);
}

std::string VisualUnlockPath(const VezivuvGameInfos& game)
{
    return "mini_games/visual_unlocked/" + game.GameId;
}
} // namespace

void VezivuvManager::OnCreate()
{
    Singleton::OnCreate();
    // Ends the block that PayForLaunch sets; until a scene has loaded, further launches and
    // retries are refused.
    World::Get().SceneLoaded.Add(*this, [this] { _isLoadingScene = false; });
    Start(CreditWhatIsDue());
}

std::string VezivuvManager::OwedByThisDevice()
{
    return std::string(OwedPath) + "/" + platform::Platform::Get().Device().id;
}

// The pointer leads into _gameInfos, so it must not be kept across a change to that vector.
const VezivuvGameInfos* VezivuvManager::FindGame(std::string_view gameId) const
{
    const auto game = std::ranges::find(_gameInfos, gameId, &VezivuvGameInfos::GameId);
    return game == _gameInfos.end() ? nullptr : &*game;
}

// The game is taken by value because the coroutine still uses it after waiting, when a caller's
// reference might be gone.
Task<bool> VezivuvManager::LaunchGame(VezivuvGameInfos gameInfos, VezivuvGameMode mode, int ticketCost)
{
    if (_isLoadingScene)
        co_return false;
    if (wallet::Held(GainType::TICKET) <= 0)
    {
        ShopManager::Instance()->RequestShopOpening("stars");
        co_return false;
    }
    if (gameInfos.IsLocked(mode, PlayerLevel()))
        co_return false;

    _gameId = gameInfos.GameId;
    _gameMode = mode;
    // ComputeGameDifficultyLevel reads _gameLevel, so the level has to be set before it is called.
    _gameLevel = GetSoloLevel(_gameId);
    if (mode == VezivuvGameMode::Solo)
    {
        ComputeGameDifficultyLevel(gameInfos);
        // With MaxLevel 300, a player at solo level 299 may launch and one at 300 may not, unless
        // marked as a debug player. The test comes before payment, so a refusal costs no ticket.
        if (HaveReachMaxSoloLevel(gameInfos))
        {
            _vezivuvSelectGamePopUp->ShowMaxLevelReachedPopup();
            co_return false;
        }
    }

    if (CurrencyHolderCanvas::Exists())
        CurrencyHolderCanvas::Instance()->ToggleCountersAsync(false);
    co_await PayForLaunch(ticketCost);
    App_Broadcast::Broadcast(BroadcastType::onPlayClicked);
    App_Broadcast::Broadcast(BroadcastType::onGameSelected);
    _vezivuvSelectGamePopUp->Hide(true);
    AppManager::Instance()->ChangeScene(scenes::Arena);
    co_return true;
}

// Leaves the game, mode, level and difficulty of the last launch as they stand, and charges
// TicketCost again.
Task<> VezivuvManager::RetryGame()
{
    if (_isLoadingScene)
        co_return;
    if (CurrencyHolderCanvas::Exists())
        CurrencyHolderCanvas::Instance()->ToggleCountersInstant(false);
    co_await PayForLaunch(TicketCost);
    AppManager::Instance()->ChangeScene(scenes::Arena);
}

Task<> VezivuvManager::PayForLaunch(int ticketCost)
{
    // Set before the wait, so that a second tap during the payment finds the launch already under
    // way and is not charged.
    _isLoadingScene = true;
    co_await wallet::KeepChange(GainType::TICKET, -ticketCost);
}

void VezivuvManager::ComputeGameDifficultyLevel(const VezivuvGameInfos& gameInfos)
{
    _gameDifficulty = gameInfos.DifficultyOf(_gameLevel);
    _gameDifficultyLevel = gameInfos.DifficultyLevelOf(_gameLevel);
}

// _unstored is left alone: it carries its own owner in _unstoredPlayer and is dropped when another
// player's data is about to be written.
void VezivuvManager::ForgetPlayer()
{
    _gamesSoloLevels.clear();
    _isADebugPlayer = false;
    _storedRewards.clear();
    _unclaimedRewards.clear();
    _raisedSoloLevels.clear();
    _isCreditDue = false;
    _lastGameData.clear();
    _pendingRewards.clear();
    _isPendingFetchOnce = false;
    _areFlagsGainable = true;
}

Task<> VezivuvManager::FetchSoloLevels()
{
    // Comes before the first wait, so that nothing of the previous player shows while the new
    // record is being read.
    ForgetPlayer();
    const Snapshot levels = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "mini_games/solo_level");
    for (const auto& [gameId, stored] : levels.GetValue().Children())
    {
        if (const std::optional<int> level = stored.TryInt())
            _gamesSoloLevels[gameId] = *level;
        else
            log::Warning("The solo level of {} is no whole number, and counts as 1: {}", gameId, stored.ToJson());
    }
    // Not waited for: until the mark has been read, the player counts as an ordinary one.
    CheckDebugMode();
    // What an earlier run's matches earned and the hub never credited.
    const Snapshot owed = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, OwedByThisDevice());
    // Flags are missing here because they are never owed; FetchPendingReward reads them.
    for (const auto& [type, key] :
         {std::pair{VezivuvRewardType::Seeds, "seeds"}, {VezivuvRewardType::Tickets, "tickets"}})
        if (const int amount = owed.GetValue()[key].AsInt(); amount > 0)
        {
            _unclaimedRewards[type] += amount;
            // Lets CreditWhatIsDue pay this out without the player opening the scoring popup.
            _isCreditDue = true;
        }
}

// A game without a stored level starts at 1.
int VezivuvManager::GetSoloLevel(const std::string& gameId) const
{
    const auto level = _gamesSoloLevels.find(gameId);
    return level == _gamesSoloLevels.end() ? 1 : level->second;
}

// The level in memory changes at the call itself, whatever becomes of the write.
Task<> VezivuvManager::SetSoloLevel(std::string gameId, int level)
{
    _gamesSoloLevels[gameId] = level;
    return CloudDatabase::SetValueAsync(DatabaseNode::Player, "mini_games/solo_level/" + gameId, level);
}

Task<> VezivuvManager::IncreaseSoloLevel(std::string gameId)
{
    return SetSoloLevel(gameId, GetSoloLevel(gameId) + 1);
}

// Nothing is written here. The set holds a game once even if it is raised twice, and StoreRewards
// then writes its latest level.
void VezivuvManager::RaiseSoloLevel(const std::string& gameId)
{
    _gamesSoloLevels[gameId] = GetSoloLevel(gameId) + 1;
    _raisedSoloLevels.insert(gameId);
}

VezivuvChallengeDifficulty VezivuvManager::GetDifficultyLevel(const VezivuvGameInfos& gameInfos) const
{
    return gameInfos.DifficultyOf(GetSoloLevel(gameInfos.GameId));
}

bool VezivuvManager::HaveReachMaxSoloLevel(const VezivuvGameInfos& gameInfos) const
{
    return GetSoloLevel(gameInfos.GameId) >= gameInfos.MaxLevel && !_isADebugPlayer;
}

Task<> VezivuvManager::CheckDebugMode()
{
    const Snapshot mark = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, "mini_games/debug");
    _isADebugPlayer = mark.Exists();
}

Task<bool> VezivuvManager::IsGameUnlocked(VezivuvGameInfos gameInfos)
{
    const Snapshot mark = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, VisualUnlockPath(gameInfos));
    co_return mark.Exists();
}

Task<> VezivuvManager::SetGameAsUnlocked(VezivuvGameInfos gameInfos)
{
    return CloudDatabase::SetValueAsync(DatabaseNode::Player, VisualUnlockPath(gameInfos), true);
}

void VezivuvManager::StoreRewards(Value::Map data)
{
    // Adds to two totals with different lives: the stored one is for showing and stays after a
    // credit, the unclaimed one is emptied by it. A missing key adds nothing.
    const auto store = [&](VezivuvRewardType type, std::string_view key) {
        const auto amount = data.find(key);
        if (amount == data.end())
            return;
        _storedRewards[type] += amount->second.AsInt();
        _unclaimedRewards[type] += amount->second.AsInt();
    };
    store(VezivuvRewardType::Seeds, "seeds");
    store(VezivuvRewardType::Tickets, "tickets");
    Value::Map alongside;
    // The flags wait for the journey in the same write, so that a game stopped as the card shows them still has them.
    if (const auto flags = data.find("flags"); _areFlagsGainable && flags != data.end())
    {
        store(VezivuvRewardType::Flags, "flags");
        if (flags->second.AsInt() > 0)
        {
            // The record gets the new total, not the gain: 3 pending flags and 2 earned write 5,
            // so repeating the write cannot count them twice.
            _pendingRewards[VezivuvRewardType::Flags] = PendingFlags() + flags->second.AsInt();
            // Makes a fetch that is already under way discard its older answer.
            ++_pendingWriteCount;
            alongside[PendingPath(VezivuvRewardType::Flags)] = PendingFlags();
        }
    }
    // Emptying the set hands the raised levels over to _unstored, which keeps them until a write
    // succeeds.
    for (const std::string& gameId : std::exchange(_raisedSoloLevels, {}))
        alongside["mini_games/solo_level/" + gameId] = GetSoloLevel(gameId);
    if (_unstoredPlayer != PlayerManager::playerKeyId())
        _unstored.clear();
    _unstoredPlayer = PlayerManager::playerKeyId();
    // A later value for the same path replaces the earlier one, so a retry sends the newest total
    // or level.
    for (auto& [path, value] : alongside)
        _unstored[path] = std::move(value);
    StoreOwed();
    // Moved only now, because the lambda and the flags lookup read from data. Listeners to the
    // event find the match's data in place.
    _lastGameData = std::move(data);
    OnGameDataStored.Raise();
}

Task<> VezivuvManager::StoreOwed()
{
    // Yields the whole amount still owed, or an empty value for none. If a write of 5 fails and
    // the next match earns 3, the next write says 8.
    const auto owed = [this](VezivuvRewardType type) {
        const auto amount = _unclaimedRewards.find(type);
        return amount == _unclaimedRewards.end() || amount->second <= 0 ? Value() : Value(amount->second);
    };
    // What another player's matches left unstored is not this one's.
    if (_unstoredPlayer != PlayerManager::playerKeyId())
        _unstored.clear();
    // A copy, so that entries stay in _unstored for another try if this write fails.
    Value::Map write = _unstored;
    write[OwedByThisDevice() + "/seeds"] = owed(VezivuvRewardType::Seeds);
    write[OwedByThisDevice() + "/tickets"] = owed(VezivuvRewardType::Tickets);
    _isStoringOwed = true;
    const Outcome<> stored =
        co_await CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Player), write)
            .Settled();
    _isStoringOwed = false;
    if (!stored)
    {
        log::Warning("What the matches earned could not be stored as owed: {}", stored.Error());
        co_return;
    }
    // Unless a later match has changed them meanwhile, they are stored.
    for (const auto& [path, value] : write)
        if (const auto unstored = _unstored.find(path); unstored != _unstored.end() && unstored->second == value)
            _unstored.erase(unstored);
}

void VezivuvManager::ClaimStoredRewards()
{
    Rewards rewards;
    // The totals are emptied before the credit starts, so a second call meanwhile finds nothing to
    // pay twice. Flags are dropped here, as their pending count is kept elsewhere.
    for (const auto& [type, amount] : std::exchange(_unclaimedRewards, {}))
        if (type != VezivuvRewardType::Flags && amount > 0)
            rewards[type] = amount;
    if (!rewards.empty())
        Credit(std::move(rewards));
}

Task<> VezivuvManager::Credit(Rewards rewards)
{
    _isCrediting = true;
    _isCreditDue = false;
    // Clears this device's owed entry in the same write that raises the wallet, so that the two
    // change together.
    Value::Map write{{OwedByThisDevice(), Value()}};
    // Whatever is not Seeds is credited as tickets, so flags must have been filtered out by the
    // caller.
    for (const auto& [type, amount] : rewards)
        wallet::AddTo(write, type == VezivuvRewardType::Seeds ? GainType::SEED : GainType::TICKET, amount);
    const std::string playerId = PlayerManager::playerKeyId();
    const Outcome<> stored =
        co_await CloudDatabase::UpdateChildrenAsync(CloudDatabase::GetDBFromDBNode(DatabaseNode::Player), write)
            .Settled();
    _isCrediting = false;
    // After a change of player the amounts belong to someone else and must not be put back among
    // the new player's.
    if (stored || stored.IsCancelled() || PlayerManager::playerKeyId() != playerId)
        co_return;
    log::Warning("What the matches earned stays owed, to be credited once the backend takes it: {}", stored.Error());
    // Added rather than assigned, since a match may have ended during the write: 5 put back onto 3
    // newly earned makes 8.
    for (const auto& [type, amount] : rewards)
        _unclaimedRewards[type] += amount;
    _isCreditDue = true;
    // Matches that ended meanwhile have written what they owe without it.
    StoreOwed();
}

Routine VezivuvManager::CreditWhatIsDue()
{
    while (true)
    {
        co_await Seconds(wallet::Ledger::RetrySeconds);
        // The totals that a credit adds to are known once the profile has loaded.
        if (PlayerManager::playerKeyId().empty() || !AppManager::Instance() || !AppManager::Instance()->InitDone())
            continue;
        // A due credit goes first, and leftover flags and levels wait for a later round. While a
        // credit is in flight neither branch runs.
        if (_isCreditDue && !_isCrediting)
            ClaimStoredRewards();
        else if (!_unstored.empty() && !_isStoringOwed && !_isCrediting)
            StoreOwed();
    }
}

Task<> VezivuvManager::FetchAllPendingRewards()
{
    co_await FetchPendingReward(VezivuvRewardType::Flags);
    // Raised before the mark below is set, so listeners to the very first fetch still see
    // IsPendingFetchOnce as false.
    OnPendingRewardsFetched.Raise(_pendingRewards);
    _isPendingFetchOnce = true;
}

Task<> VezivuvManager::FetchPendingReward(VezivuvRewardType type)
{
    // If the count is 4 here and a match makes it 5 during the read, the answer is ignored and the
    // match's total stays.
    const int writeCount = _pendingWriteCount;
    const Snapshot stored = co_await CloudDatabase::GetValueAsync(DatabaseNode::Player, PendingPath(type));
    // A count that the record does not hold yet is newer than the record's.
    if (writeCount == _pendingWriteCount && !_unstored.contains(PendingPath(type)))
        _pendingRewards[type] = _areFlagsGainable ? stored.GetValue().AsInt() : 0;
}

int VezivuvManager::PendingFlags() const
{
    const auto flags = _pendingRewards.find(VezivuvRewardType::Flags);
    return flags == _pendingRewards.end() ? 0 : flags->second;
}

void VezivuvManager::AnnouncePendingRewards()
{
    OnPendingRewardsFetched.Raise(_pendingRewards);
}

// Without a known count there is nothing to subtract from, so nothing is written and no event is
// raised.
Task<> VezivuvManager::RemovePendingReward(VezivuvRewardType type, int toRemove)
{
    if (_pendingRewards.contains(type))
        co_await SetPendingReward(type, std::clamp(_pendingRewards.at(type) - toRemove, 0, MostPendingAfterRemoval));
}

Task<> VezivuvManager::SetPendingReward(VezivuvRewardType type, int count)
{
    // The count in memory changes before the write, while listeners are told only after it.
    _pendingRewards[type] = count;
    ++_pendingWriteCount;
    // This count holds the one that a match could not store.
    _unstored.erase(PendingPath(type));
    co_await CloudDatabase::SetValueAsync(DatabaseNode::Player, PendingPath(type), count);
    OnPendingRewardsFetched.Raise(_pendingRewards);
}

void VezivuvManager::RefreshFlagsGainable()
{
    _areFlagsGainable = !_vezivuvJourneyPopUp->_timer->CheckTimer();
}

void VezivuvManager::OpenVezivuvJourneyUI()
{
    _vezivuvJourneyPopUp->Show();
}

void VezivuvManager::OpenVezivuvGameSelectionUI()
{
    // Must come first: both the popup's ended state and the choice to build the journey follow
    // from the refreshed value.
    RefreshFlagsGainable();
    _vezivuvJourneyPopUp->IsJourneyEnded = !_areFlagsGainable;
    if (_areFlagsGainable)
        _vezivuvJourneyPopUp->GenerateJourneyUI();
    _vezivuvSelectGamePopUp->Show();
    App_Broadcast::Broadcast(BroadcastType::onVezivuvButtonClicked);
}

void VezivuvManager::OpenVezivuvEndGamesScoringPopup()
{
    ClaimStoredRewards();
    _vezivuvScoringPopup->Show();
}

void VezivuvManager::PrepareEndGameFailedContent(Template content, Value::Map data)
{
    _endGameFailurePopupContentTemplate = std::move(content);
    _endGameFailurePopupContentData = std::move(data);
}
} // namespace tov
