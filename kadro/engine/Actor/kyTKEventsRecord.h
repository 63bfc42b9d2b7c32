#pragma once
// The record behind a kyTKEvents handle, for the module's readers.

#include <cstdint>

struct kyTKArray;

struct kyTKEventKey
{
    float Time;
    int32_t TextOffset; // into Data
};

static_assert(sizeof(kyTKEventKey) == 8);

struct kyTKEvents
{
    kyTKArray* TimeKeys;
    int32_t DataSize;
    char* Data; // DataSize bytes of texts and one more zero, so that every text ends
    float WindowEnd;
    int32_t Current;
};

// An event list with a_DataSize zeroed bytes of texts and the keys (taken over); null
// (engine error) when memory runs out, which frees the keys.
kyTKEvents* kyTKEvents_Create(kyTKArray* a_TimeKeys, int32_t a_DataSize);
