#pragma once
// Texture memory of one texture unit, handed out front to back in slots that
// never straddle a 2 MB boundary.

#include <cstdint>

struct GMem
{
    int Tmu;
    uint32_t Start;
    uint32_t End;
    uint32_t Cursor;
};

void GMem_Init(GMem* a_Mem, int a_Tmu, uint32_t a_Start, uint32_t a_End);
void GMem_Rewind(GMem* a_Mem);
uint32_t GMem_FreeBytes(const GMem* a_Mem);
// Takes a_Size bytes at a multiple of 8; false when they do not fit.
bool GMem_Allocate(GMem* a_Mem, uint32_t a_Size, uint32_t* a_Address);
