/*
 * Puts two lists behind one drop-down: a cached memory list with copies of the artefact objects,
 * then a base list that reads through the connection. SetAppObjDesc has to come first, since it
 * makes the sort order and the condition array that the lists are built with; DoActivatePopup then
 * builds and joins the lists, and FreeLists takes them apart. Positioning the joined list calls
 * back into this class, where m_SearchArtefacts decides which half is searched. While no list is
 * open, a key is resolved by loading a single object through the connection.
 */
#include "AppObjCombo2.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjCachedMemList.h"
#include "AppObjConcatList.h"
#include "AppObjMemList.h"
#include "AppObjQueryList.h"
#include "AppObjSimpleQueryList.h"
#include "AppSortOrder.h"
#include "DbClasses.h"
#include "PropRefList.h"
#include "SQLBuilder.h"

TCustomAppObjCombo2::TCustomAppObjCombo2(vcl::TComponent* a_Owner) : TCustomAppObjListCombo2(a_Owner)
{
}

TCustomAppObjCombo2::~TCustomAppObjCombo2() noexcept(false)
{
    // Both calls belong here, where this class's overrides and members still exist; from the base
    // destructor virtual calls would no longer reach them.
    DeactivateCombo();
    FreeLists();
}

void TCustomAppObjCombo2::SetAppObjDesc(const TAppObjDesc* a_AppObjDesc)
{
    const std::string method = ClassName() + ".SetAppObjDesc: ";
    // Setting the same description again is allowed even while activated; only a change is
    // refused.
    VCL_ASSERT(a_AppObjDesc == m_AppObjDesc || !Activated(), method + "Combo is allready activated.");
    m_AppObjDesc = a_AppObjDesc;
    if (a_AppObjDesc != nullptr)
    {
        // An existing condition array is kept and merely checked, so another description is
        // refused until DoDeactivated has dropped the array.
        if (m_ConditionArray != nullptr)
        {
            VCL_ASSERT(m_ConditionArray->GetAppObjDesc() == a_AppObjDesc,
                       method + "AppObjDesc differs from conditionarray AppObjDesc.");
        }
        else
        {
            m_ConditionArray = std::make_unique<TConditionArray>(10, true, a_AppObjDesc);
        }
        if (m_SortOrder == nullptr)
        {
            m_SortOrder = a_AppObjDesc->GetDefaultSortOrder()->CreateCopy("ComboSort");
        }
        else
        {
            VCL_ASSERT(m_SortOrder->GetObjDesc() == a_AppObjDesc,
                       method + "AppObjDesc differs from sortorders AppObjDesc.");
        }
    }
    if (m_SortOrder != nullptr)
    {
        // The first display property of the sort order becomes the combo's display property. This
        // also runs for a null description when a sort order is still there.
        SetDisplayPropRef(m_SortOrder->GetDisplayPropRefs().GetPropRef(0));
    }
    ItemToText();
}

TAppSortOrder* TCustomAppObjCombo2::GetSortOrder() const
{
    VCL_ASSERT(m_SortOrder != nullptr,
               ClassName() + ".GetSortOrder: " + "AppObjDesc property must be set first.");
    return m_SortOrder.get();
}

void TCustomAppObjCombo2::AddArtefact(std::unique_ptr<TAppObj> a_AppObj, const vcl::Variant& a_Id)
{
    // The record takes over the object. The lists get copies when they are built, so an artefact
    // added while they exist shows up only after the next build.
    m_ArtefactRecords.push_back(TArtefactRecord{std::move(a_AppObj), a_Id});
}

// Compares the current value with the artefacts by IsEqual and hands back the identifier of the
// first match. a_Id stays untouched when the result is false.
bool TCustomAppObjCombo2::IsArtefactSelected(vcl::Variant& a_Id)
{
    const TAppObj* value = GetCurrentAppObj();
    if (value == nullptr)
    {
        return false;
    }
    for (const TArtefactRecord& record : m_ArtefactRecords)
    {
        if (record.AppObj->IsEqual(value))
        {
            a_Id = record.Id;
            return true;
        }
    }
    return false;
}

bool TCustomAppObjCombo2::HasNullArtefact() const
{
    for (const TArtefactRecord& record : m_ArtefactRecords)
    {
        if (record.Id.IsNull())
        {
            return true;
        }
    }
    return false;
}

