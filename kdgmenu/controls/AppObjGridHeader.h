#pragma once
// The columns and header of the application-object grid: each column shows one
// property path (PropRef) of the list's objects; the header builds its columns from a
// sort order and writes the columns and the user's sorting back into one.

#include "WexGridHeader.h"

#include "PropRef.h"

class TAppObjDesc;
class TAppObjGrid2;
class TAppObjGridHeader;
class TAppSortOrder;

class TAppObjGridColumn : public TWexGridColumn
{
public:
    TAppObjGridColumn(TAppObjGridHeader* a_Header, const TPropRef& a_PropRef);

    // The header as a TAppObjGridHeader ("GetHeader: Header must be a TAppObjGridHeader.").
    TAppObjGridHeader* GetHeader() const;
    // The cell and header go to OnDrawCell and OnDrawHeader first.
    bool OwnerDraw() const { return m_OwnerDraw; }
    void SetOwnerDraw(bool a_Value);
    const TPropRef& AppPropRef() const { return m_AppPropRef; }
    // A different path is stored and AppPropRefChanged runs.
    void SetAppPropRef(const TPropRef& a_Value);

    // The base column's values plus "OwnerDraw" and a readable "AppPropRef".
    void IsSettingsComplete(vcl::TRegistry& a_Registry, bool& a_Complete) override;
    void ReadSettings(vcl::TRegistry& a_Registry) override;
    void WriteSettings(vcl::TRegistry& a_Registry) override;
    virtual void AppPropRefChanged() {}

private:
    bool m_OwnerDraw = false;
    TPropRef m_AppPropRef;
};

class TAppObjGridHeader : public TWexGridHeader
{
public:
    explicit TAppObjGridHeader(TAppObjGrid2* a_Grid);

    // The owner as a TAppObjGrid2 ("GetGrid: Owner must be a TAppObjGrid2.").
    TAppObjGrid2* GetAppObjGrid() const;
    const TAppObjDesc* ObjDesc() const { return m_ObjDesc; }
    TAppObjGridColumn* AppColumn(int a_Index) const
    {
        return static_cast<TAppObjGridColumn*>(Columns(a_Index));
    }
    // The column of the path; null when there is none.
    TAppObjGridColumn* FindColumnByRef(const TPropRef& a_PropRef) const;
    // As FindColumnByRef; none asserts "GetColumnByRef: Column not found.".
    TAppObjGridColumn* GetColumnByRef(const TPropRef& a_PropRef) const;
    // A column for the path at the end of the list, titled from the model; a property
    // marked PF_KEY_MARK gets none.
    void AddColumn(const TPropRef& a_PropRef, bool a_Visible);
    // The columns of the order's display list, hidden ones for its order-by paths, and
    // the sort list from its order-by list.
    void ConvertFromSortOrder(const TAppSortOrder* a_Order);
    // The shown columns, the extra paths and the sort list into a_Order, ended by the
    // primary key; the order builds no index.
    void ConvertToSortOrder(TAppSortOrder* a_Order) const;

    virtual std::unique_ptr<TAppObjGridColumn> CreateColumn(const TPropRef& a_PropRef);

protected:
    // Applies the user's sorting to the list.
    void DoSortOrderChanged() override;

private:
    const TAppObjDesc* m_ObjDesc = nullptr;
};
