/*
 * Hands out texture memory by moving a cursor from Start towards End. Single slots cannot be given
 * back; GMem_Rewind releases them all at once.
 */
#include "GMem.h"

namespace
{
constexpr uint32_t MODULE_BankSize = 0x200000;
constexpr uint32_t MODULE_BankMask = MODULE_BankSize - 1;
constexpr uint32_t MODULE_Alignment = 8;

// True when a_Size bytes from a_Address end before a_End (64-bit sum: no wrap).
bool FitsBefore(uint64_t a_Address, uint32_t a_Size, uint32_t a_End)
{
    return a_Address + a_Size < a_End;
}
} // namespace

void GMem_Init(GMem* a_Mem, int a_Tmu, uint32_t a_Start, uint32_t a_End)
{
    *a_Mem = {a_Tmu, a_Start, a_End, a_Start};
}

void GMem_Rewind(GMem* a_Mem)
{
    a_Mem->Cursor = a_Mem->Start;
}

uint32_t GMem_FreeBytes(const GMem* a_Mem)
{
    return a_Mem->End - a_Mem->Cursor;
}

bool GMem_Allocate(GMem* a_Mem, uint32_t a_Size, uint32_t* a_Address)
{
    if (GMem_FreeBytes(a_Mem) < a_Size)
    {
        return false;
    }
    uint64_t cursor = a_Mem->Cursor;
    // An end offset smaller than the size means the slot would cross into the next bank: 0x200
    // bytes at 0x1FFF00 end at offset 0x100, so the cursor moves to 0x200000. A slot ending
    // exactly on the boundary moves too.
    if (((cursor + a_Size) & MODULE_BankMask) < a_Size)
    {
        cursor = (cursor + MODULE_BankSize) & ~uint64_t{MODULE_BankMask};
        if (!FitsBefore(cursor, a_Size, a_Mem->End))
        {
            return false;
        }
    }
    // Rounds up to a multiple of 8: 13 becomes 16, and 16 stays.
    cursor = (cursor + MODULE_Alignment - 1) & ~uint64_t{MODULE_Alignment - 1};
    if (!FitsBefore(cursor, a_Size, a_Mem->End))
    {
        return false;
    }
    *a_Address = static_cast<uint32_t>(cursor);
    // Moved only on success, so a failed request leaves room for a smaller one.
    a_Mem->Cursor = static_cast<uint32_t>(cursor + a_Size);
    return true;
}
