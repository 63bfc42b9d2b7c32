#include "World/kyTrace.h"

namespace
{
kyTrace_Counters MODULE_Counters = {};
}

kyTrace_Counters* kyTrace_GetCounters()
{
    return &MODULE_Counters;
}

void kyTrace_ResetCounters()
{
    MODULE_Counters = {};
}
