/*
 * Searches the game's sources and data files for quoted names and checks that each leads to a
 * text, sound, sprite, model or bot tuning. ForEachName does the search, and each test hands it a
 * pattern and a way to look a name up. The game is started first, because the lookups go through
 * its loaded data and assets. Since lines are matched as plain text, a name put together while the
 * game runs is not covered.
 */
#include "play/Playthrough.h"

#include "engine/assets/Assets.h"
#include "engine/render/model/Models.h"

#include <regex>

namespace tov
{
namespace
{
namespace fs = std::filesystem;

// Three folders above the program lies the project, whose sources are read from disk.
const fs::path Project = (ProgramFolder() / "../../..").lexically_normal();

// Follows the names that the code and the data hold, and names the file of each that leads nowhere.
class Content : public Playthrough
{
protected:
    Content() { StartOnIsland(); }

    // The first group of every match of the pattern, in the game's code and in its data.
    static void ForEachName(const std::string& pattern, const std::function<bool(const std::string&)>& exists)
    {
        const std::regex expression(pattern, std::regex::optimize);
        int count = 0;
        for (const char* folder : {"src/game", "content/data"})
            for (const fs::directory_entry& file : fs::recursive_directory_iterator(Project / folder))
                for (const std::string& line : text::Split(ReadFile(file).value_or(""), '\n'))
                {
                    // Comments and lines that begin with # are skipped, so a name mentioned there,
                    // or the path of an include, is not taken for content.
                    if (!text::Contains(line, "\"") || text::Trim(line).starts_with("//") || line.starts_with('#'))
                        continue;
                    for (std::sregex_iterator match(line.begin(), line.end(), expression), end; match != end;
                         ++match, ++count)
                        EXPECT_TRUE(exists((*match)[1]))
                            << file.path().lexically_relative(Project) << " names " << (*match)[1];
                }
        // A pattern that no longer matches anything would otherwise pass without checking a single
        // name.
        EXPECT_GT(count, 0) << pattern;
    }

    // Joins the folder names into the alternatives of a regular expression, so a new folder of
    // sprites or models is covered without touching the test.
    static std::string FoldersOf(const char* kind)
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(Project / "content" / kind))
            if (entry.is_directory())
                names.push_back(entry.path().filename());
        return text::Join(names, "|");
    }
};

// A name that is glued to something, or that ends in "_" or "/", is only the start of one.
constexpr const char* WholeName = R"re([\w/]*[A-Za-z0-9])"(?! *\+))re";

TEST_F(Content, EveryTextIdHasItsText)
{
    const Value languages = Read("Data/1_7_3/Prod/Languages");
    // The pattern opens the group that WholeName closes. "ui_close" is looked up, while "ui_" and
    // "ui_close" + suffix are passed over, as they are only beginnings.
    ForEachName(std::string(R"("((?:p|ui|notif)_)") + WholeName,
                [&](const std::string& id) { return languages["EN_US"].Has(id) && languages["FR_FR"].Has(id); });
}

TEST_F(Content, EverySoundSpriteAndModelExists)
{
    ForEachName(std::string(R"((?:PlaySound|PlaySoundEffectFromLibrary|Effect)\("()") + WholeName,
                [](const std::string& id) { return Assets::Get().Sound("sfx/" + id) != nullptr; });
    ForEachName(fmt::format(R"("((?:{}|{})/{})", FoldersOf("sprites"), FoldersOf("models"), WholeName),
                [](const std::string& name) {
                    // A name may also stand for a set of sprites, so one that has sprite names
                    // under it counts as found.
                    return Assets::Get().Sprite(name) || Models::Get().Has(name) ||
                           !Assets::Get().SpriteNames(name).empty();
                });
}
TEST_F(Content, EveryBotHasItsTuning)
{
    const Value& games = Assets::Get().Json("tuning/minigames");
    // A tuned bot has two values each for score and delay, and a number for the growth of each. An
    // id that no game carries counts as not tuned.
    const auto isTuned = [&](const std::string& id) {
        for (const Value& game : games.Items())
            if (game["id"].AsText() == id)
            {
                const Value& bot = game["bot"];
                return bot["score"].Items().size() == 2 && bot["delay"].Items().size() == 2 &&
                       bot["scoreGrowth"].TryDouble() && bot["delayGrowth"].TryDouble();
            }
        return false;
    };
    ForEachName(std::string(R"(TuneBot\("()") + WholeName, isTuned);
    // This is the way back from data to code: a game with a Multi mode needs a tuned bot even if
    // no source line names it.
    for (const Value& game : games.Items())
        if (game["modes"].Has("Multi"))
            EXPECT_TRUE(isTuned(game["id"].AsText())) << game["id"].AsText() << " has a bot in Multi";
}
} // namespace
} // namespace tov
