#pragma once
// Control tests: a fresh headless window system with a 200 x 100 form at the screen's
// origin, the queue pumped until empty, pixels of windows and bitmaps read back, and
// the text of an assertion a call raises.

#include "vcl/Bitmap.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

#include "win32/GdiPaint.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace controls_test
{
class FormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        vcl::ResetForms();
        m_Form = new vcl::TForm(nullptr);
        m_Form->SetBounds(0, 0, 200, 100);
    }
    void TearDown() override
    {
        delete m_Form;
        vcl::ResetForms();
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
    // The form's client pixel as red + green * 256 + blue * 65536.
    vcl::TColor FormPixel(int a_X, int a_Y) const
    {
        const HDC context = GetDC(m_Form->Handle());
        const auto color = static_cast<vcl::TColor>(GetPixel(context, a_X, a_Y));
        ReleaseDC(m_Form->Handle(), context);
        return color;
    }
    // Pixels of the colour in the form's box.
    int FormCount(vcl::TColor a_Color, RECT a_Box) const
    {
        int count = 0;
        for (int y = a_Box.top; y < a_Box.bottom; ++y)
            for (int x = a_Box.left; x < a_Box.right; ++x)
                count += FormPixel(x, y) == a_Color ? 1 : 0;
        return count;
    }
    void Click(int a_X, int a_Y)
    {
        m_Host->PostMouseMove(a_X, a_Y);
        m_Host->PostMouseButton(host::MouseButton::Left, true);
        m_Host->PostMouseButton(host::MouseButton::Left, false);
    }

    host::HeadlessHost* m_Host = nullptr;
    vcl::TForm* m_Form = nullptr;
};

// The system colour as red + green * 256 + blue * 65536.
inline vcl::TColor Rgb(vcl::TColor a_Color)
{
    return static_cast<vcl::TColor>(vcl::ColorToRGB(a_Color));
}

// The bitmap's pixel as red + green * 256 + blue * 65536.
inline vcl::TColor BitmapPixel(vcl::TBitmap& a_Bitmap, int a_X, int a_Y)
{
    return a_Bitmap.Canvas().Pixel(a_X, a_Y);
}

// A a_Width x a_Height bitmap of one colour.
inline void FillBitmap(vcl::TBitmap& a_Bitmap, int a_Width, int a_Height, vcl::TColor a_Color)
{
    a_Bitmap.SetSize(a_Width, a_Height);
    a_Bitmap.Canvas().Brush().Color = a_Color;
    a_Bitmap.Canvas().FillRect({0, 0, a_Width, a_Height});
}

// The message of the assertion a_Call raises without the unit and line; empty when it
// raises none.
inline std::string AssertionText(const std::function<void()>& a_Call)
{
    try
    {
        a_Call();
    }
    catch (const vcl::EAssertionFailed& a_Error)
    {
        const std::string& message = a_Error.Message();
        return message.substr(0, message.rfind(" ("));
    }
    return {};
}
} // namespace controls_test
