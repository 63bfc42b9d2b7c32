#pragma once
// Property declarations shared by the two tables of the agent's database.

#include "AppObj.h"
#include "PropInteger.h"

#include <limits>

namespace agentdb
{
// Unique, key-marked, primary, auto-increment, required and read-only: 2095.
constexpr uint16_t KEY_FLAGS = PF_UNIQUE | PF_KEY_MARK | PF_PRIMARYKEY | PF_AUTOINC | PF_REQUIRED | PF_READONLY;

// An integer over the whole 32-bit range, captioned with its own name.
inline void DescribeInteger(TAppObj* a_Object, TPropSlot<TIntegerProp>& a_Prop, const std::string& a_Name,
                            uint16_t a_Flags, const vcl::Variant& a_Default)
{
    TIntegerProp::Describe(a_Object, a_Prop, a_Name, a_Name, a_Name, a_Flags, a_Default,
                           std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

inline void DescribeKey(TAppObj* a_Object, TPropSlot<TIntegerProp>& a_Prop)
{
    DescribeInteger(a_Object, a_Prop, "ID", KEY_FLAGS, vcl::Variant());
}
} // namespace agentdb
