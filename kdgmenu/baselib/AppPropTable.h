#pragma once
// The property table of an object description: one location per property that an
// object of the type reaches, natively or through container properties. A property's
// number is its index in the table.

#include "DynamicArray.h"

#include <cstdint>

class TAppPropDesc;

// Location flags.
constexpr uint8_t PLF_BELOW_CONTAINER = 0x01; // the property lies below a container
constexpr uint8_t PLF_SEPARATE = 0x02;        // ... whose object is stored in a table of its own

struct TAppPropLoc
{
    static constexpr int MAX_LEVELS = 10;

    // Levels of the path; 1 for a native property.
    int16_t Depth = 0;
    // Per level 1 .. Depth at index level - 1: the field of the object at that level
    // that holds the next container, or the property itself at the last level.
    int16_t FieldSlots[MAX_LEVELS] = {};
    // Per level 1 .. Depth - 1: the number of that level's container in the root type's
    // table; -1 at the last level.
    int16_t PropNrs[MAX_LEVELS] = {};
    // Per level 1 .. Depth - 1: the number of the first entry after those below that
    // level's container.
    int16_t SkipIndexes[MAX_LEVELS] = {};
    TAppPropDesc* PropDesc = nullptr;
    uint8_t Flags = 0;
};

class TAppPropLocArray : public TDynamicArray
{
public:
    TAppPropLocArray() : TDynamicArray(5, sizeof(TAppPropLoc)) {}

    // Appends a copy of a_Loc; its number.
    int Add(const TAppPropLoc& a_Loc);
    TAppPropLoc* GetLoc(int a_Index) { return static_cast<TAppPropLoc*>(GetPtr(a_Index)); }
    const TAppPropLoc* GetLoc(int a_Index) const { return static_cast<const TAppPropLoc*>(GetPtr(a_Index)); }
};

// Property numbers without duplicates, in the order they were added.
class TAppPropNrList : public TSmallIntArray
{
public:
    TAppPropNrList() : TSmallIntArray(5) {}

    // A number already held is not added again.
    void Add(int16_t a_Nr);
    bool Contains(int16_t a_Nr) const;
};
