#include "bake/data/JsonFile.h"

#include "bake/BakeError.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace tov::bake
{

namespace
{

int LineAt(std::string_view text, size_t offset)
{
    return 1 + static_cast<int>(std::ranges::count(text.substr(0, offset), '\n'));
}

} // namespace

Json ReadJson(Workbench& bench, const Path& file)
{
    std::string text = bench.Read(file);
    std::istringstream stream(text);
    std::vector<std::set<std::string>> openObjects;
    auto refuseDoubleKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start)
            openObjects.emplace_back();
        else if (event == Json::parse_event_t::object_end)
            openObjects.pop_back();
        else if (event == Json::parse_event_t::key && !openObjects.back().insert(parsed.get<std::string>()).second)
            throw BakeError({file, LineAt(text, stream.tellg())}, "the key " + parsed.dump() + " is given twice");
        return true;
    };
    try
    {
        return Json::parse(stream, refuseDoubleKeys, true, true);
    }
    catch (const Json::parse_error& error)
    {
        std::string fault = error.what();
        throw BakeError({file, LineAt(text, error.byte - 1)}, fault.substr(fault.find(": ") + 2));
    }
}

} // namespace tov::bake
