#pragma once
// TWexGridColumn: one column of the custom grid: its header texts, width, alignment,
// sort state and what the user may do with it. The header's column list owns the
// columns; a column knows its header. TWexGridCell names a column and a row.

#include "WexObj.h"

#include "vcl/Font.h"
#include "vcl/Registry.h"

#include "win32/Rect.h"

#include <cstdint>
#include <string>

class TWexGridColumn;
class TWexGridHeader;

struct TWexGridCell
{
    TWexGridColumn* Column = nullptr;
    int32_t Row = -1; // -1: no row
    bool operator==(const TWexGridCell&) const = default;
};

// The narrowest a column can be made.
constexpr int MIN_COLUMN_WIDTH = 15;

class TWexGridColumn : public TWexObject
{
public:
    // a_Header must be given (".Create:  Parameter cannot be nil"); the column takes the
    // grid's font and default width and the header lays its columns out again. The
    // caller hands the column to the header's list.
    explicit TWexGridColumn(TWexGridHeader* a_Header);
    ~TWexGridColumn() override;

    TWexGridHeader* Header() const { return m_Header; }

    uint8_t Alignment() const { return m_Alignment; }
    void SetAlignment(uint8_t a_Value);
    int Margin() const { return m_Margin; }
    void SetMargin(int a_Value);
    bool CanMove = true;
    bool CanSize = true;
    bool CanSort() const { return m_CanSort; }
    void SetCanSort(bool a_Value);
    bool Fixed() const { return m_Fixed; }
    // True makes the column visible and the last fixed one; false the first after them.
    void SetFixed(bool a_Value);
    const std::string& Title() const { return m_Title; }
    void SetTitle(const std::string& a_Value);
    const std::string& SubTitle() const { return m_SubTitle; }
    void SetSubTitle(const std::string& a_Value);
    // The full header text while the header shows it shortened; set by painting.
    std::string HintText;
    bool Visible() const { return m_Visible; }
    // Ignored for a fixed column.
    void SetVisible(bool a_Value);
    int Width() const { return m_Width; }
    // Ignored unless CanSize; never below MIN_COLUMN_WIDTH.
    void SetWidth(int a_Value);
    // Stored as it is (at least MIN_COLUMN_WIDTH), without laying out: for auto-sizing
    // and reading settings.
    void StoreWidth(int a_Value);
    vcl::TFont& Font() { return m_Font; }
    // 0 normal, 1 pressed, 2 being dragged.
    uint8_t PaintState = 0;
    // Set by LayoutColumns; (-1,-1,-1,-1) while the column is not shown.
    RECT HeaderRect{-1, -1, -1, -1};

    // 0 ascending, 1 descending.
    uint8_t SortOrder() const { return m_SortOrder; }
    void SetSortOrder(uint8_t a_Value);
    // The place in the header's sort list; -1 when not sorted on.
    int SortIndex() const;
    // Leaves the sort list, then (unless -1) enters it at a_Value or at its end.
    void SetSortIndex(int a_Value);
    // The header menu's and the header click's sorting.
    void SortAscending();
    void SortDescending();
    // a_Add (Ctrl held) adds or removes the column; else it becomes the only sort
    // column or flips its order.
    void ClickSort(bool a_Add);

    // Among the shown columns; -1 when not shown.
    int VisibleIndex() const;
    // a_Index is the shown column before which it lands (VisibleCount: the end).
    void MoveToVisibleIndex(int a_Index);

    // The settings of the registry key that a_Registry has open.
    virtual void IsSettingsComplete(vcl::TRegistry& a_Registry, bool& a_Complete);
    virtual void ReadSettings(vcl::TRegistry& a_Registry);
    virtual void WriteSettings(vcl::TRegistry& a_Registry);

protected:
    void InvalidateHeader();

private:
    void Sort(uint8_t a_Order);

    TWexGridHeader* m_Header;
    uint8_t m_Alignment = 0;
    int m_Margin = 2;
    bool m_CanSort = true;
    bool m_Fixed = false;
    std::string m_Title;
    std::string m_SubTitle;
    bool m_Visible = true;
    int m_Width = 64;
    vcl::TFont m_Font;
    uint8_t m_SortOrder = 0;
};
