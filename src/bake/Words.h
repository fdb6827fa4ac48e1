#pragma once

#include "bake/BakeError.h"

#include <string_view>
#include <vector>

namespace tov::bake
{

// The pieces of a text between any of the separators, without the empty ones.
std::vector<std::string> SplitWords(std::string_view text, std::string_view separators = " \t\r\n");
// The whole word as a finite number, or an error at that place.
double ReadNumber(std::string_view word, const Place& place);
// Numbers separated by spaces or commas.
std::vector<double> ReadNumbers(std::string_view text, const Place& place);

} // namespace tov::bake
