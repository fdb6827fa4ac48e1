#include "Benchmark.h"
#include "engine/assets/Assets.h"
#include "game/minigames/match3/LevelFiles.h"
#include "play/match3/GreedyPlayer.h"

namespace tov::bench
{
namespace
{
// How many of a hundred games the greedy player wins, for each level of Dido dur Aduziv.
Value::Map Run()
{
    const Assets assets;
    const match3::GameConfiguration config = match3::LoadConfiguration();
    Value::Map wins;
    for (const match3::Level& level : match3::LoadAllLevels())
        wins[std::to_string(level.id)] = match3::greedy::CountWins(level, config, 100);
    return {{"win_percent_by_level", wins}};
}

const Benchmark LevelsBenchmark("match3", Run);
} // namespace
} // namespace tov::bench
