#pragma once
// A checksum of byte runs and texts: four 8-bit lanes, read together as one 32-bit
// little-endian value. The n-th byte added (counted from 1) goes into lane n mod 4
// (lane 0 the low byte); each lane wraps on its own, without carrying into the next.

#include "WexObject.h"

#include <cstddef>
#include <cstdint>

class CZephCheckSumCalculator : public CWexObject
{
public:
    static constexpr int LANES = 4;

    CZephCheckSumCalculator() { Reset(); }

    void Reset();
    // A null pointer adds nothing.
    void AddBytes(const void* a_Data, size_t a_Length);
    // Without the terminator; a null text adds nothing.
    void AddString(const char* a_Text);

    uint32_t GetSum() const;
    uint32_t GetCount() const { return m_Count; }

private:
    uint8_t m_Sum[LANES];
    uint32_t m_Count;
};
