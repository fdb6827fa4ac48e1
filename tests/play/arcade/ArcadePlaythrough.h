#pragma once

#include "play/arena/ArenaPlaythrough.h"

namespace tov
{
// Holds an arcade game to its balance, with a scripted player.
class ArcadePlaythrough : public ArenaPlaythrough
{
protected:
    // The seconds that the player takes to act on what they see.
    static constexpr double Reaction = 0.4;

    // The second flag takes one to two minutes.
    void ReachTheSoloGoal(const std::function<void()>& turn)
    {
        PlayUntil([] { return Match().FlagsLootCount() >= 2; }, turn);
        ASSERT_FALSE(Match().GameEnded()) << "Lost with " << Score() << " points";
        EXPECT_THAT(Match().CurrentTimer(), testing::AllOf(testing::Gt(60), testing::Lt(120)));
    }

    // Plays a Multi match out, through its duels: neither side runs away with it.
    void KeepUpWithTheBot(const std::function<void()>& turn)
    {
        int duels = 0;
        EnergyOffenseManager::Instance()->OnGameEnded.Add(*this, [&duels] { ++duels; });
        PlayUntilEnd(turn);
        EXPECT_GE(duels, 1);
        EXPECT_THAT(Score() / Match().OpponentScore(), testing::AllOf(testing::Gt(0.6), testing::Lt(1.6)));
    }
};
} // namespace tov
