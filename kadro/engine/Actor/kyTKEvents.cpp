/*
 * Holds a list of timed texts and walks the ones inside a time window. A window is set up first,
 * which parks Current just before its first event; each later call then moves Current on by one
 * key until the window's end or the last key.
 */
#include "Actor/kyTKEvents.h"

#include "Actor/kyActorError.h"
#include "Actor/kyTKArray.h"
#include "Actor/kyTKEventsRecord.h"
#include "Engine/kyRam.h"

namespace
{
constexpr float WINDOW_EPSILON = 0.00001f;

const kyTKEventKey* KeyAt(const kyTKEvents* a_Events, int a_Index)
{
    return static_cast<const kyTKEventKey*>(kyTKArray_Element(a_Events->TimeKeys, a_Index));
}
} // namespace

// Takes over the keys even on failure. Null keys are refused here too, so a caller can pass a
// fresh array in unchecked.
kyTKEvents* kyTKEvents_Create(kyTKArray* a_TimeKeys, int32_t a_DataSize)
{
    auto* events = static_cast<kyTKEvents*>(kyRam_AllocateClear(sizeof(kyTKEvents)));
    char* data = static_cast<char*>(kyRam_AllocateClear(size_t(a_DataSize) + 1));
    if (!events || !data || !a_TimeKeys)
    {
        KY_ACTOR_ERROR(KY_SOURCE_TKEVENTS, "out of memory");
        kyRam_Free(events);
        kyRam_Free(data);
        kyTKArray_Destroy(&a_TimeKeys);
        return nullptr;
    }
    events->TimeKeys = a_TimeKeys;
    events->DataSize = a_DataSize;
    events->Data = data;
    events->Current = -1;
    return events;
}

void kyTKEvents_Destroy(kyTKEvents** a_Events)
{
    if (!a_Events || !*a_Events)
        return;
    kyTKArray_Destroy(&(*a_Events)->TimeKeys);
    kyRam_Free((*a_Events)->Data);
    kyRam_Free(*a_Events);
    *a_Events = nullptr;
}

int kyTKEvents_GetCount(const kyTKEvents* a_Events)
{
    return a_Events ? kyTKArray_GetCount(a_Events->TimeKeys) : 0;
}

// Both ends shift by the same epsilon, so adjoining windows share no event: a key at 2.0 is left
// out of 1.0 to 2.0 and found by 2.0 to 3.0.
void kyTKEvents_SetupIterator(kyTKEvents* a_Events, float a_StartTime, float a_EndTime)
{
    a_Events->WindowEnd = a_EndTime;
    const float start = a_StartTime - WINDOW_EPSILON;
    int last = -1;
    while (last + 1 < kyTKEvents_GetCount(a_Events) && KeyAt(a_Events, last + 1)->Time < start)
        ++last;
    a_Events->Current = last;
}

bool kyTKEvents_GetNextEvent(kyTKEvents* a_Events, float* a_Time, const char** a_Text)
{
    *a_Time = 0.0f;
    *a_Text = nullptr;
    if (a_Events->Current >= kyTKEvents_GetCount(a_Events))
        return false;
    // Current stops at the count, where KeyAt gives null, so further calls stay false.
    ++a_Events->Current;
    const kyTKEventKey* key = KeyAt(a_Events, a_Events->Current);
    if (!key || !(key->Time < a_Events->WindowEnd - WINDOW_EPSILON))
        return false;
    *a_Time = key->Time;
    *a_Text = a_Events->Data + key->TextOffset;
    return true;
}
