#pragma once
// The common open-file dialog: a modal window on a host with a person in front of it
// (OpenFileWindow.h). Tests answer through a responder instead, which sees the whole
// request and names the file chosen, or cancels; a headless host without a responder
// cancels. The answer then goes through the dialog's own checks (the file must exist
// when asked) and comes back as a full name in the caller's buffers.

#include "win32/Types.h"

#include <functional>
#include <string>

constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAMEA
{
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    // Pairs of zero-terminated description and pattern, ended by an empty text.
    LPCSTR lpstrFilter;
    // 1 for the first pair.
    DWORD nFilterIndex;
    // In: the name first offered; out: the full name chosen.
    LPSTR lpstrFile;
    DWORD nMaxFile;
    // Out: the chosen file's name without its folder; may be null.
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
};

// FALSE when cancelled, when the chosen file fails the checks the flags ask for, or
// when a buffer is too small for the answer.
BOOL GetOpenFileNameA(OPENFILENAMEA* a_Request);

namespace win32
{
// True with the name chosen: a bare name lies in the request's initial folder, any
// other name is taken from the working folder. Set, it answers in place of the window.
using OpenFileResponder = std::function<bool(const OPENFILENAMEA& a_Request, std::string& a_Chosen)>;
void SetOpenFileResponder(OpenFileResponder a_Responder);

// Tests: no responder.
void ResetOpenFileDialogForTests();
} // namespace win32
