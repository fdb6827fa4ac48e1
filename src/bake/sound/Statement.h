#pragma once

#include "bake/BakeError.h"

#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace tov::bake
{

// One line of a sound file: `verb subject key=value key=value: body`. A line that begins with | goes on with the body.
class Statement
{
public:
    static std::vector<Statement> ParseAll(std::string_view text, const std::filesystem::path& file);

    bool Has(const std::string& key) const { return _options.contains(key); }
    // Empty when the option is missing.
    std::string Text(const std::string& key) const;
    double Number(const std::string& key, double fallback, double least, double most) const;
    // To call once it has been acted on: an option that nobody asked for is a slip.
    void RefuseUnusedOptions() const;
    [[noreturn]] void Fail(const std::string& fault) const { throw BakeError(_place, fault); }

    Place _place;
    std::string _verb;
    std::string _subject;
    std::string _body;

private:
    Statement(std::string_view line, Place place);

    std::map<std::string, std::string> _options;
    mutable std::set<std::string> _usedOptions;
};

} // namespace tov::bake
