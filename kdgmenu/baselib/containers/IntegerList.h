#pragma once
// A list of 32-bit integers on the pointer list's slots.

#include "vcl/List.h"

#include <cstdint>

class TIntegerList : public vcl::TList
{
public:
    int32_t GetItem(int a_Index) const
    {
        return static_cast<int32_t>(reinterpret_cast<intptr_t>(Get(a_Index)));
    }
    int Add(int32_t a_Value) { return vcl::TList::Add(reinterpret_cast<void*>(intptr_t{a_Value})); }
};