void TCustomAppObjCombo2::SelectArtefact(const vcl::Variant& a_Id)
{
    for (const TArtefactRecord& record : m_ArtefactRecords)
    {
        // Null matches only null, and two identifiers that are not null are compared by value;
        // null against 5 is skipped without reaching the comparison.
        if (!(record.Id.IsNull() ? a_Id.IsNull() : !a_Id.IsNull() && record.Id == a_Id))
        {
            continue;
        }
        if (AppObjList() != nullptr)
        {
            // Sends the joined list's search callback to the artefact half for this one call. The
            // flag is lowered on both ways out, because left raised it would send later searches
            // for stored objects there too.
            m_SearchArtefacts = true;
            try
            {
                AppObjList()->GotoAppObj(record.AppObj.get(), true);
            }
            catch (...)
            {
                m_SearchArtefacts = false;
                throw;
            }
            m_SearchArtefacts = false;
        }
        // The value is set with or without a list, so an artefact can be selected before the popup
        // is built.
        ValueItem().SetAppObj(record.AppObj.get());
        ValueItem().Row = -1;
    }
}

std::unique_ptr<TAppObj> TCustomAppObjCombo2::CreateAppObj()
{
    return m_AppObjDesc != nullptr ? m_AppObjDesc->CreateAppObj() : nullptr;
}

// ListType is read once per build, so a new value takes effect with the next list. The list gets a
// raw pointer to m_SortOrder, which has to outlive it.
std::unique_ptr<TAppObjList> TCustomAppObjCombo2::CreateBaseList() const
{
    switch (ListType)
    {
    case CLT_MEMORY:
        return std::make_unique<TAppObjMemList>(m_SortOrder.get(), DatabaseConnection);
    case CLT_QUERY:
        return std::make_unique<TAppObjQueryList>(m_SortOrder.get(), DatabaseConnection);
    case CLT_SIMPLEQUERY:
        return std::make_unique<TAppObjSimpleQueryList>(m_SortOrder.get(), DatabaseConnection);
    case CLT_CACHEDMEMORY:
        return std::make_unique<TAppObjCachedMemList>(m_SortOrder.get(), DatabaseConnection);
    default:
        VCL_ASSERT(false, ClassName() + ".DoActivatePopup: " + " Unhandled case-part");
    }
}

// Callback of the joined list: a_Part names the half that is searched, and the result says whether
// that half found the object.
bool TCustomAppObjCombo2::GotoInSubList(const TAppObj* a_AppObj, bool a_InCache, uint8_t& a_Part)
{
    a_Part = m_SearchArtefacts ? CP_FIRST : CP_SECOND;
    TAppObjList* part =
        m_SearchArtefacts ? static_cast<TAppObjList*>(m_ArtefactList.get()) : m_BaseList.get();
    return part->GotoAppObj(a_AppObj, a_InCache);
}

bool TCustomAppObjCombo2::GotoKeyInSubList(const vcl::Variant& a_Pk, uint8_t& a_Part)
{
    a_Part = m_SearchArtefacts ? CP_FIRST : CP_SECOND;
    TAppObjList* part =
        m_SearchArtefacts ? static_cast<TAppObjList*>(m_ArtefactList.get()) : m_BaseList.get();
    return part->GotoAppObjByPk(a_Pk);
}

void TCustomAppObjCombo2::DoActivatePopup()
{
    const std::string method = ClassName() + ".DoActivatePopup: ";
    VCL_ASSERT(m_AppObjDesc != nullptr, method + "AppObjDesc not assigned.");
    VCL_ASSERT(DatabaseConnection != nullptr, method + "AppDatabaseConnection not assigned.");
    // The lists are built once and stay until FreeLists; a changed ListType or Distinct is picked
    // up only after that.
    if (m_ConcatList == nullptr)
    {
        m_BaseList = CreateBaseList();
        // No connection is passed, as the rows come from the artefact records below.
        m_ArtefactList = std::make_unique<TAppObjCachedMemList>(m_SortOrder.get());
        // Refers to both halves by raw pointer, so they are made before it and released after it.
        m_ConcatList =
            std::make_unique<TAppObjConcatList>(m_SortOrder.get(), m_ArtefactList.get(), m_BaseList.get());
        m_ConcatList->OnGotoAppObj =
            [this](vcl::TObject*, const TAppObj* a_AppObj, bool a_InCache, uint8_t& a_Part)
        { return GotoInSubList(a_AppObj, a_InCache, a_Part); };
        m_ConcatList->OnGotoAppObjByPk = [this](vcl::TObject*, const vcl::Variant& a_Pk, uint8_t& a_Part)
        { return GotoKeyInSubList(a_Pk, a_Part); };
        m_ConcatList->SetConditionArray(m_ConditionArray.get());
        m_ConcatList->SetDistinct(Distinct);
        // Rows are inserted into the open list by Assign, so the combo keeps its own objects and
        // can fill a new list next time.
        m_ArtefactList->Open();
        for (const TArtefactRecord& record : m_ArtefactRecords)
        {
            m_ArtefactList->Insert();
            m_ArtefactList->GetCurrentAppObj()->Assign(record.AppObj.get());
            m_ArtefactList->Post();
        }
        // Handed over last, with the artefact rows in place, so the inherited activation works on
        // the complete joined list.
        SetAppObjList(m_ConcatList.get());
    }
    TCustomAppObjListCombo2::DoActivatePopup();
}

