/*
 * Keeps the drawing objects in one table keyed by number and hands those numbers out as handles,
 * so a handle is a key and not an address. Objects passed to AddObject get numbers from a rising
 * counter, while stock objects have fixed numbers and are made when first looked up. FindObject
 * serves both kinds, and DeleteObject goes through it to decide whether an entry may go. Icons are
 * bare numbers with no table entry; the error icon is computed pixel by pixel.
 */
#include "win32/GdiObjects.h"

#include "win32/GdiFaces.h"
#include "win32/GdiFreeType.h"
#include "win32/GdiPaint.h"
#include "win32/GdiRegionShape.h"
#include "win32/GdiText.h"

#include <unordered_map>

namespace
{
// Stock handles are this base plus the stock number, so SYSTEM_FONT (13) becomes 0x10D. The range
// ends well below kFirstObject, so the two kinds cannot collide.
constexpr uintptr_t kFirstStockObject = 0x100;
// The 1 x 1 bitmap a memory context starts with; no stock number reaches it.
constexpr int kStockBitmap = 21;
constexpr int kSystemFontHeight = 16;
constexpr uintptr_t kApplicationIcon = 0x200;
constexpr uintptr_t kErrorIcon = 0x201;
constexpr uintptr_t kFirstObject = 0x200000;

using win32::gdi::Object;
using win32::gdi::ObjectKind;

struct ObjectState
{
    // Growing this map does not move its elements, so a pointer from FindObject survives later
    // AddObject calls, until its own entry is erased or the map is cleared.
    std::unordered_map<uintptr_t, Object> Objects;
    // Not turned back on deletion or reset, so an old handle finds nothing instead of a newer
    // object.
    uintptr_t NextObject = kFirstObject;
};

ObjectState MODULE_Objects;

bool IsStockNumber(int a_Object)
{
    return (a_Object >= WHITE_BRUSH && a_Object <= NULL_PEN) || a_Object == SYSTEM_FONT ||
           a_Object == kStockBitmap;
}

// The colours of the stock brushes and pens, by stock number.
void DescribeStock(Object& a_Object, int a_Number)
{
    static constexpr COLORREF kColors[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                           RGB(64, 64, 64),    RGB(0, 0, 0),       RGB(0, 0, 0),
                                           RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0)};
    // The font and the bitmap have numbers past the table's end and keep the default colour.
    if (a_Number <= NULL_PEN)
    {
        a_Object.Color = kColors[a_Number];
        a_Object.Hollow = a_Number == NULL_BRUSH || a_Number == NULL_PEN;
    }
}

uintptr_t StockHandleNumber(int a_Object)
{
    return kFirstStockObject + static_cast<uintptr_t>(a_Object);
}

ObjectKind StockKind(int a_Object)
{
    if (a_Object == SYSTEM_FONT)
    {
        return ObjectKind::Font;
    }
    if (a_Object >= WHITE_PEN && a_Object <= NULL_PEN)
    {
        return ObjectKind::Pen;
    }
    return a_Object == kStockBitmap ? ObjectKind::Bitmap : ObjectKind::Brush;
}

Object* FindStockObject(uintptr_t a_Number)
{
    // The range is tested before the subtraction, which would wrap for small numbers. 0x109 lies
    // in range but gives 9, which is no stock number.
    if (a_Number < kFirstStockObject || a_Number > StockHandleNumber(kStockBitmap) ||
        !IsStockNumber(static_cast<int>(a_Number - kFirstStockObject)))
    {
        return nullptr;
    }
    const int number = static_cast<int>(a_Number - kFirstStockObject);
    // Builds the object only if the number is absent, so later lookups keep its selection count
    // and opened font.
    auto [entry, made] = MODULE_Objects.Objects.try_emplace(a_Number, StockKind(number));
    Object& object = entry->second;
    if (made)
    {
        object.Stock = true;
        DescribeStock(object, number);
    }
    return &object;
}

// The lookup is done for its side effect: the object exists before its handle is given out.
HGDIOBJ StockHandle(int a_Object)
{
    FindStockObject(StockHandleNumber(a_Object));
    return reinterpret_cast<HGDIOBJ>(StockHandleNumber(a_Object));
}

bool IsIntegerResource(LPCSTR a_Name)
{
    return reinterpret_cast<uintptr_t>(a_Name) <= 0xFFFF;
}
} // namespace

