#include "vcl/Cursors.h"

namespace vcl
{
HCURSOR CursorHandle(TCursor a_Cursor)
{
    switch (a_Cursor)
    {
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
