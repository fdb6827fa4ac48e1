#include "game/Module.h"

namespace tov
{
const Module ArenaModule{};
} // namespace tov
