/*
 * Asks glibc to release its free heap memory; elsewhere it does nothing.
 */
#include "core/Memory.h"

#include <malloc.h>

namespace tov
{
void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
} // namespace tov
