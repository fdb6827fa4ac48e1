/*
 * Splits text into words and reads them as finite numbers, throwing a BakeError for the given
 * place at the first bad word.
 */
#include "bake/Words.h"

#include <charconv>
#include <cmath>

namespace tov::bake
{

std::vector<std::string> SplitWords(std::string_view text, std::string_view separators)
{
    std::vector<std::string> words;
    for (size_t start = text.find_first_not_of(separators); start != std::string_view::npos;)
    {
        // After the last word this is npos: substr then takes the rest, and the next search ends
        // the loop.
        size_t end = text.find_first_of(separators, start);
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

double ReadNumber(std::string_view word, const Place& place)
{
    double number = 0;
    auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), number);
    // Parsing stops at the first character that does not fit, so "12px" yields 12 and is refused
    // for its leftover.
    if (failure != std::errc() || end != word.data() + word.size() || !std::isfinite(number))
        throw BakeError(place, "\"" + std::string(word) + "\" is not a number");
    return number;
}

std::vector<double> ReadNumbers(std::string_view text, const Place& place)
{
    std::vector<double> numbers;
    for (const std::string& word : SplitWords(text, " \t\r\n,"))
        numbers.push_back(ReadNumber(word, place));
    return numbers;
}

} // namespace tov::bake
