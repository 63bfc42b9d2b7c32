// Drag-and-drop over the grid's parts: the rows area and the header hand every drag
// query, drop and drag start and end on to the grid, so that the grid's own drag
// events fire with grid coordinates.
#include "WexCustomGrid2.h"

void TWexGridData::DragOver(vcl::TObject* a_Source, int a_X, int a_Y, vcl::TDragState a_State, bool& a_Accept)
{
    GetGrid()->DragOver(a_Source, a_X + Left(), a_Y + Top(), a_State, a_Accept);
}

void TWexGridData::DragDrop(vcl::TObject* a_Source, int a_X, int a_Y)
{
    GetGrid()->DragDrop(a_Source, a_X + Left(), a_Y + Top());
}

void TWexGridData::DoStartDrag()
{
    GetGrid()->DoStartDrag();
}

void TWexGridData::DoEndDrag(vcl::TObject* a_Target, int a_X, int a_Y)
{
    GetGrid()->DoEndDrag(a_Target, a_X + Left(), a_Y + Top());
}

void TWexGridHeader::DragOver(vcl::TObject* a_Source, int a_X, int a_Y, vcl::TDragState a_State,
                              bool& a_Accept)
{
    GetGrid()->DragOver(a_Source, a_X + Left(), a_Y, a_State, a_Accept);
}

void TWexGridHeader::DragDrop(vcl::TObject* a_Source, int a_X, int a_Y)
{
    GetGrid()->DragDrop(a_Source, a_X + Left(), a_Y);
}

void TWexGridHeader::DoStartDrag()
{
    GetGrid()->DoStartDrag();
}

void TWexGridHeader::DoEndDrag(vcl::TObject* a_Target, int a_X, int a_Y)
{
    GetGrid()->DoEndDrag(a_Target, a_X + Left(), a_Y + Top());
}
