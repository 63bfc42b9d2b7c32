#pragma once
// Collision traces against worlds. This first version holds the counters that the
// engine's statistics show: ray traces, box traces and contents queries.

#include <cstdint>

struct kyTrace_Counters
{
    int32_t RayCasts;
    int32_t BoxCasts;
    int32_t GetContents;
};

kyTrace_Counters* kyTrace_GetCounters();
void kyTrace_ResetCounters();
