#pragma once

namespace tov::match3
{
// Registers the game's template and those of its popups.
void RegisterDidoDurAduziv();
} // namespace tov::match3
