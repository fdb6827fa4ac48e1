#pragma once

namespace tov
{
class Tutorial_Starter_Flow;

// Which flow opens when: the first at the starting level, a chain through the island's basics, the others by level.
void SetFlowRules(Tutorial_Starter_Flow& starter);
} // namespace tov
