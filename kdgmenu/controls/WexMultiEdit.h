#pragma once
// TWexMultiEdit: one application object shown as a row of edits, one per column,
// separated by splitters, in place of an application-object list combo's single edit
// text. The list combo makes it its child and hands it the popup grid; the columns are
// the grid's shown columns when the grid has any, else the combo's sort order. The
// multi-edit owns its edits and splitters; not the grid and not the object.

#include "AppObjGrid2.h"
#include "UList.h"
#include "WexEdit2.h"

#include "vcl/Panel.h"
#include "vcl/Splitter.h"

class TAppPropRefList;

class TWexMultiEdit : public vcl::TPanel
{
public:
    // Client-aligned, no bevels, the window colour.
    explicit TWexMultiEdit(vcl::TComponent* a_Owner);
    ~TWexMultiEdit() noexcept(false) override;

    // The list combo's popup grid (not owned).
    TAppObjGrid2* Grid() const { return m_Grid; }
    void SetGrid(TAppObjGrid2* a_Grid) { m_Grid = a_Grid; }
    TAppObj* AppObj() const { return m_AppObj; }
    // Stores the object (not owned; none empties the row) and refreshes the edits.
    void ShowAppObj(TAppObj* a_AppObj);
    // Without an object no edits; with one, edits rebuilt and filled.
    void RefreshEdits();
    bool EditsEnabled() const { return m_EditsEnabled; }
    void SetEditsEnabled(bool a_Value);
    // The grid has columns to follow.
    bool UsesGrid() const;

    int EditCount() const { return m_Edits.GetCount(); }
    TWexEdit2& Edit(int a_Index) const { return *static_cast<TWexEdit2*>(m_Edits.Get(a_Index)); }
    int SplitterCount() const { return m_Splitters.GetCount(); }
    vcl::TSplitter& Splitter(int a_Index) const
    {
        return *static_cast<vcl::TSplitter*>(m_Splitters.Get(a_Index));
    }

    // A splitter (before every edit but the first), then an edit, at the right end.
    void AddEdit();
    // The last edit and the splitter before it.
    void RemoveLastEdit();
    void RemoveAllEdits();

private:
    // As many edits as columns, their widths from the grid's stored layout or shared
    // out evenly; the last one takes the rest.
    void RebuildEdits();
    // Each edit shows its column's value as text and hint.
    void CopyData();
    // The combo's sort order, when the parent is an application-object combo or list
    // combo that has one; null otherwise.
    const TAppSortOrder* ParentSortOrder() const;
    // The columns' paths when the grid is not used.
    const TAppPropRefList* SortOrderPropRefs() const;
    // The grid's settings key exists in the current user's registry.
    bool GridLayoutStored() const;
    // Dragging a splitter gives the grid's columns the edits' widths.
    void SplitterMoved(vcl::TObject* a_Sender);

    TObjectList m_Edits{TOwnership::Owned};
    TObjectList m_Splitters{TOwnership::Owned};
    TAppObjGrid2* m_Grid = nullptr;
    bool m_EditsEnabled = true;
    TAppObj* m_AppObj = nullptr;
};