namespace win32::gdi
{
Object::Object(ObjectKind a_Kind) : Kind(a_Kind)
{
}
// Defaulted here and not in the header, where Region is only declared: destroying a unique_ptr
// needs the complete type.
Object::Object(Object&&) noexcept = default;
Object& Object::operator=(Object&&) noexcept = default;
Object::~Object() = default;

HGDIOBJ AddObject(Object&& a_Object)
{
    const uintptr_t number = MODULE_Objects.NextObject++;
    MODULE_Objects.Objects.emplace(number, std::move(a_Object));
    return reinterpret_cast<HGDIOBJ>(number);
}

Object* FindObject(HGDIOBJ a_Handle)
{
    const uintptr_t number = reinterpret_cast<uintptr_t>(a_Handle);
    if (Object* stock = FindStockObject(number))
    {
        return stock;
    }
    auto found = MODULE_Objects.Objects.find(number);
    return found == MODULE_Objects.Objects.end() ? nullptr : &found->second;
}

FontRecord* FontOf(Object& a_Object)
{
    // Only the stock font opens itself. If opening fails the pointer stays null and the next call
    // tries again.
    const bool systemFont = a_Object.Stock && a_Object.Kind == ObjectKind::Font;
    if (systemFont && a_Object.Font == nullptr)
    {
        a_Object.Font = OpenFont(FaceFile(nullptr, FW_NORMAL), kSystemFontHeight, true);
    }
    return a_Object.Font.get();
}

HGDIOBJ StockFont()
{
    return StockHandle(SYSTEM_FONT);
}

HGDIOBJ StockBitmap()
{
    return StockHandle(kStockBitmap);
}

HGDIOBJ StockBrush()
{
    return StockHandle(WHITE_BRUSH);
}

HGDIOBJ StockPen()
{
    return StockHandle(BLACK_PEN);
}

// Invalidates all pointers from FindObject. Stock handles work again at their next lookup; other
// old handles stay unknown.
void ResetObjects()
{
    MODULE_Objects.Objects.clear();
}
} // namespace win32::gdi

HGDIOBJ GetStockObject(int a_Object)
{
    // IsStockNumber accepts the bitmap for internal use, so it has to be turned away here.
    if (a_Object == kStockBitmap || !IsStockNumber(a_Object))
    {
        return nullptr;
    }
    return StockHandle(a_Object);
}

HICON LoadIconA(HINSTANCE a_Instance, LPCSTR a_Name)
{
    if (a_Instance != nullptr || !IsIntegerResource(a_Name))
    {
        return nullptr;
    }
    if (a_Name == IDI_APPLICATION)
    {
        return reinterpret_cast<HICON>(kApplicationIcon);
    }
    return a_Name == IDI_HAND ? reinterpret_cast<HICON>(kErrorIcon) : nullptr;
}

BOOL DrawIcon(HDC a_DeviceContext, int a_X, int a_Y, HICON a_Icon)
{
    if (reinterpret_cast<uintptr_t>(a_Icon) != kErrorIcon)
    {
        return FALSE;
    }
    // A red disc with a dark rim and a white diagonal cross, 32 x 32.
    constexpr int kSize = 32;
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            // Distances from the centre in half pixels: x = 0 gives -31, 15 gives -1 and 16 gives
            // 1, which keeps the disc symmetric in whole numbers. The limits below are doubled
            // too, so 30 means a radius of 15 pixels.
            const int dx = 2 * x + 1 - kSize;
            const int dy = 2 * y + 1 - kSize;
            const int distance2 = dx * dx + dy * dy;
            if (distance2 >= 30 * 30)
            {
                continue;
            }
            const int diagonal = dx - dy < 0 ? dy - dx : dx - dy;
            const int antidiagonal = dx + dy < 0 ? -(dx + dy) : dx + dy;
            // Both differences are even, so "below 5" allows 0, 2 and 4: each arm is five pixels
            // wide along a row. The 17 ends the arms 8.5 pixels from the centre.
            const bool cross = distance2 < 17 * 17 && (diagonal < 5 || antidiagonal < 5);
            const COLORREF colour = cross                  ? RGB(255, 255, 255)
                                    : distance2 >= 27 * 27 ? RGB(128, 0, 0)
                                                           : RGB(224, 0, 0);
            SetPixel(a_DeviceContext, a_X + x, a_Y + y, colour);
        }
    }
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ a_Object)
{
    const Object* object = win32::gdi::FindObject(a_Object);
    // An object still selected somewhere is refused, or a context would hold a dead handle. Stock
    // objects report success but stay in the table.
    if (object == nullptr || (!object->Stock && object->Selections > 0))
    {
        return FALSE;
    }
    if (!object->Stock)
    {
        MODULE_Objects.Objects.erase(reinterpret_cast<uintptr_t>(a_Object));
    }
    return TRUE;
}
