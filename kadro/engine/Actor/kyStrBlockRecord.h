#pragma once
// The record behind a kyStrBlock handle, for the module's readers.

#include <cstdint>

struct kyStrBlock
{
    int32_t Count;
    int32_t DataSize;
    const kyStrBlock* Validity; // the record itself while it is alive
    // The data area follows: Count offsets (int32, from the data area's start), then the
    // zero-terminated strings.
};

// A block whose data area of a_DataSize bytes the caller fills; null (engine error) when
// memory runs out.
kyStrBlock* kyStrBlock_CreateSized(int32_t a_Count, int32_t a_DataSize);
uint8_t* kyStrBlock_DataArea(kyStrBlock* a_Block);
