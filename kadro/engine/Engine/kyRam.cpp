/*
 * Wraps the C heap behind one shared countdown that can make allocations fail on purpose.
 */
#include "Engine/kyRam.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
int MODULE_SuccessesLeft = -1;

bool AllocationMayProceed()
{
    if (MODULE_SuccessesLeft < 0)
        return true;
    if (MODULE_SuccessesLeft == 0)
        return false;
    // Only granted requests count down, and zero is never passed, so failure persists until
    // kyRam_FailAfter sets a new count.
    --MODULE_SuccessesLeft;
    return true;
}
} // namespace

void* kyRam_Allocate(size_t a_Size)
{
    if (!AllocationMayProceed())
        return nullptr;
    // Asking for at least one byte keeps null as a sign of failure only.
    return std::malloc(a_Size ? a_Size : 1);
}

void* kyRam_AllocateClear(size_t a_Size)
{
    // Rounding up would wrap around for such sizes; 5 normally becomes 8.
    if (a_Size > SIZE_MAX - 3)
        return nullptr;
    const size_t rounded = (a_Size + 3) & ~size_t{3};
    if (!AllocationMayProceed())
        return nullptr;
    return std::calloc(1, rounded ? rounded : 4);
}

void* kyRam_Realloc(void* a_Block, size_t a_Size)
{
    if (a_Size == 0)
    {
        std::free(a_Block);
        return nullptr;
    }
    if (!AllocationMayProceed())
        return nullptr;
    return std::realloc(a_Block, a_Size);
}

void kyRam_Free(void* a_Block)
{
    std::free(a_Block);
}

void kyRam_FailAfter(int a_Successes)
{
    MODULE_SuccessesLeft = a_Successes;
}
