/*
 * Turns a requested path into a response that names a file inside one folder. FindStoredFile
 * resolves the folder and the path to their real places on disk, links included, before comparing
 * them, and takes the content type from the file's extension.
 */
#include "backend/service/StoredFiles.h"

#include "backend/client/Error.h"

#include <algorithm>

namespace tov::backend
{

namespace fs = std::filesystem;

namespace
{

std::string ContentType(const fs::path& file)
{
    static const std::map<std::string, std::string> types = {{".png", "image/png"},
                                                             {".jpg", "image/jpeg"},
                                                             {".mp4", "video/mp4"},
                                                             {".webm", "video/webm"},
                                                             {".html", "text/html; charset=utf-8"},
                                                             {".css", "text/css; charset=utf-8"}};
    const auto type = types.find(file.extension().string());
    // The lookup is case-sensitive, so ".PNG" goes out as plain bytes just like an unknown
    // extension.
    return type == types.end() ? "application/octet-stream" : type->second;
}

} // namespace

HttpResponse FindStoredFile(const fs::path& folder, std::string_view path)
{
    // A path that cannot be resolved comes out empty, which is no file.
    std::error_code ignored;
    const fs::path root = fs::canonical(folder, ignored);
    // Dropping the leading slash matters, because joining an absolute path would replace the root
    // altogether.
    const fs::path file = root.empty() ? root : fs::canonical(root / fs::path(path).relative_path(), ignored);
    // The comparison goes by path components, not characters: with the root /data/files,
    // /data/files/a.png is inside and /data/files2/a.png is not.
    const bool inside = std::ranges::mismatch(root, file).in1 == root.end();
    if (!inside || !fs::is_regular_file(file, ignored))
        throw Error(ErrorCode::NotFound, "There is no such file.");
    return {200, "", ContentType(file), file.string()};
}

} // namespace tov::backend
