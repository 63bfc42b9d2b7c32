#include "vcl/Color.h"

#include "win32/GdiPaint.h"

namespace vcl
{
uint32_t ColorToRGB(TColor a_Color)
{
    const auto value = static_cast<uint32_t>(a_Color);
    if ((value & 0x80000000U) != 0)
    {
        return GetSysColor(static_cast<int>(value & 0xFF));
    }
    return value & 0xFFFFFF;
}
} // namespace vcl
