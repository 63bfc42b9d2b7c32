// The compositor: a full 800 x 600 screen form with a dialog layer cut to a
// region on top, put together into one frame.
#include "win32/GdiPaint.h"
#include "win32/GdiRegion.h"
#include "win32/Message.h"
#include "win32/WindowCompositor.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
// Paints straight into the window's device context, because the class uses the default window
// procedure, which draws no colour of its own. The class "Layer" must be registered before the
// first call. Windows made here stay until the window system is reset.
HWND Layer(DWORD a_ExStyle, int a_X, int a_Y, int a_Width, int a_Height, COLORREF a_Color)
{
    const HWND window = CreateWindowExA(a_ExStyle, "Layer", "Layer", WS_POPUP | WS_VISIBLE, a_X, a_Y, a_Width,
                                        a_Height, nullptr, nullptr, nullptr, nullptr);
    const HDC context = GetDC(window);
    const RECT client{0, 0, a_Width, a_Height};
    const HBRUSH brush = CreateSolidBrush(a_Color);
    FillRect(context, &client, brush);
    DeleteObject(brush);
    ReleaseDC(window, context);
    return window;
}

void BM_ComposeScreenWithDialog(benchmark::State& a_State)
{
    host::UseFreshHeadlessHost();
    win32::ResetWindowSystem();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "Layer";
    RegisterClassA(&windowClass);
    Layer(0, 0, 0, 800, 600, RGB(20, 40, 60));
    // Centred on the screen: (800 - 400) / 2 = 200 and (600 - 300) / 2 = 150.
    const HWND dialog = Layer(WS_EX_TOPMOST, 200, 150, 400, 300, RGB(200, 180, 160));
    if (a_State.range(0) != 0)
    {
        // The dialog's rectangle with 20 pixels cut off each corner, in coordinates of the window
        // and not of the screen.
        const POINT corners[] = {{20, 0},    {380, 0},  {400, 20}, {400, 280},
                                 {380, 300}, {20, 300}, {0, 280},  {0, 20}};
        // After a successful call the region belongs to the window, so it isn't deleted here.
        SetWindowRgn(dialog, CreatePolygonRgn(corners, 8, WINDING), FALSE);
    }
    // Kept outside the loop so that its memory can be used again for each frame.
    std::vector<uint32_t> frame;
    for (auto _ : a_State)
    {
        win32::compositor::Compose(frame, 800, 600, 0, 0);
        benchmark::DoNotOptimize(frame.data());
    }
    a_State.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);
    win32::ResetWindowSystem();
    host::ResetHost();
}
BENCHMARK(BM_ComposeScreenWithDialog)->ArgName("region")->Arg(0)->Arg(1);
} // namespace
