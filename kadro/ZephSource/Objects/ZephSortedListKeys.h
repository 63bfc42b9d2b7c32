#pragma once
// The key functions of the framework's sorted lists (CWexSortedList): each compares a
// search key with one element and answers CR_LESS, CR_EQUAL or CR_GREATER. Lookups by
// name are byte-wise except for bitmaps and cameras, which ignore letter case.
// A null element fails an assertion ("m_Pointer" for counted ones).

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexRC.h"

#include <concepts>
#include <string>

template <class T>
concept ZephNamed = requires(const T& a_Object)
{
    {
        a_Object.GetName()
        } -> std::convertible_to<std::string>;
};

template <class T>
concept ZephOnChannel = requires(const T& a_Object)
{
    {
        a_Object.GetChannel()
        } -> std::convertible_to<int>;
};

// Counted objects known by their name: levels, sub levels, bitmaps, cameras.
template <ZephNamed T> int ZephCompareRCName(const std::string& a_Key, const CWexRCPointer<T>& a_Element)
{
    return WexCompare(a_Key, a_Element->GetName());
}

template <ZephNamed T>
int ZephCompareRCNameNoCase(const std::string& a_Key, const CWexRCPointer<T>& a_Element)
{
    return WexCompareNoCase(a_Key, a_Element->GetName());
}

// Actor definitions by name.
template <ZephNamed T> int ZephCompareActorDefName(const std::string& a_Key, const CWexRCPointer<T>& a_Def)
{
    return ZephCompareRCName(a_Key, a_Def);
}

// Sound definitions by file name, without folder.
template <ZephNamed T> int ZephCompareSoundDefName(const std::string& a_Key, const CWexRCPointer<T>& a_Def)
{
    return ZephCompareRCName(a_Key, a_Def);
}

// Playing sounds by their engine channel.
template <ZephOnChannel T> int ZephCompareSoundChannel(const int& a_Channel, const CWexRCPointer<T>& a_Sound)
{
    return WexCompareInt(a_Channel, a_Sound->GetChannel());
}

// Entity lists by class name.
template <ZephNamed T> int ZephCompareEntityListName(const std::string& a_Key, T* const& a_List)
{
    WEXASSERT(a_List);
    return WexCompare(a_Key, a_List->GetName());
}
