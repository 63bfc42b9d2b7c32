#pragma once
// The fixture of the main window's and input devices' tests: the utility library's
// fixture on a fresh headless host, with the input handles a test makes cleaned up
// after it.

#include "WexMainWindow.h"
#include "WexTest.h"

#include "dinput/DirectInput.h"
#include "host/HeadlessHost.h"

#include <deque>

class CWexMainWindowTest : public CWexTest
{
protected:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 480;

    void SetUp() override
    {
        CWexTest::SetUp();
        m_Host = &host::UseFreshHeadlessHost();
    }

    void TearDown() override
    {
        CWexMainWindow::ResetForTests();
        for (CWexInputHandle* handle : m_Handles)
        {
            delete handle;
        }
        CWexTest::TearDown();
    }

    // The window singleton with its window made, windowed or full screen.
    CWexMainWindow& CreateWindow(bool a_Windowed = true)
    {
        CWexMainWindow* window = CWexMainWindow::CreateInstance();
        EXPECT_TRUE(window->Create(INSTANCE, "Kadro", WIDTH, HEIGHT, a_Windowed));
        return *window;
    }

    // A handle that the fixture deletes when the test has not destroyed it; the
    // reference stays valid for the whole test.
    CWexInputHandle*& MakeHandle(CWexMainWindow& a_Window, const char* a_Name, bool a_Exclusive)
    {
        m_Handles.push_back(a_Window.CreateInputHandle(a_Name, a_Exclusive));
        return m_Handles.back();
    }

    // Takes and handles every pending message as the application's loop does.
    static std::vector<MSG> ProcessAll(CWexMainWindow& a_Window)
    {
        std::vector<MSG> taken;
        MSG message{};
        while (a_Window.ProcessMessage(message))
        {
            taken.push_back(message);
        }
        return taken;
    }

    // The program's instance: with it, class resources are looked for in the program.
    inline static const HINSTANCE INSTANCE = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));

    host::HeadlessHost* m_Host = nullptr;
    std::deque<CWexInputHandle*> m_Handles;
};
