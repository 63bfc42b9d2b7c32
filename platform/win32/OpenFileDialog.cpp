/*
 * Answers an open-file request: Ask gets a name from the responder or the dialog window, InFolder
 * and GetFullPathNameA make it a full name, and the caller's buffers are filled last. A cancelled
 * or empty answer, a failed check or a short buffer ends the call with FALSE.
 */
#include "win32/OpenFileDialog.h"

#include "win32/File.h"
#include "win32/OpenFileWindow.h"

#include "host/Host.h"

#include <cstring>
#include <utility>

namespace
{
win32::OpenFileResponder MODULE_Responder;

bool IsBareName(const std::string& a_Name)
{
    return a_Name.find_first_of("\\/:") == std::string::npos;
}

std::string InFolder(const char* a_Folder, const std::string& a_Name)
{
    if (a_Folder == nullptr || *a_Folder == '\0' || !IsBareName(a_Name))
        return a_Name;
    std::string path = a_Folder;
    // A separator is added just where it lacks: "\Levels" and "a.bsp" give "\Levels\a.bsp", and so
    // does "\Levels\".
    if (path.back() != '\\' && path.back() != '/')
        path += '\\';
    return path + a_Name;
}

bool PassesChecks(const std::string& a_Name, DWORD a_Flags)
{
    if ((a_Flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST)) == 0)
        return true;
    const DWORD attributes = GetFileAttributesA(a_Name.c_str());
    // An existing file implies an existing folder, so this check settles both flags.
    if ((a_Flags & OFN_FILEMUSTEXIST) != 0)
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const size_t separator = a_Name.find_last_of("\\/");
    if (separator == std::string::npos)
        return true;
    // The separator stays on, so the folder of "\a.bsp" is "\" and not an empty name.
    const DWORD folder = GetFileAttributesA(a_Name.substr(0, separator + 1).c_str());
    return folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The responder's answer, else the person's in the dialog window.
bool Ask(const OPENFILENAMEA& a_Request, std::string& a_Chosen)
{
    if (MODULE_Responder)
        return MODULE_Responder(a_Request, a_Chosen);
    if (host::GetHost().IsHeadless())
        return false;
    return win32::openfile::RunOpenFileWindow(a_Request, a_Chosen);
}

bool Fits(const char* a_Text, DWORD a_Size)
{
    // Strictly less, to leave room for the ending zero: 12 characters need a size of 13.
    return std::strlen(a_Text) < a_Size;
}
} // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* a_Request)
{
    if (a_Request == nullptr || a_Request->lpstrFile == nullptr || a_Request->nMaxFile == 0)
        return FALSE;
    std::string chosen;
    if (!Ask(*a_Request, chosen) || chosen.empty())
        return FALSE;
    const std::string name = InFolder(a_Request->lpstrInitialDir, chosen);
    if (!PassesChecks(name, a_Request->Flags))
        return FALSE;
    char fullName[MAX_PATH];
    LPSTR filePart = nullptr;
    const DWORD length = GetFullPathNameA(name.c_str(), MAX_PATH, fullName, &filePart);
    // When the buffer is too small the call returns the size it needs, so a large result also
    // means failure.
    if (length == 0 || length >= MAX_PATH)
        return FALSE;
    const char* title = filePart != nullptr ? filePart : fullName;
    // Both buffers are checked before either is written, so a failed call leaves them untouched.
    if (!Fits(fullName, a_Request->nMaxFile) ||
        (a_Request->lpstrFileTitle != nullptr && !Fits(title, a_Request->nMaxFileTitle)))
        return FALSE;
    if (a_Request->lpstrFileTitle != nullptr)
        std::strcpy(a_Request->lpstrFileTitle, title);
    std::strcpy(a_Request->lpstrFile, fullName);
    return TRUE;
}

namespace win32
{
void SetOpenFileResponder(OpenFileResponder a_Responder)
{
    MODULE_Responder = std::move(a_Responder);
}

void ResetOpenFileDialogForTests()
{
    MODULE_Responder = nullptr;
}
} // namespace win32
