/*
 * Draws models built from recipes into one PNG, a cell for each view. The names from the command
 * line are first expanded to single recipes, each is built and drawn in turn, and the pictures are
 * then laid out row by row. A faulty recipe does not stop the rest, but it does turn the exit code
 * to 1.
 */
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/render/model/ModelPicture.h"
#include "engine/render/model/Recipe.h"

#include <CLI/CLI.hpp>

#include <set>

namespace tov
{
namespace
{

// What the command line asks for.
struct SheetOptions
{
    std::filesystem::path output;
    std::filesystem::path folder = "content/models";
    std::vector<std::string> names;
    ModelShot shot;
    bool around = false;
};

// A name that is a folder stands for all the recipes below it.
std::vector<std::string> ExpandFolders(const SheetOptions& options)
{
    std::vector<std::string> names;
    for (const std::string& name : options.names)
    {
        // Whatever is not a folder goes through unchecked; a name without a recipe shows up later,
        // when WriteSheet builds it.
        if (!std::filesystem::is_directory(options.folder / name))
        {
            names.push_back(name);
            continue;
        }
        // A directory is walked in no fixed order; the set sorts the names, so that the sheet
        // looks the same from run to run.
        std::set<std::string> found;
        for (const auto& file : std::filesystem::recursive_directory_iterator(options.folder / name))
        {
            // Makes "content/models/scenery/tree.json" into "scenery/tree", the form in which
            // models are named. The normalizing matters for a folder given as ".", which would
            // otherwise yield "./scenery/tree".
            if (file.path().extension() == ".json" && file.path().stem() != "palette")
                found.insert(file.path().lexically_relative(options.folder).replace_extension().lexically_normal());
        }
        names.insert(names.end(), found.begin(), found.end());
    }
    return names;
}

// Needs at least one column, as it divides by that number.
Picture LayOut(const std::vector<Picture>& pictures, int side, int columns)
{
    const int count = static_cast<int>(pictures.size());
    // Rows are rounded up: 5 pictures in 4 columns make a sheet 4 cells wide and (5 + 3) / 4 = 2
    // cells high.
    Picture sheet(std::min(count, columns) * side, (count + columns - 1) / columns * side);
    for (int i = 0; i < count; ++i)
    {
        const Int2 cell(i % columns, i / columns);
        // Neighbouring cells differ in shade, like a chessboard, so that their borders can be
        // seen.
        Picture card(side, side, Color::Hex((cell.x + cell.y) % 2 ? 0xcfe3ec : 0xbdd5e2));
        card.Paste(pictures[i], 0, 0);
        sheet.Paste(card, cell.x * side, cell.y * side);
    }
    return sheet;
}

// A faulty recipe is reported and leaves its cells empty. Yields whether all were sound.
bool WriteSheet(const SheetOptions& options)
{
    const Engine engine({.window = {.size = {540, 960}, .headless = true}});
    const int views = options.around ? 4 : 1;
    // As many cells as fit in 1536 pixels: a side of 160 gives 9. A side above 1536 would give 0,
    // hence the lower bound. With four views, each model fills a row of its own.
    const int columns = options.around ? 4 : std::max(1536 / options.shot.side, 1);
    std::vector<Picture> pictures;
    bool allSound = true;
    for (const std::string& name : ExpandFolders(options))
    {
        try
        {
            const Model model = BuildModel(name, RecipesIn(options.folder));
            const Vec3 size = model.GetBounds().Size();
            // The row is taken before the model's pictures are added: with 9 columns, the tenth
            // model finds 9 pictures and is in row 2.
            fmt::print("row {}: {}, {:.2f} x {:.2f} x {:.2f}, {} triangles\n", pictures.size() / columns + 1, name,
                       size.x, size.y, size.z, model.TriangleCount());
            ModelShot shot = options.shot;
            for (int view = 0; view < views; ++view)
            {
                // Quarter turns of 0, 90, 180 and 270 degrees on top of the model's own angles.
                shot.angles = model.viewAngles + Vec2(view * 90, 0);
                pictures.push_back(DrawModel(model, shot));
            }
        }
        catch (const RecipeError& error)
        {
            log::Error("{}", error.what());
            // Keeps the places of a recipe that failed to build, so that later models stay in line
            // with the columns and the printed rows.
            pictures.resize(pictures.size() + views);
            allSound = false;
        }
    }
    if (pictures.empty())
        throw std::runtime_error("No models were found");
    LayOut(pictures, options.shot.side, columns).Save(options.output);
    return allSound;
}

} // namespace
} // namespace tov

int main(int argc, char** argv)
try
{
    tov::SheetOptions options;
    CLI::App app("Draws models side by side, for their authors to look at.");
    app.add_option("output", options.output, "The PNG file to write")->required();
    app.add_option("models", options.names, "Models such as scenery/tree, or folders of them")->required();
    app.add_option("--from", options.folder, "The folder of recipes")->capture_default_str();
    app.add_option("--side", options.shot.side, "Pixels to each picture")->check(CLI::Range(16, 2048));
    app.add_option("--weights", options.shot.weights, "The two morph weights, from 0 to 1");
    app.add_flag("--around", options.around, "Show each model from four sides");
    CLI11_PARSE(app, argc, argv);
    // The picture has been written even when this is 1 for a faulty recipe.
    return tov::WriteSheet(options) ? 0 : 1;
}
catch (const std::exception& error)
{
    tov::log::Error("{}", error.what());
    return 1;
}
