#pragma once
// A fixture for tests of the window calls: a fresh headless host and window
// system per test, and a window class whose procedure records every message.

#include "win32/Message.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace win32_test
{
struct Received
{
    HWND Window;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
};

class WindowTest : public ::testing::Test
{
protected:
    static constexpr const char* kClassName = "Recorder";

    void SetUp() override
    {
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        Log().clear();
        Reaction() = nullptr;
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &RecordingProc;
        windowClass.lpszClassName = kClassName;
        windowClass.cbWndExtra = 16;
        ASSERT_NE(RegisterClassA(&windowClass), 0);
    }

    void TearDown() override
    {
        Reaction() = nullptr;
        win32::ResetWindowSystem();
        host::ResetHost();
    }

    // A top-level window of the recording class with the given client size.
    HWND CreateTopLevel(DWORD a_Style = WS_POPUP, int a_X = 0, int a_Y = 0, int a_Width = 640,
                        int a_Height = 480)
    {
        return CreateWindowExA(0, kClassName, "Window", a_Style, a_X, a_Y, a_Width, a_Height, nullptr,
                               nullptr, nullptr, nullptr);
    }

    HWND CreateChild(HWND a_Parent, int a_X, int a_Y, int a_Width, int a_Height, DWORD a_Style = WS_VISIBLE)
    {
        return CreateWindowExA(0, kClassName, "Child", WS_CHILD | a_Style, a_X, a_Y, a_Width, a_Height,
                               a_Parent, nullptr, nullptr, nullptr);
    }

    // The messages received, in order, optionally only those of one window.
    static std::vector<UINT> Messages(HWND a_Window = nullptr)
    {
        std::vector<UINT> messages;
        for (const Received& received : Log())
        {
            if (a_Window == nullptr || received.Window == a_Window)
            {
                messages.push_back(received.Message);
            }
        }
        return messages;
    }

    static const Received* Find(UINT a_Message)
    {
        for (const Received& received : Log())
        {
            if (received.Message == a_Message)
            {
                return &received;
            }
        }
        return nullptr;
    }

    // Takes every pending message and dispatches it.
    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    static std::vector<Received>& Log()
    {
        static std::vector<Received> log;
        return log;
    }

    // A test's own answer to a message; returns true when it answered.
    using ReactionFunction = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;
    static ReactionFunction& Reaction()
    {
        static ReactionFunction reaction;
        return reaction;
    }

    static LRESULT RecordingProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
    {
        Log().push_back(Received{a_Window, a_Message, a_WParam, a_LParam});
        LRESULT result = 0;
        if (Reaction() && Reaction()(a_Window, a_Message, a_WParam, a_LParam, result))
        {
            return result;
        }
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }

    host::HeadlessHost* m_Host = nullptr;
};
} // namespace win32_test
