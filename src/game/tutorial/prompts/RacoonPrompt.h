#pragma once

namespace tov
{
// The raccoon's own dark prompt, "Prompt Racoon", for the steps where he speaks.
void RegisterRacoonPrompt();
} // namespace tov
