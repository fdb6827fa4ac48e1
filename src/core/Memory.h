#pragma once

namespace tov
{
// Hands the memory that the process has freed, and that the allocator keeps for later, back to the system.
void ReturnFreedMemory();
} // namespace tov
