/*
 * Turns the content folder into a list of jobs. Files under data and text share one job, the SVG
 * files of each sprite folder share an atlas, and the others get a job each, except the style
 * sheet. Jobs are only described here; their functions run later, each with a Workbench.
 */
#include "bake/Plan.h"

#include "bake/data/GameData.h"
#include "bake/data/JsonFile.h"
#include "bake/sound/SoundFile.h"
#include "bake/sprites/Atlas.h"
#include "bake/sprites/SvgFile.h"
#include "bake/video/Storyboard.h"

namespace tov::bake
{

namespace
{

// The name relative to the content folder also serves as the output name, so "ui/a.svg" is baked
// to "ui/a.png" in the output folder.
std::string NameOf(const Workbench& bench, const Path& source)
{
    return source.lexically_relative(bench.Content());
}

void Copy(Workbench& bench, const std::vector<Path>& sources)
{
    bench.Write(NameOf(bench, sources.front()), bench.Read(sources.front()));
}

void CheckAndCopyJson(Workbench& bench, const std::vector<Path>& sources)
{
    // The parsed result is dropped, and the file's bytes are copied as they stand.
    ReadJson(bench, sources.front());
    Copy(bench, sources);
}

void BakePicture(Workbench& bench, const std::vector<Path>& sources)
{
    Path name = Path(NameOf(bench, sources.front())).replace_extension(".png");
    SvgFile svg(bench, sources.front());
    bench.Write(name, svg.Render(svg.Width(), svg.Height()).ToPng());
}

Job JobForLoneFile(const Path& file, const std::string& name)
{
    // The first matching ending wins. Only storyboards are marked late.
    if (name.ends_with(StoryboardExtension))
        return {name, {file}, BakeStoryboard, true};
    if (name.ends_with(".sound"))
        return {name, {file}, BakeSounds};
    if (name.ends_with(".svg"))
        return {name, {file}, BakePicture};
    if (name.ends_with(".json"))
        return {name, {file}, CheckAndCopyJson};
    return {name, {file}, Copy};
}

} // namespace

std::vector<Job> PlanJobs(const Path& content)
{
    std::vector<Job> jobs;
    std::vector<Path> dataFiles;
    std::map<std::string, std::vector<Path>> spriteFolders;
    for (const Path& file : FilesUnder(content))
    {
        Path relative = file.lexically_relative(content);
        std::string top = *relative.begin();
        if (top == "data" || top == "text")
            dataFiles.push_back(file);
        else if (top == "sprites" && file.extension() == ".svg")
            spriteFolders[relative.parent_path()].push_back(file);
        else if (relative != StyleSheetName)
            jobs.push_back(JobForLoneFile(file, relative));
    }
    for (const auto& [folder, files] : spriteFolders)
        jobs.push_back({folder, files, BakeAtlas});
    // Added even when there are no data files, in which case its source list is empty.
    jobs.push_back({"data", dataFiles, BakeGameData});
    return jobs;
}

} // namespace tov::bake
