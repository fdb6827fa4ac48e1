/*
 * Reads the configuration and the levels from JSON assets. All loading goes through LoadJsonFile,
 * which throws when a file is absent or malformed. Levels are addressed by a difficulty folder and
 * a number that starts at 1.
 */
#include "game/minigames/match3/LevelFiles.h"

#include "core/Text.h"
#include "engine/assets/Assets.h"

#include <algorithm>

namespace tov::match3
{
namespace
{
constexpr std::string_view Folder = "levels/dido_dur_aduziv";

template <class Content>
Content LoadJsonFile(std::string_view name)
{
    const std::string path = fmt::format("{}/{}.json", Folder, name);
    const std::optional<std::string> json = Assets::Get().Text(path);
    if (!json)
        throw std::runtime_error(fmt::format("{} is missing", path));
    // Parse errors are thrown again with the path in front, so the message tells which file is
    // broken.
    try
    {
        return Content::Read(Value::Parse(*json));
    }
    catch (const ValueError& error)
    {
        throw ValueError(fmt::format("{}: {}", path, error.what()));
    }
}
} // namespace

GameConfiguration LoadConfiguration()
{
    return LoadJsonFile<GameConfiguration>("game_configuration");
}

int CountLevels(std::string_view difficulty)
{
    // The count doubles as the highest level number, so the files must be numbered from 1 without
    // gaps.
    return static_cast<int>(Assets::Get().List(fmt::format("{}/{}", Folder, difficulty)).size());
}

Level LoadLevel(std::string_view difficulty, int index)
{
    // Out-of-range numbers go to the nearest level: with 40 files, 0 loads 1 and 99 loads 40. An
    // empty folder still asks for 1, and fails as missing.
    return LoadJsonFile<Level>(fmt::format("{}/{}", difficulty, std::max(1, std::min(index, CountLevels(difficulty)))));
}

std::vector<Level> LoadAllLevels()
{
    std::vector<Level> levels;
    for (std::string_view difficulty : {"Normal", "Hard", "VeryHard"})
        for (int index = 1; index <= CountLevels(difficulty); ++index)
            levels.push_back(LoadLevel(difficulty, index));
    // Orders the levels by id across the difficulties, replacing the folder order in which they
    // were read.
    std::ranges::sort(levels, {}, &Level::id);
    return levels;
}
} // namespace tov::match3
