#pragma once

#include <string>
#include <vector>

namespace tov::test
{
// What looks broken on the screen as it is now laid out, one line a finding that says what and where:
// - a text, a control or a panel that holds them, partly outside the screen;
// - a text too long for its box, or cut short;
// - two texts that run into each other;
// - a text that a control other than its own covers, or that something covers in part.
// Texts and controls wholly hidden, faded out, scrolled out of a list or off the screen are not looked at.
std::vector<std::string> FindScreenFaults();
} // namespace tov::test
