#pragma once

#include "bake/sound/Signal.h"
#include "bake/sound/Statement.h"

namespace tov::bake
{

bool IsWaveform(const std::string& verb);
// Renders a line such as `sine 880>440 for=0.1` or `noise band=2000>500 times=3`. The same seed gives the same sound.
Signal Synthesise(const Statement& recipe, uint32_t seed);

} // namespace tov::bake
