#include "game/Module.h"

namespace tov
{
const Module MinigamesModule{};
} // namespace tov
