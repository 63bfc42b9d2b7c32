#pragma once
// The engine's memory functions: every engine allocation goes through these.

#include <cstddef>

// A block of a_Size bytes, or null.
void* kyRam_Allocate(size_t a_Size);
// a_Size rounded up to a multiple of 4, zeroed; null on failure.
void* kyRam_AllocateClear(size_t a_Size);
// A null block allocates; a_Size 0 frees the block and gives null; otherwise the
// resized block, or null with the old block untouched.
void* kyRam_Realloc(void* a_Block, size_t a_Size);
void kyRam_Free(void* a_Block);

// Test hook: after a_Successes more allocations every allocation fails, until the next
// call; a negative count (the initial state) never fails.
void kyRam_FailAfter(int a_Successes);
