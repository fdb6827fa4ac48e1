/*
 * Runs one of two jobs from the command line: build bakes the content folder into an output
 * folder, and sheet draws sprites into one PNG. The parser writes into the variables of main by
 * reference, and the subcommand it found then picks the job. A failed job ends in exit code 1,
 * with its errors on stderr.
 */
#include "bake/BakeError.h"
#include "bake/Baker.h"
#include "bake/sprites/ContactSheet.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace
{

using namespace tov::bake;

// Errors come back in the report, so what did get baked is still counted and printed beside them.
// A single error makes the exit code 1.
int BakeAndReport(const BakeOptions& options)
{
    BakeReport report = Bake(options);
    for (const std::string& error : report.errors)
        fmt::print(stderr, "{}\n", error);
    if (!report.baked.empty())
        fmt::print("Baked {} file(s) or folder(s)\n", report.baked.size());
    return report.errors.empty() ? 0 : 1;
}

} // namespace

// The font library never frees its configuration, which must not fail a bake in the sanitizer build.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    CLI::App app("Turns Tovaria's content into atlases, sounds and clips.");
    // Lets "sheet a.svg --content x" reach the shared option. Subcommands copy the fallthrough
    // setting when they are added, so it is set before them.
    app.require_subcommand(1)->fallthrough();
    BakeOptions options{.content = "content", .output = {}};
    app.add_option("--content", options.content, "The content folder")->capture_default_str();

    CLI::App* build = app.add_subcommand("build", "Bring a folder of baked content up to date");
    build->add_option("output", options.output, "The folder to bake into")->required();
    build->add_option("--baker-sources", options.bakerSources, "Bake everything again when this folder changes");
    build->add_option("-j,--threads", options.threads, "How many jobs run at once (default: one for each core)");

    std::vector<Path> drawings;
    Path picture = "build/sheet.png";
    int cellSide = 160;
    CLI::App* sheet = app.add_subcommand("sheet", "Draw sprites side by side in one picture");
    sheet->add_option("drawings", drawings, "SVG files, or folders of them")->required()->check(CLI::ExistingPath);
    sheet->add_option("-o,--output", picture, "The PNG file to write")->capture_default_str();
    sheet->add_option("--cell", cellSide, "The side of a cell, in pixels")->check(CLI::Range(16, 2048));

    CLI11_PARSE(app, argc, argv);
    try
    {
        // The parser insists on exactly one subcommand, so when it was not build it was sheet.
        if (build->parsed())
            return BakeAndReport(options);
        Workbench({}, ".").Write(picture, DrawContactSheet(options.content, drawings, cellSide).ToPng());
        return 0;
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
