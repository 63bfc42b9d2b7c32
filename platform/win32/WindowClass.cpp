/*
 * Registers window classes by name as shared records and hands out atoms, which serve here as
 * success values only, since lookups go by name.
 */
#include "win32/WindowTree.h"

namespace
{
// Class atoms count from the first value that is not a small integer resource id.
constexpr ATOM kFirstAtom = 0xC000;
ATOM MODULE_NextAtom = kFirstAtom;
} // namespace

ATOM RegisterClassA(const WNDCLASSA* a_Class)
{
    // Negative extra sizes must be refused: CreateWindowExA casts cbWndExtra to size_t, where -1
    // would become a huge allocation.
    if (a_Class == nullptr || a_Class->lpszClassName == nullptr || *a_Class->lpszClassName == '\0' ||
        a_Class->lpfnWndProc == nullptr || a_Class->cbClsExtra < 0 || a_Class->cbWndExtra < 0)
    {
        return 0;
    }
    auto windowClass = std::make_shared<win32::tree::ClassRecord>();
    windowClass->Name = a_Class->lpszClassName;
    windowClass->Class = *a_Class;
    // Points at the record's own copy, as the caller's string may not outlive this call.
    windowClass->Class.lpszClassName = windowClass->Name.c_str();
    windowClass->Class.lpszMenuName = nullptr;
    if (!win32::tree::AddClass(std::move(windowClass)))
    {
        return 0;
    }
    // ATOM has 16 bits, so 0xFFFF is followed by 0, which would read as failure; counting restarts
    // at 0xC000.
    if (MODULE_NextAtom == 0)
    {
        MODULE_NextAtom = kFirstAtom;
    }
    return MODULE_NextAtom++;
}

BOOL UnregisterClassA(LPCSTR a_ClassName, HINSTANCE)
{
    return win32::tree::RemoveClass(a_ClassName) ? TRUE : FALSE;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR a_ClassName, WNDCLASSA* a_Class)
{
    std::shared_ptr<win32::tree::ClassRecord> windowClass = win32::tree::FindClass(a_ClassName);
    if (!windowClass || a_Class == nullptr)
    {
        return FALSE;
    }
    *a_Class = windowClass->Class;
    return TRUE;
}
