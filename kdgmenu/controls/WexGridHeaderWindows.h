#pragma once
// The header's helpers while a column is dragged: the floating copy of the column's
// header that follows the mouse and the two red arrows that mark where it will land,
// both stay-on-top pop-ups in screen coordinates. Also the shared pictures of the
// header: the sort symbols and the column-move cursor, drawn in code.

#include "vcl/Bitmap.h"
#include "vcl/CustomControl.h"

#include "win32/GdiRegion.h"

#include <vector>

class TWexGridColumn;
class TWexGridHeader;

class TWexFloatingColumn : public vcl::TCustomControl
{
public:
    explicit TWexFloatingColumn(TWexGridHeader* a_Header);
    // The column shown, its width by the header's height; null shows nothing.
    void SetColumn(TWexGridColumn* a_Column);
    TWexGridColumn* Column() const { return m_Column; }

protected:
    void CreateParams(TCreateParams& a_Params) override;
    void Paint() override;
    void WndProc(vcl::TMessage& a_Message) override;

private:
    TWexGridHeader* m_Header;
    TWexGridColumn* m_Column = nullptr;
};

class TWexDropArrows : public vcl::TCustomControl
{
public:
    static constexpr int kWidth = 9;
    explicit TWexDropArrows(TWexGridHeader* a_Header);
    // 20 pixels plus the header's height high; the window region is the two arrows.
    void SetHeaderHeight(int a_Height);
    // The region's outline, relative to the window: down arrow then up arrow.
    static std::vector<POINT> ArrowPoints(int a_HeaderHeight);

protected:
    void CreateParams(TCreateParams& a_Params) override;
    void Paint() override;
    void WndProc(vcl::TMessage& a_Message) override;

private:
    int m_HeaderHeight = -1;
};

// Shows or hides a pop-up helper without taking the activation from the grid's form.
void ShowPopupWindow(vcl::TWinControl& a_Window, bool a_Show);

// Kind 0 ascending, 1 descending, 2 cannot sort; the light or the shadow part, black
// where it draws.
const vcl::TBitmap& SortSymbolBitmap(int a_Kind, bool a_Light);
// Puts the column-move cursor in the screen's cursor table (number 42).
void RegisterColumnMoveCursor();
