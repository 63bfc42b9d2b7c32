#pragma once
// Which keys are down, and how often each has gone down: a reader that polls can tell
// that a key was tapped between two of its reads.

#include "host/Host.h"

#include <array>
#include <cstdint>

namespace host
{
class KeyboardState
{
public:
    void Apply(int a_ScanCode, bool a_Down)
    {
        if (!IsValid(a_ScanCode))
        {
            return;
        }
        bool& down = m_Down[static_cast<size_t>(a_ScanCode)];
        if (a_Down && !down)
        {
            ++m_Presses[static_cast<size_t>(a_ScanCode)];
        }
        down = a_Down;
    }

    bool IsDown(int a_ScanCode) const { return IsValid(a_ScanCode) && m_Down[static_cast<size_t>(a_ScanCode)]; }

    uint32_t GetPressCount(int a_ScanCode) const
    {
        return IsValid(a_ScanCode) ? m_Presses[static_cast<size_t>(a_ScanCode)] : 0;
    }

private:
    static bool IsValid(int a_ScanCode) { return a_ScanCode >= 0 && a_ScanCode < kScanCodeCount; }

    std::array<bool, kScanCodeCount> m_Down{};
    std::array<uint32_t, kScanCodeCount> m_Presses{};
};
} // namespace host
