#pragma once
// TCustomAppObjCombo2: the list combo that builds its own list: the objects of a
// description read through a connection in the sort order "ComboSort" under a
// condition array, after the artefact objects, which are no stored objects and are
// reported by an identifier. Activation makes and opens the lists, deactivation frees
// them with the sort order and the condition array. The combo owns its artefact
// records, its lists, its sort order and its condition array; not the connection.

#include "AppObjListCombo2.h"
#include "Owned.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TAppDatabaseConnection;
class TAppObjCachedMemList;
class TAppSortOrder;
class TConditionArray;

constexpr uint8_t CLT_MEMORY = 0;
constexpr uint8_t CLT_QUERY = 1;
constexpr uint8_t CLT_SIMPLEQUERY = 2;
constexpr uint8_t CLT_CACHEDMEMORY = 3;

using TSelectArtefactAppObjEvent =
    std::function<void(vcl::TObject* a_Sender, const vcl::Variant& a_ArtefactId)>;

class TCustomAppObjCombo2 : public TCustomAppObjListCombo2
{
public:
    explicit TCustomAppObjCombo2(vcl::TComponent* a_Owner);
    ~TCustomAppObjCombo2() noexcept(false) override;

    const TAppObjDesc* AppObjDesc() const { return m_AppObjDesc; }
    // Only while not activated; makes the condition array and the "ComboSort" order.
    void SetAppObjDesc(const TAppObjDesc* a_AppObjDesc);
    // "<class>.GetSortOrder: AppObjDesc property must be set first." without one.
    TAppSortOrder* GetSortOrder() const;
    TConditionArray* ConditionArray() const { return m_ConditionArray.get(); }
    TAppDatabaseConnection* DatabaseConnection = nullptr;
    uint8_t ListType = CLT_MEMORY;
    bool Distinct = false;
    TSelectArtefactAppObjEvent OnSelectArtefactAppObj;

    // An object of the description shown before the stored ones; added before activation.
    void AddArtefact(std::unique_ptr<TAppObj> a_AppObj, const vcl::Variant& a_Id);
    // The identifier of the artefact the value is, when it is one.
    bool IsArtefactSelected(vcl::Variant& a_Id);
    bool HasNullArtefact() const;
    void SelectArtefact(const vcl::Variant& a_Id);

    std::unique_ptr<TAppObj> CreateAppObj() override;
    // Without an open list the object is read through the connection.
    void SetKeyValue(const vcl::Variant& a_Key) override;
    void ClearItem() override;
    void DoItemChange() override;

protected:
    void DoActivatePopup() override;
    void DoDeactivatePopup() override;
    void DoDeactivated() override;
    bool DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item) override;

private:
    struct TArtefactRecord
    {
        std::unique_ptr<TAppObj> AppObj;
        vcl::Variant Id;
    };
    std::unique_ptr<TAppObjList> CreateBaseList() const;
    bool GotoInSubList(const TAppObj* a_AppObj, bool a_InCache, uint8_t& a_Part);
    bool GotoKeyInSubList(const vcl::Variant& a_Pk, uint8_t& a_Part);
    void FreeLists();

    const TAppObjDesc* m_AppObjDesc = nullptr;
    std::vector<TArtefactRecord> m_ArtefactRecords;
    TOwned<TAppObjCachedMemList> m_ArtefactList;
    TOwned<TAppObjList> m_BaseList;
    TOwned<TAppObjConcatList> m_ConcatList;
    bool m_SearchArtefacts = false;
    std::unique_ptr<TConditionArray> m_ConditionArray;
    std::unique_ptr<TAppSortOrder> m_SortOrder;
};

class TAppObjCombo2 : public TCustomAppObjCombo2
{
public:
    using TCustomAppObjCombo2::TCustomAppObjCombo2;

    // The popup grid's settings key and name.
    const std::string& RootKey() { return PopupGrid().RootKey; }
    void SetRootKey(const std::string& a_Value) { PopupGrid().RootKey = a_Value; }
    std::string RootName() { return PopupGrid().RootName(); }
    void SetRootName(const std::string& a_Value) { PopupGrid().SetRootName(a_Value); }
};
