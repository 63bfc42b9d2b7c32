#pragma once
// Form tests of the skin: a fresh headless window system, application and screen per
// test, and the message queue pumped until empty as the program's loop does.

#include "vcl/Forms.h"

#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

namespace skin_testing
{
class SkinFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        vcl::ResetForms();
    }
    void TearDown() override
    {
        vcl::ResetForms();
        win32::ResetWindowSystem();
        host::ResetHost();
    }
    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    void Key(int a_ScanCode)
    {
        m_Host->PostKey(a_ScanCode, true);
        m_Host->PostKey(a_ScanCode, false);
        Pump();
    }

    host::HeadlessHost* m_Host = nullptr;
};
} // namespace skin_testing
