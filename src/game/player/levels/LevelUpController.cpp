/*
 * Keeps the xp total, the level table and two levels: the one reached, and the one up to which
 * pages are queued, which runs ahead while pages wait. Xp is counted and sent to the database
 * first, then shown; the xp counter answers by calling PlayerLevelUp for each boundary. Closing a
 * page raises the level and tells the listeners. Xp that had already earned levels at start-up is
 * checked when the island is ready.
 */
#include "game/player/levels/LevelUpController.h"

#include "game/app/account/Auth_Manager.h"
#include "game/app/startup/AppManager.h"
#include "game/app/startup/IslandBuilder_SceneManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/rewards/Missions_Rewards.h"
#include "game/services/Analytics.h"
#include "game/services/App_Broadcast.h"
#include "game/services/CloudDatabase.h"

namespace tov
{
Task<> LevelUpController::Initialize(int level, int xp)
{
    _level = std::max(level, 1);
    _backLevel = _level;
    _xp = xp;
    co_await LoadLevelTable();
    // Set after the table has loaded: until then no page is queued and AddReward does nothing.
    _isInitialized = true;
    Subscribe();
}

Task<> LevelUpController::LoadLevelTable()
{
    const Snapshot table = co_await CloudDatabase::GetValueAsync(DatabaseNode::Data, "Levels");
    if (table.ChildCount() == 0)
        throw std::runtime_error("The level table is empty");
    // Sized first, because LastLevel bounds the keys below. Three entries keyed 1, 2 and 4 throw
    // at 4, so a gap can't pass unnoticed.
    _allLevelDatas.assign(table.ChildCount(), {});
    for (const auto& [key, entry] : table.GetValue().Children())
    {
        const int level = text::ParseInt(key).value_or(0);
        if (level < 1 || level > LastLevel())
            throw std::runtime_error(
                fmt::format("The level table's key \"{}\" is not between 1 and {}", key, LastLevel()));
        _allLevelDatas[level - 1] = {entry["Xp_min"].AsInt(), entry["Xp_max"].AsInt(), entry["rewards"].Children()};
    }
}

void LevelUpController::Subscribe()
{
    AppManager::Instance()->AuthManager()->OnInstantBeforeSignOut.Add(*this, &LevelUpController::Unsubscribe);
    IslandBuilder_SceneManager::OnInitDone.Add(*this, &LevelUpController::InitializeInIsland);
}

void LevelUpController::Unsubscribe()
{
    AppManager::Instance()->AuthManager()->OnInstantBeforeSignOut.Remove(*this);
    IslandBuilder_SceneManager::OnInitDone.Remove(*this);
}

const LevelUpController::LevelData& LevelUpController::DataOf(int level) const
{
    // In a table of 10, level 0 reads row 1 and level 12 reads row 10. An empty table throws.
    return _allLevelDatas.at(std::max(std::min(level, LastLevel()), 1) - 1);
}

void LevelUpController::AddXp(int amount, Ref<Object> sourceOfGain, bool shouldAnim)
{
    if (amount <= 0)
        return;
    // The total is raised here, before the write has finished, and the display doesn't wait for
    // it.
    CloudDatabase::SetValueAsync(DatabaseNode::Player, "progression", BankXp(amount));
    ShowXp(amount, sourceOfGain, shouldAnim);
}

int LevelUpController::BankXp(int amount)
{
    return _xp += amount;
}

void LevelUpController::ShowXp(int amount, Ref<Object> sourceOfGain, bool shouldAnim)
{
    if (amount <= 0)
        return;
    if (shouldAnim)
        CurrencyHolderCanvas::Instance()->AddResourceChangeAsync({GainType::XP, amount}, sourceOfGain);
    OnXpChanged.Raise(_xp);
}

void LevelUpController::PlayerLevelUp()
{
    if (!_isInitialized || _backLevel >= LastLevel())
        return;
    // Advanced at once, so that two calls in a row at level 3 queue 4 and 5. The callback keeps
    // its own copy, as this field may have moved on when the page closes.
    const int level = ++_backLevel;
    // The level is stored with its rewards: a game stopped before has neither, and shows the page again.
    AppManager::Instance()->Rewards()->DisplayMarkedRewardPages(
        {.Context = Missions_Rewards::LevelContext,
         .Callback = Bind<>(*this, [this, level] { EndRewardLevelUp(level); }),
         .Rewards = DataOf(level).Rewards,
         .RewardPageType = Missions_Rewards::ERewardPageType::LevelUp,
         .Level = level,
         .Mark = {{Missions_Rewards::InPlayerRecord("level"), level}}});
}

void LevelUpController::EndRewardLevelUp(int level)
{
    // Set before the events, since the xp counter reads Level() in its handler.
    _level = level;
    OnLevelDataUpdate.Raise();
    OnLevelChanged.Raise(level);
    LogAnalytics("PlayerLevelUp", {{AnalyticsParameters::Level, std::to_string(level)}});
}

void LevelUpController::ForgetLevelsFrom(int level)
{
    // With level 3 stored and pages queued up to 6, forgetting from 5 gives 4. The result can't
    // fall below the stored level or rise above the present one.
    _backLevel = std::max(_level, std::min(_backLevel, level - 1));
}

void LevelUpController::CheckPlayerLevelUpAsync(int amount)
{
    if (!_isInitialized || _backLevel >= LastLevel() || amount < DataOf(_backLevel).Xp_max)
        return;
    PlayerLevelUp();
    // One page per pass, until the xp falls short. With maxima of 100, 250 and 400, a total of 260
    // at level 1 queues 2 and 3.
    CheckPlayerLevelUpAsync(_xp);
    App_Broadcast::Broadcast(BroadcastType::onLevelUp);
}

void LevelUpController::InitializeInIsland()
{
    // The island may report ready again later; the check runs for the first time only.
    if (!std::exchange(_wasInitializedInIslandOnce, true))
        CheckPlayerLevelUpAsync(_xp);
}

void LevelUpController::AddReward(const Reward& reward, int level)
{
    if (!_isInitialized)
        return;
    if (reward.RewardType == EnumManager::RewardType::None || reward.IdReward.empty())
        throw std::invalid_argument("The Reward can't be an empty reward");
    if (level < 1 || level > LastLevel())
        return;

    // A missing type starts as null and takes the reward's text. After that amounts add up, "50"
    // and "20" to 70, and ids are joined as "a,b".
    Value& held = _allLevelDatas[level - 1].Rewards[EnumName(reward.RewardType)];
    if (held.IsNull())
        held = reward.IdReward;
    else if (ShouldConvertToInt(reward.RewardType))
        held = held.ToInt() + Value(reward.IdReward).ToInt();
    else
        held = held.AsText() + "," + reward.IdReward;
}

bool LevelUpController::ShouldConvertToInt(EnumManager::RewardType type)
{
    using enum EnumManager::RewardType;
    // These four hold ids. Another type whose rewards are ids has to be listed here, or AddReward
    // would sum them as numbers.
    return type != props && type != biotope && type != feature && type != fakeProps;
}
} // namespace tov
