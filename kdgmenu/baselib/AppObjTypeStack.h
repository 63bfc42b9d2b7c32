#pragma once
// A small fixed stack of object classes, with the container property that led to each,
// used while nested container properties are walked.

#include "AppObjClass.h"
#include "WexObj.h"

#include <array>
#include <cstdint>

class TAppObjTypeStack : public TWexObject
{
public:
    static constexpr int MAX_DEPTH = 14;

    int Count() const { return m_Count; }
    // At most MAX_DEPTH entries.
    void Push(const TAppObjClass* a_Class, int16_t a_FieldSlot, int16_t a_PropNr);
    const TAppObjClass* Pop();
    bool Contains(const TAppObjClass* a_Class) const { return CountOf(a_Class) > 0; }
    int CountOf(const TAppObjClass* a_Class) const;
    int16_t GetOffset(int a_Index) const;
    int16_t GetJoinPropNr(int a_Index) const;

private:
    int m_Count = 0;
    std::array<const TAppObjClass*, MAX_DEPTH + 1> m_Types{};
    std::array<int16_t, MAX_DEPTH + 1> m_PropNrs{};
    std::array<int16_t, MAX_DEPTH + 1> m_FieldSlots{};
};
