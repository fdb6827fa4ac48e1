/*
 * Splits the text of a sound file into statements and hands out their options. ParseAll drops
 * comments and blank lines and joins continued lines; the constructor then sorts the words before
 * the first colon into verb, subject and options. Reading an option through Text or Number marks
 * it as used, which RefuseUnusedOptions relies on later.
 */
#include "bake/sound/Statement.h"

#include "bake/Words.h"

#include <fmt/format.h>
#include <sstream>

namespace tov::bake
{

std::vector<Statement> Statement::ParseAll(std::string_view text, const std::filesystem::path& file)
{
    std::vector<Statement> statements;
    std::istringstream lines{std::string(text)};
    Place place{file, 0};
    for (std::string line; std::getline(lines, line);)
    {
        ++place.line;
        line = line.substr(0, line.find("//"));
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos)
            continue;
        // The bar stays in the body, and the statement keeps the place of its first line.
        if (line[start] == '|' && !statements.empty())
            statements.back()._body += " " + line;
        else
            statements.push_back(Statement(line, place));
    }
    return statements;
}

Statement::Statement(std::string_view line, Place place) : _place(std::move(place))
{
    size_t colon = line.find(':');
    if (colon != std::string_view::npos)
        _body = line.substr(colon + 1);
    for (const std::string& word : SplitWords(line.substr(0, colon)))
    {
        size_t equals = word.find('=');
        // The first word is the verb whatever it holds. In "sine 440 for=0.1" the subject is 440,
        // and a second bare word would fail.
        if (_verb.empty())
            _verb = word;
        else if (equals != std::string::npos)
            _options[word.substr(0, equals)] = word.substr(equals + 1);
        else if (_subject.empty())
            _subject = word;
        else
            Fail("\"" + word + "\" is neither key=value nor after a colon");
    }
}

std::string Statement::Text(const std::string& key) const
{
    // Has does not mark an option, so one that is merely tested for still counts as unused.
    _usedOptions.insert(key);
    return Has(key) ? _options.at(key) : "";
}

double Statement::Number(const std::string& key, double fallback, double least, double most) const
{
    // The fallback skips the range check, so a caller can use a value outside it, such as 0, to
    // mean "not given".
    if (!Has(key))
        return fallback;
    double number = ReadNumber(Text(key), _place);
    if (number < least || number > most)
        Fail(fmt::format("{} must be from {:g} to {:g}", key, least, most));
    return number;
}

void Statement::RefuseUnusedOptions() const
{
    for (const auto& [key, value] : _options)
        if (!_usedOptions.contains(key))
            Fail(fmt::format("{} takes no option \"{}\" here", _verb, key));
}

} // namespace tov::bake
