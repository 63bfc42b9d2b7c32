// The grid's keys, focus, mouse wheel and the key-invoked popup menu.
#include "WexCustomGrid2.h"

#include "win32/EditMessages.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/Window.h"

#include <algorithm>
#include <cstdlib>

// Only Shift is passed on. The row is clamped, so with 10 rows a target of -5 selects row 0 and 14
// selects row 9; an empty grid is skipped because the upper bound would be -1, below the lower
// one.
void TWexCustomGrid2::SelectClamped(int a_Row, bool a_Shift)
{
    if (m_Data->RowCount() > 0)
    {
        m_Data->DoSelectRow(a_Shift ? vcl::ssShift : 0, std::clamp(a_Row, 0, m_Data->RowCount() - 1));
    }
}

// Ctrl without MultiSelect: the keys only scroll or jump.
void TWexCustomGrid2::ScrollKey(WORD a_Key)
{
    // Page keys and arrows shift only the top row or left column, while End and Home set the
    // current row. Space has no case here and does nothing.
    TWexGridData& data = *m_Data;
    switch (a_Key)
    {
    case VK_PRIOR:
        data.SetTopRow(data.TopRow() - data.PageRows());
        break;
    case VK_NEXT:
        data.SetTopRow(data.TopRow() + data.PageRows());
        break;
    case VK_END:
        data.SetRow(data.RowCount() - 1);
        break;
    case VK_HOME:
        data.SetRow(0);
        break;
    case VK_LEFT:
        m_Header->SetLeftCol(m_Header->LeftCol() - 1);
        break;
    case VK_RIGHT:
        m_Header->SetLeftCol(m_Header->LeftCol() + 1);
        break;
    case VK_UP:
        data.SetTopRow(data.TopRow() - 1);
        break;
    case VK_DOWN:
        data.SetTopRow(data.TopRow() + 1);
        break;
    default:
        break;
    }
}

// GridKeyDown sends Ctrl here only when MultiSelect is on. Ctrl then moves the current row without
// touching the selection, while Shift is handed on to DoSelectRow.
void TWexCustomGrid2::KeyMove(WORD a_Key, vcl::TShiftState a_Shift)
{
    TWexGridData& data = *m_Data;
    TWexGridHeader& header = *m_Header;
    const bool shift = (a_Shift & vcl::ssShift) != 0;
    const bool ctrl = (a_Shift & vcl::ssCtrl) != 0;
    // Taken before anything moves, with -1 for no current column.
    const int shownIndex = CurrentColumn() != nullptr ? CurrentColumn()->VisibleIndex() : -1;
    switch (a_Key)
    {
    case VK_SPACE:
        data.DoSelectRow(a_Shift & (vcl::ssShift | vcl::ssCtrl), Row());
        break;
    case VK_PRIOR:
        // The page keys select before they move, using a target worked out from the old row. Up
        // and Down move first and then select whatever Row() has become.
        if (!ctrl)
            SelectClamped(Row() - data.PageRows(), shift);
        data.SetRow(Row() - data.PageRows());
        break;
    case VK_NEXT:
        if (!ctrl)
            SelectClamped(Row() + data.PageRows(), shift);
        data.SetRow(Row() + data.PageRows());
        break;
    case VK_END:
        // With Ctrl or in row-select mode End goes to the last row; otherwise it goes to the last
        // visible column. Home is split the same way.
        if (ctrl || m_RowSelect)
        {
            if (!ctrl)
                SelectClamped(data.RowCount() - 1, shift);
            data.SetRow(data.RowCount() - 1);
        }
        else if (header.VisibleCount() > 0)
        {
            SetCurrentColumn(header.GetVisibleCol(header.VisibleCount() - 1));
        }
        break;
    case VK_HOME:
        if (ctrl || m_RowSelect)
        {
            if (!ctrl)
                SelectClamped(0, shift);
            data.SetRow(0);
        }
        else
        {
            header.SetLeftCol(0);
            if (header.VisibleCount() > 0)
                SetCurrentColumn(header.GetVisibleCol(0));
        }
        break;
    case VK_LEFT:
        // On the first column after the fixed ones, scroll back first, so that a column hidden to
        // the left can come into view.
        if (shownIndex == header.FixedCols())
            header.SetLeftCol(header.LeftCol() - 1);
        if (CurrentColumn() != nullptr && CurrentColumn()->VisibleIndex() > 0)
        {
            SetCurrentColumn(header.GetVisibleCol(CurrentColumn()->VisibleIndex() - 1));
            if (m_RowSelect)
                header.SetLeftCol(header.LeftCol() - 1);
        }
        break;
    case VK_UP:
        data.SetRow(Row() - 1);
        if (!ctrl)
            SelectClamped(Row(), shift);
        break;
    case VK_RIGHT:
        // The -1 test keeps Right from jumping to column 0 when there is no current column.
        if (shownIndex != -1 && shownIndex < header.VisibleCount() - 1)
        {
            SetCurrentColumn(header.GetVisibleCol(shownIndex + 1));
            if (m_RowSelect)
                header.SetLeftCol(header.LeftCol() + 1);
        }
        break;
    case VK_DOWN:
        data.SetRow(Row() + 1);
        if (!ctrl)
            SelectClamped(Row(), shift);
        break;
    default:
        break;
    }
}

