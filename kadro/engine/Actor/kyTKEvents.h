#pragma once
// Timed events: texts at points in time, iterated over a time window while a motion plays.
// Text form "TKEV", binary form "TKEB"; a block with any other tag is an empty list.

struct kyTKEvents;
struct kyVFile;

kyTKEvents* kyTKEvents_CreateFromFile(kyVFile* a_File);
void kyTKEvents_Destroy(kyTKEvents** a_Events);

int kyTKEvents_GetCount(const kyTKEvents* a_Events);
// Starts an iteration over the events at StartTime - 0.00001 <= time < EndTime - 0.00001.
void kyTKEvents_SetupIterator(kyTKEvents* a_Events, float a_StartTime, float a_EndTime);
// The next event of the iteration in time order; false, with time 0 and a null text,
// when none is left.
bool kyTKEvents_GetNextEvent(kyTKEvents* a_Events, float* a_Time, const char** a_Text);
