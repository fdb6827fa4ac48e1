/*
 * Gives jobs their access to files and notes what they used. A read records the file's stamp
 * first, and a write goes to a draft that is renamed into place before its name is listed as an
 * output.
 */
#include "bake/Job.h"

#include "bake/BakeError.h"
#include "core/Files.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <thread>

namespace tov::bake
{

namespace fs = std::filesystem;

std::string StampOf(const Path& file)
{
    std::error_code failure;
    auto size = fs::file_size(file, failure);
    if (failure)
        return {};
    return fmt::format("{} {}", size, fs::last_write_time(file, failure).time_since_epoch().count());
}

std::vector<Path> FilesUnder(const Path& folder)
{
    std::vector<Path> files;
    if (!fs::is_directory(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        std::string name = entry.path().filename();
        if (entry.is_regular_file() && !name.starts_with('.') && !name.ends_with('~'))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, and the order of a job's sources is part of its key
    // in the ledger.
    std::ranges::sort(files);
    return files;
}

Workbench::Workbench(Path content, Path output) : _content(std::move(content)), _output(std::move(output)) {}

std::string Workbench::Read(const Path& file)
{
    DependOn(file);
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes)
        throw BakeError({file}, "cannot read the file");
    return std::move(*bytes);
}

void Workbench::DependOn(const Path& file)
{
    // The first stamp stays when a file is read twice, so a change between the reads makes the job
    // stale.
    _inputs.try_emplace(file.string(), StampOf(file));
}

void Workbench::Write(const std::string& name, std::string_view bytes)
{
    WriteWith(name, [&](const Path& file) {
        std::ofstream stream(file, std::ios::binary);
        stream << bytes;
        // Closing flushes the buffer, so the check below also catches a failure in the last bytes.
        stream.close();
        if (!stream)
            throw BakeError({file}, "cannot write the file");
    });
}

void Workbench::WriteWith(const std::string& name, const std::function<void(const Path&)>& writer)
{
    Path file = _output / name;
    // Two jobs that wrongly bake the same name must not share a draft.
    auto worker = std::hash<std::thread::id>()(std::this_thread::get_id());
    // The draft lies beside its target, so the rename stays in one folder, and its leading dot
    // hides it from FilesUnder.
    Path draft = file.parent_path() / fmt::format(".{:x}.{}", worker, file.filename().string());
    fs::create_directories(file.parent_path());
    writer(draft);
    fs::rename(draft, file);
    _outputs.push_back(name);
}

} // namespace tov::bake
