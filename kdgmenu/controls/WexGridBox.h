#pragma once
// The light, display-only grid: TWexCustomGridBox holds a header control with one
// owner-drawn section per column above TWexCustomMatrixBox, an owner-drawn list box
// whose every row is drawn as cells. A descendant supplies the columns, the rows and
// the cell drawing. The grid box owns its header and matrix box.

#include "WexCustomControl.h"

#include "vcl/HeaderControl.h"
#include "vcl/ListBox.h"

#include <array>
#include <memory>

class TWexCustomGridBox;

class TWexCustomMatrixBox : public vcl::TCustomListBox
{
public:
    static constexpr int MAX_COLUMNS = 101;

    // Owner-drawn rows of a fixed height, 100 x 100, capturing the mouse.
    explicit TWexCustomMatrixBox(vcl::TComponent* a_Owner);

    int ColCount() const { return m_ColCount; }
    // Stores the count without repainting.
    void SetColCount(int a_Value) { m_ColCount = a_Value; }
    int RowCount() const { return m_RowCount; }
    // Rebuilds the rows (one empty item each) under the hourglass unless the count stands.
    void SetRowCount(int a_Value);
    // 0 outside 0 .. 100.
    int ColWidth(int a_Index) const;
    // Ignored outside 0 .. 100.
    void SetColWidth(int a_Index, int a_Width);
    bool GridLines() const { return m_GridLines; }
    void SetGridLines(bool a_Value);

    // Draws the cell; here only its right and bottom grid lines.
    virtual void DrawCell(int a_Col, int a_Row, vcl::TOwnerDrawState a_State, const RECT& a_Rect);

protected:
    // The row's rectangle filled as prepared for its state, then each cell.
    void DrawItem(int a_Index, const RECT& a_Rect, vcl::TOwnerDrawState a_State) override;
    // Handed on to the grid box; a move also selects the row under the mouse.
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;

private:
    TWexCustomGridBox* GridBox() const;

    int m_ColCount = 0;
    int m_RowCount = 0;
    std::array<int, MAX_COLUMNS> m_ColWidths{};
    bool m_GridLines = true;
};

class TWexCustomGridBox : public TWexCustomControl
{
public:
    // 100 x 100; the matrix box fills what the header leaves.
    explicit TWexCustomGridBox(vcl::TComponent* a_Owner);
    ~TWexCustomGridBox() noexcept(false) override;

    vcl::THeaderControl& Header() const { return *m_Header; }
    TWexCustomMatrixBox& MatrixBox() const { return *m_MatrixBox; }

    bool ShowHeader() const { return m_ShowHeader; }
    void SetShowHeader(bool a_Value);
    bool GridLines() const { return m_MatrixBox->GridLines(); }
    void SetGridLines(bool a_Value) { m_MatrixBox->SetGridLines(a_Value); }
    vcl::TCursor GridCursor() const { return m_MatrixBox->Cursor(); }
    void SetGridCursor(vcl::TCursor a_Value) { m_MatrixBox->SetCursor(a_Value); }
    vcl::TCursor HeaderCursor() const { return m_Header->Cursor(); }
    void SetHeaderCursor(vcl::TCursor a_Value) { m_Header->SetCursor(a_Value); }
    int RowHeight() const { return m_MatrixBox->ItemHeight(); }
    void SetRowHeight(int a_Value) { m_MatrixBox->SetItemHeight(a_Value); }

    int ColCount() const { return m_MatrixBox->ColCount(); }
    // New sections when the count changes, each client width / n wide, then the last
    // column fills the rest.
    void SetColCount(int a_Value);
    void SetRowCount(int a_Value) { m_MatrixBox->SetRowCount(a_Value); }
    int ColWidth(int a_Index) const { return m_MatrixBox->ColWidth(a_Index); }
    void SetColWidth(int a_Index, int a_Width);
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;
    void SetFocus() override;

    virtual void DrawSection(vcl::THeaderControl&, vcl::THeaderSection&, const RECT&, bool) {}
    // The last column gets what the others leave of the client width.
    virtual void AdjustColumnWidths();
    virtual void SectionClick(vcl::THeaderControl&, vcl::THeaderSection&) {}
    virtual void SectionResize(vcl::THeaderControl& a_Header, vcl::THeaderSection& a_Section);
    virtual void SectionTrack(vcl::THeaderControl&, vcl::THeaderSection&, int, vcl::TSectionTrackState) {}

protected:
    struct TDeferParts
    {
    };
    // For descendants with their own matrix box: they call Construct in their constructor.
    TWexCustomGridBox(vcl::TComponent* a_Owner, TDeferParts);
    // Makes the matrix box (CreateMatrixBox) and the header and routes the header's events.
    void Construct();
    virtual std::unique_ptr<TWexCustomMatrixBox> CreateMatrixBox();
    void WndProc(vcl::TMessage& a_Message) override;

private:
    friend class TWexCustomMatrixBox;
    void Realign();

    std::unique_ptr<vcl::THeaderControl> m_Header;
    std::unique_ptr<TWexCustomMatrixBox> m_MatrixBox;
    bool m_ShowHeader = true;
};
