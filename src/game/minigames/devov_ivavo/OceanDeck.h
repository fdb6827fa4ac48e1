#pragma once

#include <string>
#include <vector>

namespace tov::ocean
{
// Registers the template of every object that the sea can bring.
void RegisterOceanObjects();
// The paths of those templates, by colour.
std::vector<std::vector<std::string>> ListOceanObjects();

// A random order in which the colours take turns. What the longer lists have left over goes in anywhere.
std::vector<std::string> DealDeck(std::vector<std::vector<std::string>> colors);
} // namespace tov::ocean
