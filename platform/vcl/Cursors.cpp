#include "vcl/Cursors.h"

#include <map>

namespace vcl
{
namespace
{
std::map<TCursor, HCURSOR>& ScreenCursors()
{
    static std::map<TCursor, HCURSOR> cursors;
    return cursors;
}
} // namespace

void SetScreenCursor(TCursor a_Cursor, HCURSOR a_Handle)
{
    ScreenCursors()[a_Cursor] = a_Handle;
}

void ResetScreenCursors()
{
    ScreenCursors().clear();
}

HCURSOR CursorHandle(TCursor a_Cursor)
{
    if (const auto own = ScreenCursors().find(a_Cursor); own != ScreenCursors().end())
    {
        return own->second;
    }
    switch (a_Cursor)
    {
    case crHSplit:
        return LoadCursorA(nullptr, IDC_SIZEWE);
    case crCross:
        return LoadCursorA(nullptr, IDC_CROSS);
    case crIBeam:
        return LoadCursorA(nullptr, IDC_IBEAM);
    case crHourGlass:
        return LoadCursorA(nullptr, IDC_WAIT);
    case crHandPoint:
        return LoadCursorA(nullptr, IDC_HAND);
    default:
        return LoadCursorA(nullptr, IDC_ARROW);
    }
}
} // namespace vcl
