/*
 * Reads whole files, replaces them through a draft that is renamed over the target, and makes
 * folders that vanish with their object. Reading reports failure as an empty optional, while
 * writing throws with the errno of the failed step.
 */
#include "core/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace tov
{
namespace
{
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

[[noreturn]] void ThrowCannotWrite(int error, const std::filesystem::path& path)
{
    throw std::system_error(error, std::generic_category(), "Cannot write " + path.string());
}
} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    const File file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file)
        return std::nullopt;
    std::string bytes;
    char block[1 << 16];
    // A count of 0 means the end or an error, which ferror tells apart below.
    while (const std::size_t size = std::fread(block, 1, sizeof block, file.get()))
        bytes.append(block, size);
    return std::ferror(file.get()) ? std::nullopt : std::optional(std::move(bytes));
}

void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    // The draft lies beside the target, since a rename can't cross file systems.
    std::string draft = path.string() + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    if (descriptor < 0)
        ThrowCannotWrite(errno, path);

    const File file(fdopen(descriptor, "wb"), std::fclose);
    // Writing nothing would return 0, so empty input skips fwrite. The flush must precede fsync,
    // which sees only what has left the stdio buffer.
    const bool written = file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
                         std::fflush(file.get()) == 0 && fsync(descriptor) == 0;
    if (!written || std::rename(draft.c_str(), path.c_str()) != 0)
    {
        // Saved first, as unlink may change errno.
        const int error = errno;
        unlink(draft.c_str());
        ThrowCannotWrite(error, path);
    }
}

std::filesystem::path ProgramFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tovaria-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        ThrowCannotWrite(errno, pattern);
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}
} // namespace tov
