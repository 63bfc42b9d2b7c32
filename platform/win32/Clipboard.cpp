/*
 * Keeps a process-wide map from format number to global memory block, together with an open flag.
 * Emptying, setting and getting data are refused unless OpenClipboard has set the flag. Closing
 * clears only the flag, so the blocks can be read after a later opening; they are freed when
 * replaced, emptied or reset.
 */
#include "win32/Clipboard.h"

#include <map>

namespace
{
struct ClipboardState
{
    bool Open = false;
    std::map<UINT, HGLOBAL> Blocks;
};

ClipboardState MODULE_Clipboard;

void FreeAll()
{
    for (const auto& [format, block] : MODULE_Clipboard.Blocks)
        GlobalFree(block);
    MODULE_Clipboard.Blocks.clear();
}
} // namespace

namespace win32::clipboard
{
void Reset()
{
    FreeAll();
    MODULE_Clipboard.Open = false;
}
} // namespace win32::clipboard

BOOL OpenClipboard(HWND)
{
    if (MODULE_Clipboard.Open)
        return FALSE;
    MODULE_Clipboard.Open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    const bool wasOpen = MODULE_Clipboard.Open;
    MODULE_Clipboard.Open = false;
    return wasOpen ? TRUE : FALSE;
}

BOOL EmptyClipboard()
{
    if (!MODULE_Clipboard.Open)
        return FALSE;
    FreeAll();
    return TRUE;
}

HANDLE SetClipboardData(UINT a_Format, HANDLE a_Block)
{
    // Locking serves only as the test that the block is known, so the lock is given back at once.
    if (!MODULE_Clipboard.Open || GlobalLock(a_Block) == nullptr)
        return nullptr;
    GlobalUnlock(a_Block);
    HGLOBAL& held = MODULE_Clipboard.Blocks[a_Format];
    // Setting the same block again must not free it, since it stays in the map.
    if (held != nullptr && held != a_Block)
        GlobalFree(held);
    held = a_Block;
    return a_Block;
}

HANDLE GetClipboardData(UINT a_Format)
{
    if (!MODULE_Clipboard.Open)
        return nullptr;
    const auto found = MODULE_Clipboard.Blocks.find(a_Format);
    return found == MODULE_Clipboard.Blocks.end() ? nullptr : found->second;
}

BOOL IsClipboardFormatAvailable(UINT a_Format)
{
    // Answers whether or not the clipboard is open.
    return MODULE_Clipboard.Blocks.count(a_Format) != 0 ? TRUE : FALSE;
}
