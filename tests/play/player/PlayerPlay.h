#pragma once

#include "game/app/startup/AppManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/hud/CurrencyHolderCanvas.h"
#include "game/player/rewards/RewardScreenManager.h"
#include "play/Playthrough.h"

namespace tov
{
// A playthrough with shorthands for the profile, the counters and the reward pages.
class PlayerPlay : public Playthrough
{
protected:
    static constexpr const char* DataRoot = "Data/1_7_3/Prod/";

    static PlayerManager& Player() { return *PlayerManager::Instance(); }
    static CurrencyHolderCanvas& Counters() { return *CurrencyHolderCanvas::Instance(); }
    static Missions_Rewards& Rewards() { return *AppManager::Instance()->Rewards(); }
    static bool IsPageBusy() { return RewardScreenManager::Instance()->IsBusyOrIsRewardQueued(); }

    Value ReadRecord(const std::string& id) { return ReadPlayer(PlayerCollectable::PathOf(id)); }
    std::string Shown(const std::string& counter) { return TextOf("Counters/" + counter + "/Count"); }

    void WaitForCounters()
    {
        Step(3);
        WaitUntil(
            [] {
                const auto isQueued = [](GainType type) { return Counters().IsQueued(type); };
                return !Counters().IsOneCounterBusy() &&
                       std::ranges::none_of(std::array{GainType::SEED, GainType::TICKET, GainType::XP}, isQueued);
            },
            "the counters are idle");
    }

    void TapThrough(const std::string& page)
    {
        WaitFor(page + "/TapToContinue");
        Tap(page + "/Continue");
    }

    // Gives this player a level table of their own, which ends at 550 xp; no feature or biotope is announced in it.
    void UseShortLevelTable()
    {
        Value table;
        const int bounds[] = {0, 40, 100, 200, 350, 550};
        for (int level = 1; level <= 5; ++level)
            table.Set(std::to_string(level), Value::Map{{"Xp_min", bounds[level - 1]},
                                                        {"Xp_max", bounds[level]},
                                                        {"rewards", Value::Map{{"seeds", level}}}});
        Write(std::string(DataRoot) + "Levels", table);
    }

    // Taps every level-up page that opens until none is open or waiting.
    void TapThroughLevelPages()
    {
        while (IsPageBusy())
        {
            if (IsShown("LevelUpPage/TapToContinue"))
                Tap("LevelUpPage/Continue");
            Step();
        }
    }

    // Plays a level-up page to its end, whatever it announces.
    void FinishLevelPage()
    {
        const int level = PlayerLevel();
        while (PlayerLevel() == level)
        {
            TapThrough("LevelUpPage");
            WaitUntil([&] { return PlayerLevel() != level || IsShown("LevelUpPage/TapToContinue"); },
                      "the page goes on");
        }
    }
};
} // namespace tov
