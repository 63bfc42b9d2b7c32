/*
 * Implements the region calls on top of the shared drawing-object table. Creation wraps a shape in
 * an object of kind Region, and later calls get the shape back through ShapeOf, which yields null
 * for unknown handles and for other kinds of object. Calls that change or measure a shape report
 * its kind through KindOf.
 */
#include "win32/GdiRegion.h"

#include "win32/GdiObjects.h"
#include "win32/GdiRegionShape.h"
#include "win32/WindowRegion.h"
#include "win32/WindowTree.h"

namespace
{
using win32::gdi::Object;
using win32::gdi::ObjectKind;
using win32::gdi::Region;

HRGN AddRegion(Region a_Shape)
{
    Object region(ObjectKind::Region);
    region.Shape = std::make_unique<Region>(std::move(a_Shape));
    return win32::gdi::AddObject(std::move(region));
}

Region* ShapeOf(HRGN a_Region)
{
    Object* object = win32::gdi::FindObject(a_Region);
    return object != nullptr && object->Kind == ObjectKind::Region ? object->Shape.get() : nullptr;
}

// Only a lone rectangle is simple. A polygon counts as complex even if it is rectangular, and so
// do two rectangles, even when one covers the other.
int KindOf(const Region& a_Shape)
{
    if (a_Shape.Empty())
    {
        return NULLREGION;
    }
    return a_Shape.Rects.size() == 1 && a_Shape.Polygons.empty() ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

HRGN CreateRectRgn(int a_Left, int a_Top, int a_Right, int a_Bottom)
{
    Region shape;
    // Corners may come in either order: (10, 10, 0, 0) becomes (0, 0, 10, 10).
    RECT rect{std::min(a_Left, a_Right), std::min(a_Top, a_Bottom), std::max(a_Left, a_Right),
              std::max(a_Top, a_Bottom)};
    // A rectangle without area still yields a valid handle, to a region with no parts, which can
    // serve as the destination of CombineRgn.
    if (!IsRectEmpty(&rect))
    {
        shape.Rects.push_back(rect);
    }
    return AddRegion(std::move(shape));
}

HRGN CreateRectRgnIndirect(const RECT* a_Rect)
{
    return a_Rect == nullptr ? nullptr
                             : CreateRectRgn(a_Rect->left, a_Rect->top, a_Rect->right, a_Rect->bottom);
}

HRGN CreatePolygonRgn(const POINT* a_Points, int a_Count, int a_FillMode)
{
    if (a_Points == nullptr || a_Count < 3 || (a_FillMode != ALTERNATE && a_FillMode != WINDING))
    {
        return nullptr;
    }
    Region shape;
    shape.Polygons.push_back({std::vector<POINT>(a_Points, a_Points + a_Count), a_FillMode == WINDING});
    return AddRegion(std::move(shape));
}

int CombineRgn(HRGN a_Destination, HRGN a_First, HRGN a_Second, int a_Mode)
{
    Region* destination = ShapeOf(a_Destination);
    const Region* first = ShapeOf(a_First);
    // A copy ignores a_Second, which may then be null; using the first shape in its place lets the
    // null check below pass.
    const Region* second = a_Mode == RGN_COPY ? first : ShapeOf(a_Second);
    if (destination == nullptr || first == nullptr || second == nullptr ||
        (a_Mode != RGN_OR && a_Mode != RGN_COPY))
    {
        return ERROR;
    }
    // Built aside and moved in last, because the destination may be the same region as either
    // operand. A union just appends the parts, so overlapping or repeated ones stay in the lists.
    Region combined = *first;
    if (a_Mode == RGN_OR)
    {
        combined.Rects.insert(combined.Rects.end(), second->Rects.begin(), second->Rects.end());
        combined.Polygons.insert(combined.Polygons.end(), second->Polygons.begin(), second->Polygons.end());
    }
    *destination = std::move(combined);
    return KindOf(*destination);
}

BOOL PtInRegion(HRGN a_Region, int a_X, int a_Y)
{
    const Region* shape = ShapeOf(a_Region);
    return shape != nullptr && shape->Contains(a_X, a_Y) ? TRUE : FALSE;
}

int GetRgnBox(HRGN a_Region, LPRECT a_Rect)
{
    const Region* shape = ShapeOf(a_Region);
    if (shape == nullptr || a_Rect == nullptr)
    {
        return ERROR;
    }
    *a_Rect = shape->Bounds();
    return KindOf(*shape);
}

int OffsetRgn(HRGN a_Region, int a_DeltaX, int a_DeltaY)
{
    Region* shape = ShapeOf(a_Region);
    if (shape == nullptr)
    {
        return ERROR;
    }
    shape->Offset(a_DeltaX, a_DeltaY);
    return KindOf(*shape);
}

int SetWindowRgn(HWND a_Window, HRGN a_Region, BOOL a_Redraw)
{
    // Both handles are checked before anything changes. A null region is valid and passes, while a
    // handle to another kind of object fails.
    if (win32::tree::LookUp(a_Window) == nullptr || (a_Region != nullptr && ShapeOf(a_Region) == nullptr))
    {
        return 0;
    }
    win32::regions::Set(a_Window, a_Region);
    if (a_Redraw)
    {
        InvalidateRect(a_Window, nullptr, TRUE);
    }
    return 1;
}
