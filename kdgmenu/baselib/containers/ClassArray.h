#pragma once
// A growable array of object pointers that may own its objects.

#include "WexObj.h"

#include <vector>

class TClassArray : public TWexObject
{
public:
    // A growth delta <= 0 becomes 10.
    TClassArray(int a_GrowBy, bool a_OwnsObjects);
    ~TClassArray() override;

    int GetCount() const { return m_Count; }
    int GetCapacity() const { return m_Capacity; }
    static constexpr int GetMaxCount() { return 0x1FFFFFFF; }

    // Index errors raise vcl::EListError.
    vcl::TObject* Get(int a_Index) const;
    // The index of the new entry.
    int Add(vcl::TObject* a_Object);
    // Owning: frees every object from the first on. Empty afterwards.
    void Clear();

private:
    std::vector<vcl::TObject*> m_Items;
    int m_Capacity = 0;
    int m_GrowBy;
    int m_Count = 0;
    bool m_OwnsObjects;
};
