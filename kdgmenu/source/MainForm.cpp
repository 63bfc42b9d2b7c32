#include "MainForm.h"

#include "CoolBug.h"

#include "Finalize.h"

#include "win32/Gdi.h"
#include "win32/Message.h"
#include "win32/Window.h"

namespace
{
constexpr const char* WINDOW_CLASS = "TfrmMain";

LRESULT MainWindowProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    switch (a_Message)
    {
    case WM_CLOSE:
        DestroyWindow(a_Window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
}

void RegisterWindowClass()
{
    WNDCLASSA windowClass{};
    if (GetClassInfoA(nullptr, WINDOW_CLASS, &windowClass))
        return;
    windowClass.lpfnWndProc = &MainWindowProc;
    windowClass.lpszClassName = WINDOW_CLASS;
    windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
    VCL_ASSERT(RegisterClassA(&windowClass) != 0, "TfrmMain.FormCreate: RegisterClass failed");
}
} // namespace

TfrmMain::TfrmMain(const std::string& a_Caption)
{
    Debug().InProc("TfrmMain.FormCreate", 0);
    RegisterWindowClass();
    m_Handle = CreateWindowExA(0, WINDOW_CLASS, a_Caption.c_str(), WS_POPUP, 0, 0, WIDTH, HEIGHT, nullptr,
                               nullptr, nullptr, nullptr);
    VCL_ASSERT(m_Handle != nullptr, "TfrmMain.FormCreate: CreateWindow failed");
    Debug().ExitProc();
}

TfrmMain::~TfrmMain()
{
    Debug().InProc("TfrmMain.FormDestroy", 0);
    if (IsWindow(m_Handle))
        DestroyWindow(m_Handle);
    Debug().ExitProc();
    TFinalizationList::Finalize();
}

void TfrmMain::Show()
{
    ShowWindow(m_Handle, SW_SHOW);
    UpdateWindow(m_Handle);
}

void RunMessageLoop()
{
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
