/*
 * Builds a log line in bold and colour markup, then turns that markup into terminal colours, or
 * strips it, before the line goes to the log. A Kind's call operator runs the values through
 * Compose and then Write. The two share one contract, the exact opening and closing tags that
 * Colored produces, so Colored and Write have to change together.
 */
#include "game/services/DB.h"

#include "core/Log.h"
#include "core/LogFile.h"
#include "core/Math.h"
#include "core/Text.h"

#include <unistd.h>

namespace tov
{
namespace
{
constexpr std::string_view Opening = "<b><color=";

std::string Colored(std::string_view color, std::string_view text)
{
    return fmt::format("{}{}>{}</color></b>", Opening, color, text);
}

// Strips every leading mark, not just one: "##id" gives "id". A text made only of marks gives an
// empty view, because the npos is capped to the text's size.
std::string_view WithoutLeading(std::string_view text, char mark)
{
    return text.substr(std::min(text.find_first_not_of(mark), text.size()));
}

// "Task<> tov::AppManager::Initialize()" as "AppManager.Initialize()".
std::string CallerLabel(std::string_view signature)
{
    // The anonymous namespace has to go first: its own "(" would otherwise be taken for the start
    // of the parameters and cut the name short.
    std::string name = text::Replace(signature, "(anonymous namespace)::", "");
    name.resize(std::min(name.find('('), name.size()));
    // Without a return type there is nothing to find, and npos + 1 wraps to 0, so nothing is
    // erased.
    name.erase(0, name.find_last_of(" &*") + 1);
    return text::Replace(text::Replace(name, "tov::", ""), "::", ".") + "()";
}

std::string TerminalCode(std::string_view colorName)
{
    // Names that Parse cannot read land on a fallback, which is light blue for all but "white". As
    // an example, "#ff0000" gives "1;38;2;255;0;0", where the leading 1 is bold.
    const Color color = Color::Parse(colorName).value_or(colorName == "white" ? Color{} : Color::Hex(0xadd8e6));
    return fmt::format("\x1b[1;38;2;{};{};{}m", RoundToInt(color.r * 255), RoundToInt(color.g * 255),
                       RoundToInt(color.b * 255));
}
} // namespace

std::string DB::Compose(const Kind& kind, const First& line)
{
    std::string message;
    std::string beacon;
    for (const std::string& value : line.values)
    {
        // The values "a", "#n" and 3 give "a /  --> n = 3". The last value is recognised by its
        // address, so an equal text earlier in the line still gets its separator. With several
        // beacons, the last one stands.
        if (value.starts_with('#'))
            message += " --> " + Colored("lightblue", WithoutLeading(value, '#')) + " = ";
        else if (value.starts_with('$'))
            beacon = Colored("white", fmt::format("[{}]", WithoutLeading(value, '$')));
        else
            message += Colored(kind.color, value) + (&value == &line.values.back() ? "" : " / ");
    }
    const std::string caller = kind.namesCaller ? CallerLabel(line.caller.function_name()) : "";
    return fmt::format("{} {} {}{}", Colored(kind.color, fmt::format("[{}]", kind.tag)), beacon,
                       Colored("lightblue", caller), message);
}

void DB::Write(std::string_view markup)
{
    // Colours only for a terminal that shows these lines: the log file gets them plain.
    static const bool isTerminalOpen = isatty(STDERR_FILENO) != 0;
    const bool isTerminal = isTerminalOpen && log::ReachesTerminal(log::Level::Info);
    std::string line = text::Replace(markup, "</color></b>", isTerminal ? "\x1b[0m" : "");
    for (std::size_t at = line.find(Opening); at != std::string::npos; at = line.find(Opening, at))
    {
        const std::size_t end = std::min(line.find('>', at + Opening.size()), line.size());
        const std::string color = line.substr(at + Opening.size(), end - at - Opening.size());
        line.replace(at, end + 1 - at, isTerminal ? TerminalCode(color) : "");
    }
    log::Write(log::Level::Info, line);
}
} // namespace tov
