/*
 * Keeps which region belongs to which window and tests points against it. Set takes over the
 * handle it is given and deletes the one it replaces, so a caller must not delete a handle it has
 * passed in.
 */
#include "win32/WindowRegion.h"

#include "win32/GdiObjects.h"

#include <unordered_map>

namespace
{
std::unordered_map<HWND, HGDIOBJ> MODULE_WindowRegions;

void Release(HGDIOBJ a_Region)
{
    if (a_Region != nullptr)
    {
        DeleteObject(a_Region);
    }
}
} // namespace

namespace win32::regions
{
const gdi::Region* Of(HWND a_Window)
{
    const auto found = MODULE_WindowRegions.find(a_Window);
    if (found == MODULE_WindowRegions.end())
    {
        return nullptr;
    }
    const gdi::Object* object = gdi::FindObject(found->second);
    return object != nullptr ? object->Shape.get() : nullptr;
}

bool Shows(HWND a_Window, LONG a_X, LONG a_Y)
{
    const gdi::Region* region = Of(a_Window);
    // A window without a region is shown whole.
    return region == nullptr || region->Contains(a_X, a_Y);
}

void Set(HWND a_Window, HGDIOBJ a_Region)
{
    const auto found = MODULE_WindowRegions.find(a_Window);
    if (found != MODULE_WindowRegions.end())
    {
        // Setting the same handle again must stop here, or the region would be deleted while the
        // window still uses it.
        if (found->second == a_Region)
        {
            return;
        }
        Release(found->second);
        MODULE_WindowRegions.erase(found);
    }
    if (a_Region != nullptr)
    {
        MODULE_WindowRegions.emplace(a_Window, a_Region);
    }
}

void Forget(HWND a_Window)
{
    Set(a_Window, nullptr);
}

void Reset()
{
    MODULE_WindowRegions.clear();
}
} // namespace win32::regions
