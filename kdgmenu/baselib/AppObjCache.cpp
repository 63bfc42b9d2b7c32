/*
 * Keeps copies of objects in a sorted string list and finds them again by class name plus
 * primary-key value. Adding, fetching and removing an object all go through GetKey, so its key
 * must have a value by then. The list holds bare pointers and the cache owns the copies, which is
 * why entries leave through Delete or Clear, where the copies are freed.
 */
#include "AppObjCache.h"

#include "AppObj.h"
#include "PropInteger.h"
#include "PropString.h"
#include "UniqueStringList.h"

#include <algorithm>

TAppObjCache::TAppObjCache(int32_t a_MaxCount)
    : m_Entries(std::make_unique<vcl::TStringList>()), m_MaxCount(a_MaxCount)
{
    m_Entries->SetSorted(true);
}

TAppObjCache::~TAppObjCache()
{
    Clear();
}

std::string TAppObjCache::MakeIntegerKey(const std::string& a_ClassName, int32_t a_Value)
{
    // Class TItem with key 12 gives "TItem12"; keys sort as text, so it comes before "TItem9" and
    // is evicted earlier.
    return a_ClassName + std::to_string(a_Value);
}

std::string TAppObjCache::MakeStringKey(const std::string& a_ClassName, const std::string& a_Value)
{
    return a_ClassName + a_Value;
}

std::string TAppObjCache::GetKey(const TAppObj* a_AppObj) const
{
    const TAppProp* key = a_AppObj->GetPKProp();
    VCL_ASSERT(AppPropHasValue(key), "Assertion failure");
    if (const auto* integer = dynamic_cast<const TIntegerProp*>(key))
    {
        return MakeIntegerKey(a_AppObj->ClassName(), integer->GetValue());
    }
    const auto* text = dynamic_cast<const TStringProp*>(key);
    VCL_ASSERT(text != nullptr, "Assertion failure");
    return MakeStringKey(a_AppObj->ClassName(), text->GetValue());
}

int TAppObjCache::IndexOfAppObj(const TAppObj* a_AppObj) const
{
    int index = 0;
    return m_Entries->Find(GetKey(a_AppObj), index) ? index : -1;
}

void TAppObjCache::Delete(int a_Index)
{
    VCL_ASSERT(a_Index >= 0 && a_Index < m_Entries->Count(), "Assertion failure");
    // The entry goes first; a copy whose destructor raises passes that on to the caller.
    vcl::TObject* copy = m_Entries->Objects(a_Index);
    m_Entries->Delete(a_Index);
    delete copy;
}

void TAppObjCache::Add(const TAppObj* a_AppObj)
{
    const std::string key = GetKey(a_AppObj);
    int index = 0;
    if (m_Entries->Find(key, index))
    {
        // The old copy goes before the limit is checked, so replacing in a full cache evicts no
        // other entry, and a limit of 0 still drops it.
        Delete(index);
    }
    if (m_MaxCount <= 0)
    {
        return;
    }
    if (m_Entries->Count() >= m_MaxCount)
    {
        Delete(0);
    }
    std::unique_ptr<TAppObj> copy = a_AppObj->CreateCopy();
    // Ownership passes only once the insertion has succeeded; if AddObject raises, the unique_ptr
    // still frees the copy.
    m_Entries->AddObject(key, copy.get());
    copy.release();
    ++m_AddedCount;
    m_PeakCount = std::max(m_PeakCount, m_Entries->Count());
}

bool TAppObjCache::Fetch(TAppObj* a_AppObj)
{
    const int index = IndexOfAppObj(a_AppObj);
    if (index < 0)
    {
        ++m_Misses;
        return false;
    }
    a_AppObj->Assign(static_cast<TAppObj*>(m_Entries->Objects(index)));
    ++m_Hits;
    return true;
}

void TAppObjCache::Remove(const TAppObj* a_AppObj)
{
    const int index = IndexOfAppObj(a_AppObj);
    if (index >= 0)
    {
        Delete(index);
    }
}

void TAppObjCache::RemoveClass(const TAppObjClass* a_Class)
{
    // Runs backwards because Delete moves the later entries down one index.
    for (int i = m_Entries->Count() - 1; i >= 0; --i)
    {
        if (static_cast<TAppObj*>(m_Entries->Objects(i))->GetClass()->InheritsFrom(a_Class))
        {
            Delete(i);
        }
    }
}

void TAppObjCache::Clear()
{
    FreeObjectsInStrings(m_Entries.get());
    m_Entries->Clear();
}
