#pragma once
// The machine's memory as the Win32 memory-status call reports it.

#include "win32/Types.h"

#include <cstddef>

struct MEMORYSTATUS
{
    DWORD dwLength;
    DWORD dwMemoryLoad; // per cent of the physical memory in use
    size_t dwTotalPhys;
    size_t dwAvailPhys;
    size_t dwTotalPageFile;
    size_t dwAvailPageFile;
    size_t dwTotalVirtual;
    size_t dwAvailVirtual;
};

// Fills the record in bytes; the page file counts as physical memory plus swap.
void GlobalMemoryStatus(MEMORYSTATUS* a_Status);
