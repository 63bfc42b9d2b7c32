#pragma once
// The debug switch DebugWayPoint, which turns on the way-point traces.

#include "ZephDebugSwitches.h"

inline bool ZephIsDebuggingWayPoints()
{
    return GET_GLOBAL_SETTING_DebugWayPoint().GetInt() != 0;
}