// Detaches before it destroys: the grid and the combo let go of the joined list, which is then
// released before the halves it points to. A second call finds no list and merely sets nulls
// again.
void TCustomAppObjCombo2::FreeLists()
{
    if (m_ConcatList != nullptr)
    {
        PopupGrid().SetAppObjList(nullptr);
        if (m_ConcatList->GetActive())
        {
            m_ConcatList->Close();
        }
    }
    SetAppObjList(nullptr);
    m_ConcatList.reset();
    m_BaseList.reset();
    m_ArtefactList.reset();
}

void TCustomAppObjCombo2::DoDeactivatePopup()
{
    FreeLists();
}

void TCustomAppObjCombo2::DoDeactivated()
{
    // m_AppObjDesc stays, but the conditions and the order are gone until SetAppObjDesc makes them
    // anew.
    m_ConditionArray.reset();
    m_SortOrder.reset();
    TCustomAppObjListCombo2::DoDeactivated();
}

bool TCustomAppObjCombo2::DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item)
{
    const bool found = TCustomAppObjListCombo2::DoIncSearch(a_Text, a_Item);
    // Empty text stands for the null artefact when there is one; the item then takes the list's
    // current object and the grid's row. The inherited result is still what is returned, whatever
    // happens here.
    if (a_Text.empty() && HasNullArtefact())
    {
        SelectArtefact(vcl::Variant::Null());
        auto& item = static_cast<TAppObjComboItem&>(a_Item);
        item.SetAppObj(AppObjList()->GetCurrentAppObj());
        item.Row = PopupGrid().Row();
    }
    return found;
}

void TCustomAppObjCombo2::SetKeyValue(const vcl::Variant& a_Key)
{
    if (AppObjList() != nullptr && AppObjList()->GetActive())
    {
        TCustomAppObjListCombo2::SetKeyValue(a_Key);
        return;
    }
    if (DatabaseConnection == nullptr || m_AppObjDesc == nullptr)
    {
        return;
    }
    std::unique_ptr<TAppObj> scratch = m_AppObjDesc->CreateAppObj();
    TAppPropRefList propRefs(true);
    propRefs.AddSortOrderPropRefs(GetSortOrder());
    bool loaded = false;
    // An empty or null key skips the load and ends in ClearItem, just like a key that is not
    // found.
    if (!a_Key.IsEmpty() && !a_Key.IsNull())
    {
        scratch->GetPKProp()->SetAsVariant(a_Key);
        loaded = DatabaseConnection->LoadAppObj(scratch.get(), &propRefs);
    }
    if (loaded)
    {
        SetItemAppObj(scratch.get());
    }
    else
    {
        ClearItem();
    }
}

void TCustomAppObjCombo2::ClearItem()
{
    // With a null artefact registered, clearing selects that object, so the value is not empty
    // afterwards.
    if (HasNullArtefact())
    {
        SelectArtefact(vcl::Variant::Null());
        return;
    }
    TCustomAppObjListCombo2::ClearItem();
}

void TCustomAppObjCombo2::DoItemChange()
{
    vcl::Variant id;
    // While the popup is down the event waits, unless FireOnChangeWhenDown is set.
    // IsArtefactSelected stands last, so the artefacts are compared only when there is a handler
    // to call.
    if ((FireOnChangeWhenDown() || !DroppedDown()) && !Destroying() && OnSelectArtefactAppObj &&
        IsArtefactSelected(id))
    {
        OnSelectArtefactAppObj(this, id);
    }
    TCustomAppObjListCombo2::DoItemChange();
}
