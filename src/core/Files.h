#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tov
{
// Nothing when the file is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Replaces the file in one step and creates its folder, so a full disk or a kill keeps the old copy. Only the user may
// read it. Throws std::system_error.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The folder of the running program.
std::filesystem::path ProgramFolder();

// A new empty folder that is removed with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
} // namespace tov
