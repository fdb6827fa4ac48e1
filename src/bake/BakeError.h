#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tov::bake
{

// Where something stands in the content. Line 0 means the file as a whole.
struct Place
{
    std::filesystem::path file;
    int line = 0;

    std::string ToText() const { return line > 0 ? file.string() + ":" + std::to_string(line) : file.string(); }
};

// A fault in a content file, worded like a compiler's so that editors can jump to it.
class BakeError : public std::runtime_error
{
public:
    BakeError(const Place& place, const std::string& fault) : runtime_error(place.ToText() + ": error: " + fault) {}
};

} // namespace tov::bake