void TWexCustomGrid2::GridKeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    if ((a_Shift & vcl::ssCtrl) == 0 || m_MultiSelect)
    {
        KeyMove(a_Key, a_Shift);
    }
    else
    {
        ScrollKey(a_Key);
    }
    // The base class gets the key after the grid has acted, so its handling sees the new position.
    TWexCustomControl::KeyDown(a_Key, a_Shift);
}

void TWexCustomGrid2::GridKeyUp(WORD& a_Key, vcl::TShiftState a_Shift)
{
    // The key is passed by reference, so the base class runs first and can change it before the
    // menu test.
    TWexCustomControl::KeyUp(a_Key, a_Shift);
    const bool menuKey = a_Key == VK_APPS || (a_Key == VK_F10 && (a_Shift & vcl::ssShift) != 0);
    if (menuKey && m_PopupMenu != nullptr && Row() != -1)
    {
        // Scrolling comes first because it can change TopRow, which the position uses. With rows
        // of 20, row 7, top row 5 and a panel of 25, y is 20 * 2 + 25 = 65.
        m_Data->ScrollInView(m_Data->CurrentCell());
        POINT at{Left(), m_DefaultRowHeight * (Row() - m_Data->TopRow()) + m_Panel->Height()};
        ClientToScreen(Handle(), &at);
        m_PopupMenu->Popup(at.x, at.y);
    }
}

// Key presses run the other way round from KeyDown and KeyUp: this calls the virtual KeyPress,
// which goes to the base class. Calling back from KeyPress would recurse without end.
void TWexCustomGrid2::GridKeyPress(char& a_Key)
{
    KeyPress(a_Key);
}

void TWexCustomGrid2::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    GridKeyDown(a_Key, a_Shift);
}

void TWexCustomGrid2::KeyUp(WORD& a_Key, vcl::TShiftState a_Shift)
{
    GridKeyUp(a_Key, a_Shift);
}

void TWexCustomGrid2::KeyPress(char& a_Key)
{
    TWexCustomControl::KeyPress(a_Key);
}

void TWexCustomGrid2::FocusChanged()
{
    m_Data->Invalidate();
    if (m_RowSelect)
    {
        m_Data->InvalidateRow(Row());
    }
    else
    {
        m_Data->InvalidateCell(m_Data->CurrentCell());
    }
}

void TWexCustomGrid2::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WM_GETDLGCODE:
        TWexCustomControl::WndProc(a_Message);
        // Added after the base class has filled Result. Without this flag a dialog would use the
        // arrow keys to move the focus.
        a_Message.Result |= DLGC_WANTARROWS;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The base class handles the focus change first; the repaint is requested after that.
        TWexCustomControl::WndProc(a_Message);
        FocusChanged();
        return;
    case WM_MOUSEWHEEL:
        if (m_Data->VisibleRows() < m_Data->RowCount())
        {
            // The high word is signed: 120 scrolls one row up, 0xFF88 reads as -120 and scrolls
            // one row down. The size of the delta does not matter.
            const auto delta = static_cast<int16_t>((a_Message.WParam >> 16) & 0xFFFF);
            m_Data->SetTopRow(m_Data->TopRow() + (delta <= 0 ? 1 : -1));
        }
        // The wheel is reported as handled even when all rows fit, and the base class does not see
        // it.
        a_Message.Result = 1;
        return;
    default:
        break;
    }
    TWexCustomControl::WndProc(a_Message);
    // The font message can arrive while m_Data is still null. A font size of 8 gives rows of 16;
    // abs covers negative sizes.
    if (a_Message.Msg == vcl::CM_FONTCHANGED && m_Data != nullptr)
    {
        SetDefaultRowHeight(2 * std::abs(Font().Size()));
    }
}
