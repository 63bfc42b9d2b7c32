#pragma once
// Waiting for the message queue with a time limit.

#include "win32/Types.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD QS_ALLINPUT = 0x04FF;

// Waits until a message or host input is there, or a_Milliseconds have passed
// (INFINITE: no limit). Only the message queue is waited on: a_Count must be 0, else
// WAIT_FAILED. WAIT_OBJECT_0 (that is, a_Count) when there is input, else WAIT_TIMEOUT.
DWORD MsgWaitForMultipleObjects(DWORD a_Count, const HANDLE* a_Handles, BOOL a_WaitAll, DWORD a_Milliseconds,
                                DWORD a_WakeMask);
