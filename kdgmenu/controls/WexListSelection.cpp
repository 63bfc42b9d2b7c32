/*
 * Keeps the selected keys as entries in a growing array, searched from the front; SetSelected
 * reads an entry with GetItem, changes its flag and lets SetItem add, rewrite or delete it.
 */
#include "WexListSelection.h"

namespace
{
constexpr int kGrowBy = 5;
} // namespace

TWexListSelection::TWexListSelection() : m_Entries(kGrowBy, sizeof(TWexListSelectionEntry))
{
}

TWexListSelectionEntry& TWexListSelection::Entry(int a_Index)
{
    return *static_cast<TWexListSelectionEntry*>(m_Entries.GetPtr(a_Index));
}

const TWexListSelectionEntry& TWexListSelection::Entry(int a_Index) const
{
    return *static_cast<const TWexListSelectionEntry*>(m_Entries.GetPtr(a_Index));
}

int TWexListSelection::IndexOf(int32_t a_Key) const
{
    for (int index = 0; index < m_Entries.GetCount(); ++index)
    {
        if (Entry(index).Key == a_Key)
        {
            return index;
        }
    }
    return -1;
}

TWexListSelectionEntry TWexListSelection::GetItem(int32_t a_Key) const
{
    const int index = IndexOf(a_Key);
    return index == -1 ? TWexListSelectionEntry{a_Key, false} : Entry(index);
}

// The entry is stored under a_Key; a_Entry's own Key is not used. Since a deselected key is
// deleted, Count is the number of selected keys.
void TWexListSelection::SetItem(int32_t a_Key, const TWexListSelectionEntry& a_Entry)
{
    const int index = IndexOf(a_Key);
    if (index != -1)
    {
        if (a_Entry.Selected)
        {
            Entry(index) = TWexListSelectionEntry{a_Key, true};
        }
        else
        {
            m_Entries.Del(index);
        }
    }
    else if (a_Entry.Selected)
    {
        m_Entries.Insert(m_Entries.GetCount());
        Entry(m_Entries.GetCount() - 1) = TWexListSelectionEntry{a_Key, true};
    }
}

void TWexListSelection::SetSelected(int32_t a_Key, bool a_Value)
{
    // For an unknown key 7, GetItem gives (7, not selected); setting true appends it, setting
    // false changes nothing.
    TWexListSelectionEntry entry = GetItem(a_Key);
    entry.Selected = a_Value;
    SetItem(a_Key, entry);
}
