#include "game/Module.h"

namespace tov
{
const Module DevtoolsModule{};
} // namespace tov
