#pragma once
// Painting tests: a fresh headless window system, the queue pumped until empty, and
// a window's client pixels read back as colours; form tests: the same with a form, not
// yet placed or shown.

#include "vcl/Color.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"

#include "win32/GdiPaint.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

namespace vcl_test
{
class PaintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
    }
    void TearDown() override
    {
        win32::ResetWindowSystem();
        host::ResetHost();
    }

    static void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            DispatchMessageA(&message);
        }
    }
    // The pixel of the window's client area as red + green * 256 + blue * 65536.
    static vcl::TColor WindowPixel(HWND a_Window, int a_X, int a_Y)
    {
        const HDC context = GetDC(a_Window);
        const auto color = static_cast<vcl::TColor>(GetPixel(context, a_X, a_Y));
        ReleaseDC(a_Window, context);
        return color;
    }

    host::HeadlessHost* m_Host = nullptr;
};

class FormFixture : public PaintTest
{
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        vcl::ResetForms();
        m_Form = new vcl::TForm(nullptr);
    }
    void TearDown() override
    {
        delete m_Form;
        vcl::ResetForms();
        PaintTest::TearDown();
    }

    vcl::TForm* m_Form = nullptr;
};
} // namespace vcl_test
