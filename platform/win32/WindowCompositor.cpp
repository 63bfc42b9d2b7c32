#include "win32/WindowCompositor.h"

#include "win32/WindowHost.h"
#include "win32/WindowRegion.h"
#include "win32/WindowSurface.h"
#include "win32/WindowTree.h"

#include "host/Host.h"

#include <algorithm>
#include <cstring>

namespace
{
using win32::tree::LookUp;
using win32::tree::WindowRecord;

constexpr uint32_t kColorBits = 0x00FFFFFF;

struct Frame
{
    std::vector<uint32_t>& Pixels;
    int Width;
    int Height;
    POINT Origin; // screen position of pixel (0, 0)
};

// Frame pixels [a_First, a_Last) of a row from the surface row a_SurfaceY, whose
// pixel 0 lies at frame column a_Left; what the surface does not cover is black.
void CopySpan(uint32_t* a_Row, LONG a_First, LONG a_Last, const win32::gdi::DibSection* a_Surface,
              LONG a_SurfaceY, LONG a_Left)
{
    LONG covered = a_First;
    if (a_Surface != nullptr && a_SurfaceY < a_Surface->Height)
    {
        covered = std::clamp(a_Left + a_Surface->Width, a_First, a_Last);
        const BYTE* source = a_Surface->Pixels.data() + a_Surface->RowOffset(a_SurfaceY);
        for (LONG x = a_First; x < covered; ++x)
        {
            uint32_t pixel = 0;
            std::memcpy(&pixel, source + static_cast<size_t>(x - a_Left) * 4, 4);
            a_Row[x] = pixel & kColorBits;
        }
    }
    std::fill(a_Row + covered, a_Row + std::max(covered, a_Last), 0u);
}

bool IsShown(const WindowRecord& a_Window)
{
    return (a_Window.Style & WS_VISIBLE) != 0;
}

// Lays a surface whose pixel (0, 0) lies at a_Left, a_Top of the frame on the rows and
// columns of a_Area (frame coordinates), cut to the window's region; a_RegionLeft and
// a_RegionTop place the surface within the window rectangle, to which the region is
// relative.
void LaySurface(Frame& a_Frame, const WindowRecord& a_Window, const win32::gdi::DibSection* a_Surface,
                const RECT& a_Area, LONG a_Left, LONG a_Top, LONG a_RegionLeft, LONG a_RegionTop)
{
    const win32::gdi::Region* region = win32::regions::Of(a_Window.Handle);
    std::vector<std::pair<LONG, LONG>> spans;
    for (LONG y = a_Area.top; y < a_Area.bottom; ++y)
    {
        spans.clear();
        const LONG surfaceY = y - a_Top;
        if (region == nullptr)
        {
            spans.emplace_back(a_Area.left, a_Area.right);
        }
        else
        {
            // Region spans are relative to the window rectangle; move them onto the frame.
            region->RowSpans(surfaceY + a_RegionTop, spans);
            for (auto& span : spans)
            {
                span = {std::max(span.first - a_RegionLeft + a_Left, a_Area.left),
                        std::min(span.second - a_RegionLeft + a_Left, a_Area.right)};
            }
        }
        uint32_t* row = a_Frame.Pixels.data() + static_cast<size_t>(y) * a_Frame.Width;
        for (const auto& [first, last] : spans)
        {
            if (first < last)
            {
                CopySpan(row, first, last, a_Surface, surfaceY, a_Left);
            }
        }
    }
}

// The frame's pixels around the client area, where the window has painted them.
void LayFrame(Frame& a_Frame, const WindowRecord& a_Window, const RECT& a_Clip)
{
    const win32::gdi::DibSection* pixels = win32::surface::FindFrame(a_Window.Handle);
    if (pixels == nullptr)
    {
        return;
    }
    const POINT parent = win32::tree::ParentOriginOnScreen(a_Window);
    const LONG left = parent.x + a_Window.Rect.left - a_Frame.Origin.x;
    const LONG top = parent.y + a_Window.Rect.top - a_Frame.Origin.y;
    RECT area{left, top, left + pixels->Width, top + pixels->Height};
    if (IntersectRect(&area, &area, &a_Clip))
    {
        LaySurface(a_Frame, a_Window, pixels, area, left, top, 0, 0);
    }
}

// Lays a window's frame and client pixels on the frame within a_Clip (frame
// coordinates), then its children from back to front.
void Layer(Frame& a_Frame, const WindowRecord& a_Window, RECT a_Clip)
{
    const bool transparent =
        (a_Window.ExStyle & WS_EX_TRANSPARENT) != 0 && !win32::tree::IsTopLevel(a_Window);
    if (!transparent)
    {
        LayFrame(a_Frame, a_Window, a_Clip);
    }
    const POINT origin = win32::tree::ClientOriginOnScreen(a_Window);
    const RECT client = win32::tree::ClientRectInParent(a_Window);
    const LONG left = origin.x - a_Frame.Origin.x;
    const LONG top = origin.y - a_Frame.Origin.y;
    const RECT area{left, top, left + client.right - client.left, top + client.bottom - client.top};
    if (!IntersectRect(&a_Clip, &a_Clip, &area))
    {
        return;
    }
    if (!transparent)
    {
        // The region is given relative to the window rectangle, which the frame holds back.
        LaySurface(a_Frame, a_Window, win32::surface::Find(a_Window.Handle), a_Clip, left, top,
                   a_Window.Frame.left, a_Window.Frame.top);
    }
    for (auto child = a_Window.Children.rbegin(); child != a_Window.Children.rend(); ++child)
    {
        const WindowRecord* record = LookUp(*child);
        if (record != nullptr && IsShown(*record))
        {
            Layer(a_Frame, *record, a_Clip);
        }
    }
}
} // namespace

namespace win32::compositor
{
std::vector<HWND> LayersFrontToBack()
{
    std::vector<HWND> layers = tree::Desktop().Children;
    std::stable_partition(layers.begin(), layers.end(),
                          [](HWND a_Window)
                          {
                              const WindowRecord* record = LookUp(a_Window);
                              return record != nullptr && (record->ExStyle & WS_EX_TOPMOST) != 0;
                          });
    return layers;
}

void Compose(std::vector<uint32_t>& a_Frame, int a_Width, int a_Height, int a_OriginX, int a_OriginY)
{
    a_Frame.assign(static_cast<size_t>(std::max(a_Width, 0)) * static_cast<size_t>(std::max(a_Height, 0)), 0);
    Frame frame{a_Frame, a_Width, a_Height, POINT{a_OriginX, a_OriginY}};
    const std::vector<HWND> layers = LayersFrontToBack();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    {
        const WindowRecord* record = LookUp(*layer);
        if (record != nullptr && IsShown(*record))
        {
            Layer(frame, *record, RECT{0, 0, a_Width, a_Height});
        }
    }
}

bool PresentIfChanged()
{
    const HWND hostWindow = hostlink::GetHostWindow();
    if (hostWindow == nullptr || !surface::TakeChanged())
    {
        return false;
    }
    const RECT area = hostlink::HostArea();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    static std::vector<uint32_t> MODULE_Frame;
    Compose(MODULE_Frame, width, height, area.left, area.top);
    if (!MODULE_Frame.empty())
    {
        host::GetHost().PresentFrame(MODULE_Frame.data(), width, height, width);
    }
    return true;
}
} // namespace win32::compositor
