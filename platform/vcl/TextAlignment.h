#pragma once
// Where text lies in its rectangle: across (alignment) and up and down (layout).

#include "win32/GdiText.h"

namespace vcl
{
enum class TAlignment
{
    taLeftJustify,
    taRightJustify,
    taCenter,
};

enum class TTextLayout
{
    tlTop,
    tlCenter,
    tlBottom,
};

// The DrawText flag of an alignment.
constexpr UINT AlignmentFlag(TAlignment a_Alignment)
{
    return a_Alignment == TAlignment::taRightJustify ? DT_RIGHT
           : a_Alignment == TAlignment::taCenter     ? DT_CENTER
                                                     : DT_LEFT;
}
} // namespace vcl
