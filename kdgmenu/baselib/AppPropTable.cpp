/*
 * Appends property locations by raw byte copy and keeps lists of property numbers free of
 * duplicates by a linear search before adding.
 */
#include "AppPropTable.h"

#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<TAppPropLoc>, "locations are copied as bytes");

int TAppPropLocArray::Add(const TAppPropLoc& a_Loc)
{
    const int index = GetCount();
    Insert(index);
    // A member that owned memory would end up shared by two elements.
    std::memcpy(GetPtr(index), &a_Loc, sizeof(TAppPropLoc));
    return index;
}

void TAppPropNrList::Add(int16_t a_Nr)
{
    if (!Contains(a_Nr))
    {
        TSmallIntArray::Add(a_Nr);
    }
}

bool TAppPropNrList::Contains(int16_t a_Nr) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (GetItem(i) == a_Nr)
        {
            return true;
        }
    }
    return false;
}
