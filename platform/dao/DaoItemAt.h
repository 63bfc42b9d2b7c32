#pragma once
// The item of a collection by its position from 0.

#include "dao/DaoErrors.h"

#include <string>
#include <vector>

namespace dao
{
// Throws EngineError (ERR_ITEM_NOT_FOUND) for a position outside the items.
template <class Item> const Item& ItemAt(const std::vector<Item>& a_Items, int16_t a_Index)
{
    if (a_Index < 0 || static_cast<size_t>(a_Index) >= a_Items.size())
    {
        throw EngineError(ERR_ITEM_NOT_FOUND, NoSuchItem(std::to_string(a_Index)));
    }
    return a_Items[static_cast<size_t>(a_Index)];
}
} // namespace dao
