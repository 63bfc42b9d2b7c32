// The compositor: windows draw into their own pixels through their device contexts,
// cut to the paint area; the frame the host shows stacks the layers, children on
// their parents, regions cutting windows and transparent children showing their
// parent.

#include "WindowTestSupport.h"

#include "win32/GdiPaint.h"
#include "win32/GdiRegion.h"

namespace
{
class WindowCompositorTest : public win32_test::WindowTest
{
protected:
    // Fills the client area through a device context, which changes the window's own pixels. The
    // host's frame shows the result only after the next Pump.
    static void Paint(HWND a_Window, COLORREF a_Color)
    {
        const HDC context = GetDC(a_Window);
        RECT client{};
        GetClientRect(a_Window, &client);
        const HBRUSH brush = CreateSolidBrush(a_Color);
        EXPECT_EQ(FillRect(context, &client, brush), 1);
        DeleteObject(brush);
        ReleaseDC(a_Window, context);
    }

    uint32_t Shown(int a_X, int a_Y) const
    {
        const auto& frame = m_Host->GetLastFrame();
        // The frame's pixels lie row by row, so a point is found at y * width + x.
        return frame.Pixels[static_cast<size_t>(a_Y) * frame.Width + a_X];
    }

    HWND Create(DWORD a_ExStyle, DWORD a_Style, int a_X, int a_Y, int a_Width, int a_Height, HWND a_Parent)
    {
        return CreateWindowExA(a_ExStyle, kClassName, "Layer", a_Style | WS_VISIBLE, a_X, a_Y, a_Width,
                               a_Height, a_Parent, nullptr, nullptr, nullptr);
    }
};

// Frame pixels are 0xRRGGBB, while a COLORREF holds red in its lowest byte: RGB(255, 0, 0) is
// 0x0000FF but appears in the frame as 0xFF0000.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kWhite = 0xFFFFFF;

TEST_F(WindowCompositorTest, TheFrameStacksLayersChildrenAndRegions)
{
    const HWND main = Create(0, WS_POPUP, 0, 0, 200, 100, nullptr);
    // The child covers 10 to 49 in both directions, so (49, 49) is its last pixel and (50, 50)
    // belongs to the parent again.
    const HWND child = Create(0, WS_CHILD, 10, 10, 40, 40, main);
    const HWND clear = Create(WS_EX_TRANSPARENT, WS_CHILD, 100, 10, 40, 40, main);
    const HWND popup = Create(WS_EX_TOPMOST, WS_POPUP, 150, 0, 50, 50, nullptr);
    // The region keeps the popup's left 25 columns, x = 150 to 174 in the frame, so x = 160 shows
    // the popup and x = 180 the window below. By the Win32 rule the window owns the region after
    // this call, so the test does not delete it.
    SetWindowRgn(popup, CreateRectRgn(0, 0, 25, 50), FALSE);
    Pump();
    // The first Pump shows what creating the windows changed; from here the count moves only for
    // new changes.
    const int framesBefore = m_Host->GetFrameCount();
    Pump();
    EXPECT_EQ(m_Host->GetFrameCount(), framesBefore) << "nothing drew, nothing is shown";

    Paint(main, RGB(255, 0, 0));
    Paint(child, RGB(0, 255, 0));
    Paint(clear, RGB(0, 0, 255));
    Paint(popup, RGB(255, 255, 255));
    Pump();
    // Four windows drew, yet one Pump shows them together in a single frame.
    ASSERT_EQ(m_Host->GetFrameCount(), framesBefore + 1);
    ASSERT_EQ(m_Host->GetLastFrame().Width, 200);
    EXPECT_EQ(Shown(5, 5), kRed);
    EXPECT_EQ(Shown(10, 10), kGreen);
    EXPECT_EQ(Shown(49, 49), kGreen);
    EXPECT_EQ(Shown(50, 50), kRed);
    EXPECT_EQ(Shown(110, 20), kRed) << "a transparent child shows its parent";
    EXPECT_EQ(Shown(160, 10), kWhite);
    EXPECT_EQ(Shown(180, 10), kRed) << "outside the region the window below shows";

    // Hiding a layer changes the frame without any drawing.
    ShowWindow(popup, SW_HIDE);
    Pump();
    EXPECT_EQ(Shown(160, 10), kRed);
}

TEST_F(WindowCompositorTest, PaintingChangesOnlyTheUpdateArea)
{
    const HWND main = Create(0, WS_POPUP, 0, 0, 100, 100, nullptr);
    Paint(main, RGB(255, 0, 0));
    Pump();
    // Handles WM_PAINT alone and leaves other messages to the usual handling. It fills the whole
    // client area on purpose, so any limit on the result comes from the context of BeginPaint.
    Reaction() = [](HWND a_Window, UINT a_Message, WPARAM, LPARAM, LRESULT&)
    {
        if (a_Message != WM_PAINT)
        {
            return false;
        }
        PAINTSTRUCT paint{};
        const HDC context = BeginPaint(a_Window, &paint);
        const RECT everything{0, 0, 100, 100};
        // A system colour index plus one, cast to a brush handle, stands for that colour's brush
        // and needs no deleting.
        FillRect(context, &everything, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
        EndPaint(a_Window, &paint);
        return true;
    };
    const RECT corner{0, 0, 10, 10};
    // Only 0 to 9 in each direction are invalid, so (9, 9) turns white while (10, 9) keeps the red
    // drawn earlier.
    InvalidateRect(main, &corner, FALSE);
    Pump();
    EXPECT_EQ(Shown(9, 9), kWhite);
    EXPECT_EQ(Shown(10, 9), kRed);
}
} // namespace
