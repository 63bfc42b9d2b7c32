/*
 * Stores TPropRef values in the raw block of the dynamic array and, in the info list, one owned
 * info object per entry in a parallel list. AddList, AddProps, Assign and Add all lead to the
 * virtual Insert, which refuses duplicates and, in the info list, creates the matching info
 * object. Reference and info object share an index, so an insertion or removal has to be made in
 * both at the same place.
 */
#include "PropRefList.h"

#include "AppObj.h"
#include "AppSortOrder.h"

#include <cstring>
#include <typeinfo>

TAppPropRefList::TAppPropRefList(bool a_RefuseDuplicates)
    : TDynamicArray(4, sizeof(TPropRef)), m_RefuseDuplicates(a_RefuseDuplicates)
{
}

void TAppPropRefList::GetPropRef(int a_Index, TPropRef& a_PropRef) const
{
    // A byte copy is enough because PropRef.h asserts that TPropRef is trivially copyable;
    // BaseObjType is copied as a pointer, so both copies name the same class.
    std::memcpy(&a_PropRef, GetPtr(a_Index), sizeof(TPropRef));
}

TPropRef TAppPropRefList::GetPropRef(int a_Index) const
{
    TPropRef propRef;
    GetPropRef(a_Index, propRef);
    return propRef;
}

void TAppPropRefList::SetPropRef(int a_Index, const TPropRef& a_PropRef)
{
    // The duplicate check sits in Insert, not here, so a caller that overwrites an entry directly
    // has to check for itself.
    std::memcpy(GetPtr(a_Index), &a_PropRef, sizeof(TPropRef));
}

int TAppPropRefList::Find(const TPropRef& a_PropRef) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        // Equality means the same numbers with bases that fit each other, not the same bytes, so
        // the entry found may have another base than a_PropRef.
        if (PropRefIsEqual(GetPropRef(i), a_PropRef))
        {
            return i;
        }
    }
    return -1;
}

int TAppPropRefList::IndexOf(const TPropRef& a_PropRef) const
{
    const int index = Find(a_PropRef);
    if (index == -1)
    {
        throw EHarlowe(ClassName(), ".IndexOf: ", "PropRef not found",
                       "De index van het attribuut werd niet gevonden");
    }
    return index;
}

void TAppPropRefList::AddList(const TAppPropRefList* a_List)
{
    VCL_ASSERT(a_List != nullptr, " Parameter cannot be nil");
    for (int i = 0; i < a_List->GetCount(); ++i)
    {
        // The result of Add is ignored: adding A, B to a refusing list that holds A leaves A, B
        // and raises nothing.
        Add(a_List->GetPropRef(i));
    }
}

void TAppPropRefList::AddProps(std::initializer_list<const TAppProp*> a_Props)
{
    for (const TAppProp* prop : a_Props)
    {
        if (prop != nullptr)
        {
            TPropRef propRef;
            prop->GetPropRef(propRef);
            Add(propRef);
        }
    }
}

void TAppPropRefList::AddSortOrderPropRefs(const TAppSortOrder* a_SortOrder)
{
    // In a refusing list a property that is both sorted on and displayed stays once, at its sort
    // position.
    AddList(&a_SortOrder->GetSortPropRefs());
    AddList(&a_SortOrder->GetDisplayPropRefs());
    AddList(&a_SortOrder->GetSelectPropRefs());
}

void TAppPropRefList::Clear()
{
    // The qualified name picks the base version; a plain Clear() would call this method again.
    TDynamicArray::Clear();
}

void TAppPropRefList::Assign(const TAppPropRefList* a_List)
{
    // Clear and Add are virtual, so for an info list these two lines also renew the info objects.
    Clear();
    AddList(a_List);
}

bool TAppPropRefList::Add(const TPropRef& a_PropRef)
{
    return Insert(GetCount(), a_PropRef);
}

bool TAppPropRefList::Insert(int a_Index, const TPropRef& a_PropRef)
{
    // Checked before the block changes, so a refusal leaves the list as it was.
    if (m_RefuseDuplicates && Contains(a_PropRef))
    {
        return false;
    }
    TDynamicArray::Insert(a_Index);
    SetPropRef(a_Index, a_PropRef);
    return true;
}

bool TAppPropRefList::Remove(const TPropRef& a_PropRef)
{
    const int index = Find(a_PropRef);
    if (index == -1)
    {
        return false;
    }
    Del(index);
    return true;
}

bool TAppPropRefList::IsEqual(const TAppPropRefList& a_List) const
{
    if (GetCount() != a_List.GetCount())
    {
        return false;
    }
    for (int i = 0; i < GetCount(); ++i)
    {
        // Order counts: A, B is not equal to B, A. The duplicate setting is not compared.
        if (!PropRefIsEqual(GetPropRef(i), a_List.GetPropRef(i)))
        {
            return false;
        }
    }
    return true;
}

bool TAppInfoPropRef::IsEqual(const TAppInfoPropRef&) const
{
    // There is no data at this level, so two infos cannot differ; a descendant with data overrides
    // this together with Assign.
    return true;
}

void TAppInfoPropRef::Assign(const TAppInfoPropRef&)
{
}

TAppInfoPropRefList::TAppInfoPropRefList(bool a_RefuseDuplicates, TInfoFactory a_CreateInfo)
    : TAppPropRefList(a_RefuseDuplicates), m_CreateInfo(std::move(a_CreateInfo))
{
}

void TAppInfoPropRefList::Clear()
{
    TAppPropRefList::Clear();
    m_Infos.Clear();
}

void TAppInfoPropRefList::Assign(const TAppPropRefList* a_List)
{
    TAppPropRefList::Assign(a_List);
    const auto* infoList = dynamic_cast<const TAppInfoPropRefList*>(a_List);
    if (infoList == nullptr)
    {
        // A plain list has no infos to copy; the fresh ones made by Insert stay.
        return;
    }
    VCL_ASSERT(infoList->GetCount() == infoList->GetInfoCount(),
               ClassName() + ".Assign:  Internal inconsistency");
    for (int i = 0; i < infoList->GetCount() && i < GetInfoCount(); ++i)
    {
        GetInfo(i)->Assign(*infoList->GetInfo(i));
    }
}

bool TAppInfoPropRefList::Insert(int a_Index, const TPropRef& a_PropRef)
{
    if (!TAppPropRefList::Insert(a_Index, a_PropRef))
    {
        // Leaving here keeps the lists in step: an info object for a refused reference would shift
        // the later ones.
        return false;
    }
    // m_Infos is declared as owning, so it takes over the released pointer.
    m_Infos.Insert(a_Index, m_CreateInfo().release());
    return true;
}

bool TAppInfoPropRefList::Remove(const TPropRef& a_PropRef)
{
    // The index is looked up once, before either list shrinks, and then used for both deletions.
    const int index = Find(a_PropRef);
    if (index == -1)
    {
        return false;
    }
    m_Infos.Delete(index);
    Del(index);
    return true;
}

bool TAppInfoPropRefList::IsEqual(const TAppPropRefList& a_List) const
{
    // The exact class is compared, so a plain list with the same references is not equal; the
    // static_cast below relies on this test.
    if (typeid(a_List) != typeid(*this) || !TAppPropRefList::IsEqual(a_List))
    {
        return false;
    }
    const auto& infoList = static_cast<const TAppInfoPropRefList&>(a_List);
    for (int i = 0; i < GetCount(); ++i)
    {
        if (!GetInfo(i)->IsEqual(*infoList.GetInfo(i)))
        {
            return false;
        }
    }
    return true;
}
