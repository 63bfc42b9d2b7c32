#pragma once
// The process-wide change stamp: every write of a table takes a fresh one, and cached
// views compare stamps to know they are stale.

#include <cstdint>

// 1, 2, 3, ...; past the largest 32-bit value it raises vcl::EIntOverflow.
int32_t GetNextChangeStamp();
// Tests: the next stamp is 1 again, or a_Last + 1.
void ResetChangeStamp(int32_t a_Last = 0);
