/*
 * Paints controls into a headless window and reads the pixels back. TRedControl fills its window
 * and TMarker, a windowless child, draws over it, so the colours show both the order of painting
 * and the offset of the child. A window appears only once Handle is called, and painting happens
 * only while messages are pumped, so the tests call Handle, pump and then look.
 */
#include "vcl/CustomControl.h"
#include "vcl/GraphicControl.h"

#include "win32/GdiPaint.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace vcl;

// Red is the lowest byte of the value and blue the third.
constexpr TColor kRed = 0x0000FF; // as the device context takes it

// Paints its client area red and counts its paints.
class TRedControl : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        Canvas().Brush().Color = kRed;
        Canvas().FillRect(ClientRect());
    }
};

constexpr TColor kBlue = 0xFF0000; // as the device context takes it

// Notes the colour it finds under its top-left pixel and marks that pixel blue.
class TMarker : public TGraphicControl
{
public:
    using TGraphicControl::TGraphicControl;
    // Starts at a value other than kRed, so a Paint that never ran fails the test.
    TColor Found = -1;

protected:
    void Paint() override
    {
        // Coordinates are relative to the marker itself. The pixel is read before it is
        // overwritten, to catch what the parent painted there.
        Found = Canvas().Pixel(0, 0);
        Canvas().SetPixel(0, 0, kBlue);
    }
};

class CustomControlPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        m_Control = std::make_unique<TRedControl>(nullptr);
        m_Control->SetBounds(0, 0, 30, 20);
    }
    void TearDown() override
    {
        // The control goes first, while the window system that holds its window is still there.
        m_Control.reset();
        win32::ResetWindowSystem();
        host::ResetHost();
    }
    static void Pump()
    {
        MSG message;
        // Runs until the queue is empty, paint messages included. No key input is involved, so
        // nothing needs translating.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            DispatchMessageA(&message);
        }
    }
    TColor WindowPixel(int a_X, int a_Y) const
    {
        const HDC context = GetDC(m_Control->Handle());
        const TColor color = static_cast<TColor>(GetPixel(context, a_X, a_Y));
        ReleaseDC(m_Control->Handle(), context);
        return color;
    }

    std::unique_ptr<TRedControl> m_Control;
};

TEST_F(CustomControlPaint, PaintDrawsIntoTheWindowAndInvalidateAsksAgain)
{
    // Asking for the handle creates the window, and the new window asks for its first paint.
    m_Control->Handle();
    Pump();
    EXPECT_EQ(m_Control->Paints, 1);
    // The last pixel of the 30 by 20 window, so the fill reached the far corner.
    EXPECT_EQ(WindowPixel(29, 19), kRed);
    EXPECT_EQ(m_Control->Canvas().Handle(), nullptr) << "the canvas lets go after painting";

    m_Control->Invalidate();
    Pump();
    EXPECT_EQ(m_Control->Paints, 2);
}

TEST_F(CustomControlPaint, GraphicChildPaintsOverTheParentAtItsPlace)
{
    auto* marker = new TMarker(nullptr);
    marker->SetBounds(5, 6, 10, 4);
    marker->SetParent(m_Control.get());
    m_Control->Handle();
    Pump();

    EXPECT_EQ(marker->Found, kRed) << "the parent's pixels lie under the control";
    // The marker's pixel 0, 0 is the parent's 5, 6. Its neighbour stays red because only one pixel
    // was marked.
    EXPECT_EQ(WindowPixel(5, 6), kBlue);
    EXPECT_EQ(WindowPixel(6, 6), kRed);
    EXPECT_EQ(marker->Canvas().Handle(), nullptr);
}

TEST_F(CustomControlPaint, WindowlessChildInvalidatesItsRectangleInTheParent)
{
    m_Control->Handle();
    // Uses up the first paint, so that the update rectangle read below comes from the child alone.
    Pump();
    auto* child = new TControl(nullptr);
    child->SetBounds(5, 6, 10, 4);
    child->SetParent(m_Control.get());

    child->Invalidate();

    RECT update{};
    // Nothing is pumped after Invalidate, since painting would empty the update region.
    ASSERT_TRUE(GetUpdateRect(m_Control->Handle(), &update, FALSE));
    EXPECT_EQ(update.left, 5);
    EXPECT_EQ(update.top, 6);
    // Right and bottom are exclusive: 5 + 10 = 15 and 6 + 4 = 10.
    EXPECT_EQ(update.right, 15);
    EXPECT_EQ(update.bottom, 10);
}
} // namespace
