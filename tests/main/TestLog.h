#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the code under test has logged. An error line fails the test unless it was announced here, before or after.
namespace tov::test
{
// At least one error line must hold this text, and any number may.
void ExpectError(std::string piece);
// Error lines that hold this text are let through.
void AllowError(std::string piece);

// How many lines of any level held this text since the test began.
int CountLogged(std::string_view piece);
} // namespace tov::test
