/*
 * Computes the moves on the ladder of stages, and splits the pets of a board among its groups.
 */
#include "game/minigames/rivi_ver_oriv/MiniGame_MemoryStage.h"

namespace tov::memory
{
Standing Standing::Raised(const std::vector<MiniGame_MemoryStage>& stages) const
{
    Standing next{stage, level + 1};
    // With 3 to 5 pets a stage has levels 0 to 2, so level 3 moves on to the next stage.
    if (next.level >= stages.at(stage).GetLevelCount() && stage + 1 < std::ssize(stages))
        next = {stage + 1, 0};
    const MiniGame_MemoryStage& reached = stages.at(next.stage);
    next.pets = std::min(reached._startedUsableCellsCount + next.level, reached._maxUsableCellsCount);
    return next;
}

Standing Standing::Lowered(const std::vector<MiniGame_MemoryStage>& stages) const
{
    Standing next;
    if (stage > 0)
        next = {stage - 1, stages.at(stage - 1).GetLevelCount()};
    // Not capped: a fall onto that same stage gives level 3 with 6 pets.
    next.pets = stages.at(next.stage)._startedUsableCellsCount + next.level;
    return next;
}

std::vector<int> ShareAmongGroups(int pets, int groups)
{
    // 7 pets in 3 groups become 2, 2 and 3. The number of groups must not be 0.
    std::vector<int> shares(groups, pets / groups);
    shares.back() += pets % groups;
    return shares;
}
} // namespace tov::memory
