/*
 * Folds bytes into four wrapping lanes chosen by a running count, so splitting the same bytes over
 * several calls gives the same sum.
 */
#include "ZephChecksum.h"

#include <cstring>

void CZephCheckSumCalculator::Reset()
{
    std::memset(m_Sum, 0, sizeof(m_Sum));
    m_Count = 0;
}

void CZephCheckSumCalculator::AddBytes(const void* a_Data, size_t a_Length)
{
    if (!a_Data)
        return;
    const auto* bytes = static_cast<const uint8_t*>(a_Data);
    for (size_t i = 0; i < a_Length; ++i)
    {
        ++m_Count;
        uint8_t& lane = m_Sum[m_Count % LANES];
        lane = static_cast<uint8_t>(lane + bytes[i]);
    }
}

void CZephCheckSumCalculator::AddString(const char* a_Text)
{
    if (a_Text)
        AddBytes(a_Text, std::strlen(a_Text));
}

uint32_t CZephCheckSumCalculator::GetSum() const
{
    uint32_t sum = 0;
    // From the highest lane down: after a reset, bytes 1, 2, 3 give 0x03020100.
    for (int lane = LANES - 1; lane >= 0; --lane)
        sum = (sum << 8) | m_Sum[lane];
    return sum;
}
