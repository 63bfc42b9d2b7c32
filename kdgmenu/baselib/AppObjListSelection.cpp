/*
 * Remembers marked objects by the value of their primary key instead of by pointer. Lookups
 * compare the key of the object passed in with the items one by one, and SetSelected relies on
 * that lookup to avoid adding a second item for the same key. FindFirstSelected and
 * FindNextSelected walk the marked items in list order, share m_IterIndex as their position, and
 * read each object through AppObjList, which must be assigned and open by then.
 */
#include "AppObjListSelection.h"

#include "AppObj.h"
#include "AppObjList.h"
#include "AppSortOrder.h"
#include "DbClasses.h"
#include "PropInteger.h"
#include "PropRefList.h"
#include "PropString.h"

// Fills just one of IntKey and StrKey, depending on the key's type; the other keeps its default.
TAppObjListSelectionItem::TAppObjListSelectionItem(const TAppObj* a_AppObj)
{
    if (CheckKey(a_AppObj, ".Create: "))
    {
        IntKey = static_cast<const TIntegerProp*>(a_AppObj->GetPKProp())->GetValue();
    }
    else
    {
        StrKey = a_AppObj->GetPKProp()->GetAsString();
    }
}

bool TAppObjListSelectionItem::CheckKey(const TAppObj* a_AppObj, const char* a_Method) const
{
    const TAppProp* key = a_AppObj->GetPKProp();
    VCL_ASSERT(key->IsInitialized() && !key->IsNull(),
               ClassName() + a_Method + "PKProp not initialized or NULL.");
    // The result tells the constructor and IsAppObj whether the static_cast to TIntegerProp is
    // valid; a false result that passed the assertion below means a text key.
    const bool integer = dynamic_cast<const TIntegerProp*>(key) != nullptr;
    VCL_ASSERT(integer || dynamic_cast<const TStringProp*>(key) != nullptr,
               ClassName() + a_Method + key->ClassName() + " as primary key not supported yet.");
    return integer;
}

bool TAppObjListSelectionItem::IsAppObj(const TAppObj* a_AppObj) const
{
    // The kind of key is taken from a_AppObj, not from the item, so both must come from objects
    // with the same kind of key.
    if (CheckKey(a_AppObj, ".IsAppObj: "))
    {
        return static_cast<const TIntegerProp*>(a_AppObj->GetPKProp())->GetValue() == IntKey;
    }
    return a_AppObj->GetPKProp()->GetAsString() == StrKey;
}

void TAppObjListSelectionItem::LoadAppObjFromList(TAppObj* a_AppObj, TAppObjList* a_AppObjList) const
{
    const std::string method = ClassName() + ".LoadAppObjFromList: ";
    VCL_ASSERT(a_AppObjList != nullptr, method + "aAppObjList not assigned.");
    VCL_ASSERT(a_AppObjList->GetActive(), method + "aAppObjList not open.");
    TAppProp* key = a_AppObj->GetPKProp();
    const bool integer = dynamic_cast<const TIntegerProp*>(key) != nullptr;
    VCL_ASSERT(integer || dynamic_cast<const TStringProp*>(key) != nullptr,
               method + key->ClassName() + " as primary key not supported yet.");
    // The key must be in a_AppObj before LoadAppObj runs, since the call is given no other key to
    // read by.
    key->SetAsVariant(integer ? vcl::Variant(IntKey) : vcl::Variant(StrKey));
    const TAppSortOrder* sortOrder = a_AppObjList->GetSortOrder();
    TAppPropRefList propRefs(true);
    propRefs.AddList(&sortOrder->GetSelectPropRefs());
    propRefs.AddList(&sortOrder->GetDisplayPropRefs());
    propRefs.AddList(&sortOrder->GetSortPropRefs());
    VCL_ASSERT(a_AppObjList->GetConnection()->LoadAppObj(a_AppObj, &propRefs), method + "Item not found.");
}

int TAppObjListSelection::IndexOf(const TAppObj* a_AppObj) const
{
    for (int i = 0; i < m_Items.GetCount(); ++i)
    {
        if (Item(i)->IsAppObj(a_AppObj))
        {
            return i;
        }
    }
    return -1;
}

TAppObjListSelectionItem* TAppObjListSelection::FindItem(const TAppObj* a_AppObj) const
{
    const int index = IndexOf(a_AppObj);
    return index < 0 ? nullptr : Item(index);
}

bool TAppObjListSelection::IsSelected(const TAppObj* a_AppObj) const
{
    const TAppObjListSelectionItem* item = FindItem(a_AppObj);
    return item != nullptr && item->Selected;
}

int TAppObjListSelection::GetSelectedCount() const
{
    int count = 0;
    for (int i = 0; i < m_Items.GetCount(); ++i)
    {
        count += Item(i)->Selected ? 1 : 0;
    }
    return count;
}

void TAppObjListSelection::SetSelected(const TAppObj* a_AppObj, bool a_Selected)
{
    TAppObjListSelectionItem* item = FindItem(a_AppObj);
    // Unmarking an object that has no item changes nothing.
    if (item == nullptr)
    {
        if (a_Selected)
        {
            auto created = std::make_unique<TAppObjListSelectionItem>(a_AppObj);
            created->Selected = true;
            m_Items.Add(created.release());
        }
        return;
    }
    item->Selected = a_Selected;
    // An item with KeepWhenDeselected stays with Selected false: FindItem still returns it, while
    // IsSelected and GetSelectedCount pass over it. Any other item is freed by the removal, so
    // pointers to it from FindItem end here.
    if (!a_Selected && !item->KeepWhenDeselected)
    {
        m_Items.Remove(item);
    }
}

bool TAppObjListSelection::FindSelectedFrom(int a_Start, TAppObj* a_AppObj)
{
    for (int i = a_Start; i < m_Items.GetCount(); ++i)
    {
        if (Item(i)->Selected)
        {
            Item(i)->LoadAppObjFromList(a_AppObj, AppObjList);
            // Moves only on a hit. With items 0 and 2 marked out of three, the first search stops
            // at 0, the next starts at 1 and stops at 2, and the one after starts at 3 and answers
            // false, leaving the position at 2.
            m_IterIndex = i;
            return true;
        }
    }
    return false;
}

bool TAppObjListSelection::FindFirstSelected(TAppObj* a_AppObj)
{
    return FindSelectedFrom(0, a_AppObj);
}

bool TAppObjListSelection::FindNextSelected(TAppObj* a_AppObj)
{
    return FindSelectedFrom(m_IterIndex + 1, a_AppObj);
}
