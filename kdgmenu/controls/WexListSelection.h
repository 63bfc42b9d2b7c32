#pragma once
// TWexListSelection: a small set of selected integer keys (the ticked rows of the
// application-object grid box). Only selected keys have entries.

#include "DynamicArray.h"
#include "WexObj.h"

#include <cstdint>

struct TWexListSelectionEntry
{
    int32_t Key = 0;
    bool Selected = false;
};

class TWexListSelection : public TWexObject
{
public:
    TWexListSelection();

    // -1 when the key has no entry.
    int IndexOf(int32_t a_Key) const;
    // The entry, or (not selected, key) when there is none.
    TWexListSelectionEntry GetItem(int32_t a_Key) const;
    bool IsSelected(int32_t a_Key) const { return GetItem(a_Key).Selected; }
    // Updated when selected, removed when not; a missing key is appended only selected.
    void SetItem(int32_t a_Key, const TWexListSelectionEntry& a_Entry);
    void SetSelected(int32_t a_Key, bool a_Value);
    int Count() const { return m_Entries.GetCount(); }
    void Clear() { m_Entries.Clear(); }

private:
    TWexListSelectionEntry& Entry(int a_Index);
    const TWexListSelectionEntry& Entry(int a_Index) const;

    TDynamicArray m_Entries;
};
