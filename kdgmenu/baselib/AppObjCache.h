#pragma once
// A bounded cache of object copies keyed by class name and primary-key value.

#include "WexObj.h"

#include "vcl/StringList.h"

#include <cstdint>
#include <memory>
#include <string>

class TAppObj;
class TAppObjClass;

class TAppObjCache : public TWexObject
{
public:
    // 0 or less stores nothing.
    explicit TAppObjCache(int32_t a_MaxCount);
    ~TAppObjCache() override;

    // Stores a copy, replacing one with the same key; when full the entry with the
    // alphabetically first key goes.
    virtual void Add(const TAppObj* a_AppObj);
    // Assigns the cached copy to a_AppObj; false (a miss) when none is cached.
    bool Fetch(TAppObj* a_AppObj);
    void Remove(const TAppObj* a_AppObj);
    // Every copy of a_Class or a descendant.
    void RemoveClass(const TAppObjClass* a_Class);
    void Clear();
    int IndexOfAppObj(const TAppObj* a_AppObj) const;
    void Delete(int a_Index);
    std::string GetKey(const TAppObj* a_AppObj) const;
    static std::string MakeIntegerKey(const std::string& a_ClassName, int32_t a_Value);
    static std::string MakeStringKey(const std::string& a_ClassName, const std::string& a_Value);

    int GetCount() const { return m_Entries->Count(); }
    int32_t GetMaxCount() const { return m_MaxCount; }
    void SetMaxCount(int32_t a_MaxCount) { m_MaxCount = a_MaxCount; }
    int GetPeakCount() const { return m_PeakCount; }
    int GetAddedCount() const { return m_AddedCount; }
    int GetHits() const { return m_Hits; }
    int GetMisses() const { return m_Misses; }

private:
    std::unique_ptr<vcl::TStringList> m_Entries;
    int32_t m_MaxCount;
    int m_PeakCount = 0;
    int m_AddedCount = 0;
    int m_Hits = 0;
    int m_Misses = 0;
};
