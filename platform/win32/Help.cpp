#include "win32/Help.h"

#include "win32/Cursor.h"
#include "win32/DebugOutput.h"
#include "win32/Gdi.h"
#include "win32/GdiPaint.h"
#include "win32/GdiText.h"
#include "win32/Message.h"

#include <string>

namespace
{
constexpr const char* kPopupClass = "WexHelpPopup";
constexpr int kPopupWidth = 260;
constexpr int kPopupHeight = 56;

std::vector<HelpCall> MODULE_Calls;
HWND MODULE_Popup = nullptr;
std::string MODULE_PopupText;

LRESULT PopupProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    switch (a_Message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT paint{};
        HDC context = BeginPaint(a_Window, &paint);
        RECT area{0, 0, kPopupWidth, kPopupHeight};
        FillRect(context, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        Rectangle(context, 0, 0, kPopupWidth, kPopupHeight);
        RECT text{6, 6, kPopupWidth - 6, kPopupHeight - 6};
        DrawTextA(context, MODULE_PopupText.c_str(), -1, &text, DT_LEFT | DT_WORDBREAK);
        EndPaint(a_Window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_KEYDOWN:
        DestroyWindow(a_Window);
        return 0;
    case WM_DESTROY:
        if (MODULE_Popup == a_Window)
        {
            MODULE_Popup = nullptr;
        }
        return 0;
    default:
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
}

void ShowPopup(const std::string& a_Text)
{
    static const bool registered = []
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &PopupProc;
        windowClass.lpszClassName = kPopupClass;
        return RegisterClassA(&windowClass) != 0;
    }();
    if (!registered)
    {
        return;
    }
    if (MODULE_Popup != nullptr)
    {
        DestroyWindow(MODULE_Popup);
    }
    MODULE_PopupText = a_Text;
    POINT mouse{};
    GetCursorPos(&mouse);
    MODULE_Popup = CreateWindowExA(WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, mouse.x, mouse.y, kPopupWidth,
                                   kPopupHeight, nullptr, nullptr, nullptr, nullptr);
    if (MODULE_Popup == nullptr)
    {
        return;
    }
    ShowWindow(MODULE_Popup, SW_SHOW);
    SetFocus(MODULE_Popup);
    SetCapture(MODULE_Popup);
}
} // namespace

BOOL WinHelpA(HWND, LPCSTR a_HelpFile, UINT a_Command, UINT_PTR a_Data)
{
    const std::string file = a_HelpFile != nullptr ? a_HelpFile : "";
    MODULE_Calls.push_back({file, a_Command, a_Data});
    const std::string line = "WinHelp " + file + " command " + std::to_string(a_Command) + " data " +
                             std::to_string(a_Data);
    OutputDebugStringA((line + "\n").c_str());
    if (a_Command != HELP_QUIT)
    {
        ShowPopup("Help: " + file + "\nCommand " + std::to_string(a_Command) + ", topic " +
                  std::to_string(a_Data));
    }
    return TRUE;
}

namespace win32
{
const std::vector<HelpCall>& HelpCalls()
{
    return MODULE_Calls;
}

void ClearHelpCalls()
{
    MODULE_Calls.clear();
    if (MODULE_Popup != nullptr)
    {
        DestroyWindow(MODULE_Popup);
    }
}

HWND HelpPopupWindow()
{
    return MODULE_Popup;
}
} // namespace win32
