/*
 * Fills the Win32 memory record from Linux's sysinfo, scaling its counts to bytes.
 */
#include "win32/Memory.h"

#include <sys/sysinfo.h>

#include <cstdint>
#include <limits>

void GlobalMemoryStatus(MEMORYSTATUS* a_Status)
{
    if (!a_Status)
        return;
    struct sysinfo info = {};
    // If the call fails, the unit and the zeroed counts make the physical and page-file sizes 0.
    const uint64_t unit = sysinfo(&info) == 0 ? info.mem_unit : 0;
    const auto bytes = [unit](uint64_t a_Units)
    {
        const uint64_t max = std::numeric_limits<size_t>::max();
        // Dividing first avoids overflow in the product; too large a size is capped at the
        // maximum.
        return static_cast<size_t>(unit != 0 && a_Units > max / unit ? max : a_Units * unit);
    };
    a_Status->dwLength = sizeof(MEMORYSTATUS);
    a_Status->dwTotalPhys = bytes(info.totalram);
    a_Status->dwAvailPhys = bytes(info.freeram);
    a_Status->dwTotalPageFile = bytes(uint64_t(info.totalram) + info.totalswap);
    a_Status->dwAvailPageFile = bytes(uint64_t(info.freeram) + info.freeswap);
    a_Status->dwTotalVirtual = std::numeric_limits<size_t>::max();
    a_Status->dwAvailVirtual = std::numeric_limits<size_t>::max();
    // With 8 GB in all and 2 GB free this gives 100 - 25 = 75.
    a_Status->dwMemoryLoad =
        info.totalram == 0 ? 0 : static_cast<DWORD>(100 - uint64_t(info.freeram) * 100 / info.totalram);
}
