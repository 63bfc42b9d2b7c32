#pragma once
// The palette record, for the bitmap modules that attach palettes to drivers.

#include "Engine/kyDriver.h"

#include <cstdint>

struct kyPalette
{
    int32_t LockCount; // 0 or 1
    int32_t RefCount;
    int32_t Format;
    int32_t Size;
    bool HasColorKey;
    uint32_t ColorKey;
    int32_t ColorKeyIndex; // -1 for none
    uint8_t* Data;         // null for a driver palette
    kyDriverTable* Driver;
    kyDriver_THandle Handle;
    uint8_t* LockedEntries; // a driver palette's entries while locked
};

// The key as the conversions see it: a value and the entry that holds it.
struct kyPaletteKey
{
    bool HasKey;
    uint32_t Key;
    int32_t Index; // -1 for none
};

inline kyPaletteKey kyPalette_KeyOf(const kyPalette* a_Palette)
{
    return {a_Palette->HasColorKey, a_Palette->ColorKey, a_Palette->ColorKeyIndex};
}

// Converts a_Count entries between two formats with the colour-key rules of palettes.
void kyPalette_ConvertEntries(const uint8_t* a_Source, int a_SourceFormat, kyPaletteKey a_SourceKey,
                              uint8_t* a_Target, int a_TargetFormat, kyPaletteKey a_TargetKey, int a_Count);

// Writes an entry's raw value, ignoring the key rules.
bool kyPalette_WriteEntryRaw(kyPalette* a_Palette, int a_Index, uint32_t a_Value);

// Whether a format may hold palette entries: it has colour channels.
bool kyPalette_IsEntryFormat(int a_Format);
