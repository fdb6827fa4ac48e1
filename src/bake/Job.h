#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tov::bake
{

using Path = std::filesystem::path;

// Changes whenever the file does; empty for a missing file.
std::string StampOf(const Path& file);
// Every file under a folder, in a fixed order, without hidden files and editors' backups.
std::vector<Path> FilesUnder(const Path& folder);

// A job's only way to files, so that what it read and wrote is known exactly.
class Workbench
{
public:
    Workbench(Path content, Path output);

    const Path& Content() const { return _content; }
    const Path& Output() const { return _output; }

    std::string Read(const Path& file);
    // For a file that a library opens by itself.
    void DependOn(const Path& file);

    // Names are relative to the output folder. A file appears whole or not at all.
    void Write(const std::string& name, std::string_view bytes);
    void WriteWith(const std::string& name, const std::function<void(const Path&)>& writer);

    // The stamp of each file as it was before it was read.
    const std::map<std::string, std::string>& Inputs() const { return _inputs; }
    const std::vector<std::string>& Outputs() const { return _outputs; }

private:
    Path _content;
    Path _output;
    std::map<std::string, std::string> _inputs;
    std::vector<std::string> _outputs;
};

// One piece of baking, redone when its list of sources or anything that it read has changed.
struct Job
{
    std::string name;
    std::vector<Path> sources;
    std::function<void(Workbench&, const std::vector<Path>& sources)> run;
    // Runs after the others, because it reads what they baked.
    bool late = false;
};

} // namespace tov::bake
