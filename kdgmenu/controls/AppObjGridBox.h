#pragma once
// TAppObjGridBox: the light grid box as a read-only list of application objects. It
// opens its own object list on a connection with its sort order and condition array,
// shows one row per object and one column per PropRef, sizes the columns in
// proportion to the properties' display widths until the user resizes one, and can
// tick rows with check boxes. It owns the list, the columns, the sort order, the
// condition array and the artifact object; not the description or the connection.
// TAppObjMatrixBox draws the rows; it owns only its selection.

#include "Owned.h"
#include "WexGridBox.h"
#include "WexListSelection.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TAppDatabaseConnection;
class TAppObj;
class TAppObjDesc;
class TAppObjList;
class TAppProp;
class TAppPropRefList;
class TAppSortOrder;
class TConditionArray;

// Which list TAppObjGridBox opens.
constexpr uint8_t LT_MEMORY = 0;
constexpr uint8_t LT_QUERY = 1;
constexpr uint8_t LT_SIMPLEQUERY = 2;

using TGetDisplayTextEvent = std::function<void(TAppProp* a_Prop, std::string& a_Text)>;

class TAppObjMatrixBox : public TWexCustomMatrixBox
{
public:
    static constexpr int CHECK_BOX_WIDTH = 15;

    explicit TAppObjMatrixBox(vcl::TComponent* a_Owner);

    TAppObjList* AppObjList() const { return m_AppObjList; }
    void SetAppObjList(TAppObjList* a_List) { m_AppObjList = a_List; }
    const TAppPropRefList* Columns() const { return m_Columns; }
    void SetColumns(const TAppPropRefList* a_Columns) { m_Columns = a_Columns; }
    TWexListSelection& Selection() { return m_Selection; }
    bool CheckBoxes() const { return m_CheckBoxes; }
    void SetCheckBoxes(bool a_Value) { m_CheckBoxes = a_Value; }
    // Replaces GetDisplayText when set.
    TGetDisplayTextEvent OnGetDisplayText;

    bool IsListOpen() const;
    // Inverts the row's tick; rows that are no item are ignored.
    void ToggleSelection(int a_Row);
    // Empty for an unassigned or NULL property, else its text.
    virtual void GetDisplayText(TAppProp* a_Prop, std::string& a_Text);

    // Grid lines, the check box of column 0, the current object's property text.
    void DrawCell(int a_Col, int a_Row, vcl::TOwnerDrawState a_State, const RECT& a_Rect) override;

protected:
    // Moves the list's cursor onto the row first: the row drawn last is the current object.
    void DrawItem(int a_Index, const RECT& a_Rect, vcl::TOwnerDrawState a_State) override;
    // With check boxes a click in a row's first 15 pixels toggles its tick.
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;

private:
    TAppObjList* m_AppObjList = nullptr;
    const TAppPropRefList* m_Columns = nullptr;
    TWexListSelection m_Selection;
    bool m_CheckBoxes = false;
};

class TAppObjGridBox : public TWexCustomGridBox
{
public:
    static constexpr int MAX_COLUMNS = TWexCustomMatrixBox::MAX_COLUMNS;

    explicit TAppObjGridBox(vcl::TComponent* a_Owner);
    ~TAppObjGridBox() noexcept(false) override;

    TAppObjMatrixBox& GetMatrixBox() const { return static_cast<TAppObjMatrixBox&>(MatrixBox()); }
    const TAppObjDesc* AppObjDesc() const { return m_AppObjDesc; }
    // Only while inactive. The first one makes the "Intern" sort order from the
    // description's default, cut to its first display field, which becomes the column
    // when there is none.
    void SetAppObjDesc(const TAppObjDesc* a_AppObjDesc);
    // Only while inactive; asserts that there is one.
    TAppDatabaseConnection* GetConnection() const;
    void SetConnection(TAppDatabaseConnection* a_Connection);
    // Asserts that there is one.
    TAppSortOrder* GetSortOrder() const;
    // Only while inactive: a copy; its first display field becomes the only column.
    void SetSortOrder(const TAppSortOrder* a_SortOrder);
    // Conditions added here apply from the next opening.
    TConditionArray* GetConditionArray() const { return m_ConditionArray.get(); }
    TAppPropRefList& Columns() const { return *m_Columns; }
    // The open list; null while inactive.
    TAppObjList* AppObjList() const { return m_AppObjList.get(); }

    bool Active() const;
    // True opens the list; false closes and frees it.
    void SetActive(bool a_Value);
    bool Distinct = false;
    uint8_t ListType = LT_MEMORY;
    // Added to a memory list after every opening; owned.
    void SetArtifactAppObj(std::unique_ptr<TAppObj> a_AppObj);
    TAppObj* ArtifactAppObj() const { return m_ArtifactAppObj.get(); }
    bool CheckBoxes() const { return GetMatrixBox().CheckBoxes(); }
    void SetCheckBoxes(bool a_Value) { GetMatrixBox().SetCheckBoxes(a_Value); }
    bool ColumnsResized() const { return m_ColumnsResized; }
    int ColumnWeight(int a_Col) const { return m_ColumnWidths[static_cast<size_t>(a_Col)]; }

    // The column of the property's PropRef from its root object; asserts one.
    int GetColByProp(const TAppProp* a_Prop) const;
    int GetColWidthByProp(const TAppProp* a_Prop) const;
    void SetItemIndex(int a_Row) { MatrixBox().SetItemIndex(a_Row); }
    // The header's sections and the rows anew, when active with columns and a window.
    void RefreshRows();
    // The weights from the columns' display widths.
    void InitColumnWidths();

    virtual void GetDisplayText(TAppProp* a_Prop, std::string& a_Text);
    void DrawSection(vcl::THeaderControl& a_Header, vcl::THeaderSection& a_Section, const RECT& a_Rect,
                     bool a_Pressed) override;
    // In proportion to the weights until the user resized a column.
    void AdjustColumnWidths() override;
    void SectionResize(vcl::THeaderControl& a_Header, vcl::THeaderSection& a_Section) override;
    // The columns follow the new width.
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;

protected:
    // For descendants with their own matrix box: they call Construct in their constructor.
    TAppObjGridBox(vcl::TComponent* a_Owner, TDeferParts);
    std::unique_ptr<TWexCustomMatrixBox> CreateMatrixBox() override;
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void TryOpenList();
    std::unique_ptr<TAppObjList> CreateList() const;
    void FreeList();
    void CheckInactive(const char* a_Method, const char* a_Text) const;

    const TAppObjDesc* m_AppObjDesc = nullptr;
    TOwned<TAppObjList> m_AppObjList;
    std::unique_ptr<TConditionArray> m_ConditionArray;
    TAppDatabaseConnection* m_DatabaseConnection = nullptr;
    bool m_ColumnsResized = false;
    std::array<int, MAX_COLUMNS> m_ColumnWidths{};
    std::unique_ptr<TAppPropRefList> m_Columns;
    std::unique_ptr<TAppSortOrder> m_SortOrder;
    std::unique_ptr<TAppObj> m_ArtifactAppObj;
};
