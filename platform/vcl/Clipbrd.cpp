/*
 * Copies text to and from the clipboard as a zero-terminated CF_TEXT block, opening the clipboard
 * for one call and closing it before returning.
 */
#include "vcl/Clipbrd.h"

#include "win32/Clipboard.h"
#include "win32/GlobalMemory.h"

#include <cstring>

namespace vcl
{
bool SetClipboardText(const std::string& a_Text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GHND, a_Text.size() + 1);
    bool set = false;
    if (block != nullptr)
    {
        std::memcpy(GlobalLock(block), a_Text.c_str(), a_Text.size() + 1);
        GlobalUnlock(block);
        // On success the block belongs to the system and must not be freed here; on failure it is
        // still ours.
        set = SetClipboardData(CF_TEXT, block) != nullptr;
        if (!set)
            GlobalFree(block);
    }
    CloseClipboard();
    return set;
}

std::string ClipboardText()
{
    if (!OpenClipboard(nullptr))
        return {};
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT); block != nullptr)
    {
        text = static_cast<const char*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}
} // namespace vcl
