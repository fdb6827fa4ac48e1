#pragma once

#include <fmt/format.h>

#include <source_location>
#include <string>
#include <vector>

namespace tov
{
// The developers' console logger, which has nothing to do with the database: tagged, coloured lines, all at the normal
// level. A value that starts with "#" labels the next one; one that starts with "$" is the line's beacon.
class DB
{
public:
    // The first value of a line, which also notes who is calling.
    struct First
    {
        First(std::source_location caller = std::source_location::current()) : caller(caller) {}
        template <class T>
        First(const T& value, std::source_location caller = std::source_location::current())
            : values{fmt::format("{}", value)}, caller(caller)
        {
        }

        std::vector<std::string> values;
        std::source_location caller;
    };

    struct Kind
    {
        const char* tag;
        const char* color;
        bool namesCaller = true;

        template <class... Values>
        void operator()(First first = {}, const Values&... others) const
        {
            (first.values.push_back(fmt::format("{}", others)), ...);
            Write(Compose(*this, first));
        }
    };

    static constexpr Kind Init{"INIT", "#ffa200", true};
    static constexpr Kind Log{"LOG", "#05b2d8", false};
    static constexpr Kind BDD{"BDD", "#ffd800", true};
    static constexpr Kind Mission{"MISSION", "#00fbff", true};
    static constexpr Kind Error{"ERROR", "#ff0000", true};
    static constexpr Kind Event{"EVENT", "#ce42ff", true};
    static constexpr Kind Button{"BUTTON", "#ff5733", true};

    // The line with its bold and colour markup.
    static std::string Compose(const Kind& kind, const First& line);

private:
    static void Write(std::string_view markup);
};
} // namespace tov
