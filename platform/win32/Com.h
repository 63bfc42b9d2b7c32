#pragma once
// The start of the component object model on a thread. Each thread keeps its own
// concurrency model and the count of its successful starts; CoUninitialize undoes one
// of them, and the last one ends COM on the thread.

#include "win32/Types.h"

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106u);

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

// S_OK for the thread's first start, S_FALSE for each further start in the same model
// (each one counted), RPC_E_CHANGED_MODE, counting nothing, in another model.
HRESULT CoInitializeEx(void* a_Reserved, DWORD a_CoInit);
// CoInitializeEx in the apartment model.
HRESULT CoInitialize(void* a_Reserved);
// Undoes one successful start of this thread; nothing when there is none.
void CoUninitialize();
