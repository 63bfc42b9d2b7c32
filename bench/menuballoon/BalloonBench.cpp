// Painting the help agent's balloon as the main screen shows it: 140 wide below the
// agent, with a caption and four links, painted into a bitmap the way its window
// paints (the body filled, the outline drawn, the region's points built from the point
// table), and the window region made from those points and set.
#include "BalloonShape.h"
#include "FormBalloon.h"

#include "Finalize.h"
#include "WexButtonKinds.h"

#include "vcl/Bitmap.h"
#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/Panel.h"
#include "win32/GdiRegion.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
// A fresh headless window system with a screen, the agent's panel on it and the
// balloon filled and shown beside the panel.
class Stage
{
public:
    Stage()
    {
        host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        vcl::ResetForms();
        m_Screen = std::make_unique<vcl::TForm>(nullptr);
        m_Screen->SetBounds(0, 0, 800, 600);
        auto* anchor = new vcl::TPanel(m_Screen.get());
        anchor->SetParent(m_Screen.get());
        anchor->SetBounds(12, 104, 44, 66);
        m_Screen->Show();
        m_Balloon = std::make_unique<TfrmBalloon>(nullptr);
        m_Balloon->SetBalloonStyle(true);
        m_Balloon->SetBalloonPosition(bpTopLeft);
        m_Balloon->SetBalloonWidth(140);
        m_Balloon->Reset("Waar kan ik je mee helpen?");
        for (const char* text : {"Hoe speel ik een spel?", "Wat betekenen de knoppen op dit scherm?",
                                 "Hoe bewaar ik mijn spel?", "Opties"})
        {
            m_Balloon->AddLink(text, 1, true, vcl::TNotifyEvent{});
        }
        m_Balloon->FitHeight();
        m_Balloon->ShowAt(anchor);
    }
    ~Stage()
    {
        m_Balloon.reset();
        m_Screen.reset();
        ResetWexButtons();
        TFinalizationList::Finalize();
        vcl::ResetForms();
        win32::ResetWindowSystem();
        host::ResetHost();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    TfrmBalloon& Balloon() { return *m_Balloon; }

private:
    std::unique_ptr<vcl::TForm> m_Screen;
    std::unique_ptr<TfrmBalloon> m_Balloon;
};

// One paint into the bitmap, out of line so that a profiler counts its calls; a_NewShape
// first turns the pointer to the other top position.
[[gnu::noinline]] void PaintOnce(TfrmBalloon& a_Balloon, vcl::TBitmap& a_Picture, bool a_NewShape)
{
    if (a_NewShape)
    {
        a_Balloon.SetBalloonPosition(a_Balloon.BalloonPosition() == bpTopLeft ? bpTopRight : bpTopLeft);
    }
    a_Balloon.PaintTo(a_Picture.Canvas().Handle(), 0, 0);
}

// The region's points from the table, the polygon region and setting it on the window,
// as the paint of a changed shape does; out of line as above.
[[gnu::noinline]] void SetRegionOnce(HWND a_Window, int a_Width, int a_Height)
{
    const std::vector<POINT> points =
        BalloonRegion(bpTopLeft, a_Width, a_Height, BalloonPointerPlace(a_Width));
    SetWindowRgn(a_Window, CreatePolygonRgn(points.data(), static_cast<int>(points.size()), WINDING), TRUE);
}

// Argument 0: the shape stays, so the region's points are built and found unchanged;
// 1: the pointer alternates between the two top positions, so every paint sets a new
// window region as well.
void BM_BalloonPaint(benchmark::State& a_State)
{
    Stage stage;
    TfrmBalloon& balloon = stage.Balloon();
    const bool newShape = a_State.range(0) != 0;
    vcl::TBitmap picture;
    picture.SetSize(balloon.Width(), balloon.Height());
    for (auto _ : a_State)
    {
        PaintOnce(balloon, picture, newShape);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BalloonPaint)->ArgName("newregion")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BalloonRegion(benchmark::State& a_State)
{
    Stage stage;
    TfrmBalloon& balloon = stage.Balloon();
    const HWND window = balloon.Handle();
    const int width = balloon.Width();
    const int height = balloon.Height();
    for (auto _ : a_State)
    {
        SetRegionOnce(window, width, height);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BalloonRegion)->Unit(benchmark::kMicrosecond);
} // namespace
