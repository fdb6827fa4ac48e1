/*
 * Keeps JSON lines in two files, a current one and an older one. Append moves the current file
 * over the older one when it would pass half the limit, and Read joins the two in order.
 */
#include "platform/EventLog.h"

#include "core/Clock.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Text.h"

#include <fstream>
#include <utility>

namespace tov::platform
{

// The older path is built from _file, so _file must stay declared before it.
EventLog::EventLog(std::filesystem::path file, std::uintmax_t maxBytes)
    : _file(std::move(file)), _olderFile(_file.string() + ".old"), _maxBytes(maxBytes)
{
}

void EventLog::Append(Value entry)
{
    entry.Set("time", Clock::UnixMillis());
    const std::string line = entry.ToJson() + "\n";

    std::error_code error;
    // A failed size query is taken as a missing file, and its folder is made. With the default
    // limit half is 262,144 bytes: 262,100 plus a line of 60 moves the file aside first.
    const std::uintmax_t size = std::filesystem::file_size(_file, error);
    if (error)
        std::filesystem::create_directories(_file.parent_path(), error);
    else if (size + line.size() > _maxBytes / 2)
        std::filesystem::rename(_file, _olderFile, error);

    std::ofstream stream(_file, std::ios::app | std::ios::binary);
    stream << line << std::flush;
    if (!stream && !std::exchange(_hasWarned, true))
        log::Warning("Could not write to {}", _file.string());
}

std::vector<Value> EventLog::Read() const
{
    std::vector<Value> entries;
    for (const auto& file : {_olderFile, _file})
    {
        for (const std::string& line : text::Split(ReadFile(file).value_or(""), '\n', text::Empty::Skip))
        {
            // A line that does not parse, such as one cut short, is skipped without losing the
            // rest.
            if (auto entry = Value::TryParse(line))
                entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

} // namespace tov::platform
