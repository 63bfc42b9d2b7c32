#include "glide/DrawCommand.h"

#include "glide/BoardState.h"

#include <algorithm>
#include <cstring>

namespace glide
{

namespace
{

// Sets a_Count values from a_Row on: copies a_Filled, a row set so before, when there is
// one (a wide copy, where a fill of 16-bit values goes one by one). Returns the row.
const uint16_t* SetRow(uint16_t* a_Row, size_t a_Count, uint16_t a_Value, const uint16_t* a_Filled)
{
    if (a_Filled != nullptr)
    {
        std::memcpy(a_Row, a_Filled, a_Count * sizeof(uint16_t));
    }
    else
    {
        std::fill_n(a_Row, a_Count, a_Value);
    }
    return a_Row;
}

// A cleared pixel is a part of a row's copy, a small part of a drawn pixel's work.
constexpr double kClearedPixelWork = 1.0 / 16.0;

} // namespace

void ClearRows(BoardState& a_State, const ClearSetup& a_Setup, const RowShare& a_Share)
{
    const ClipWindow& clip = a_Setup.m_Clip;
    if (clip.m_MaxX <= clip.m_MinX)
    {
        return;
    }
    const size_t count = static_cast<size_t>(clip.m_MaxX - clip.m_MinX);
    const uint16_t* colors = nullptr;
    const uint16_t* depths = nullptr;
    const auto clearRow = [&](int64_t a_Y)
    {
        const size_t start = static_cast<size_t>(a_Y) * static_cast<size_t>(a_State.m_Width) +
                             static_cast<size_t>(clip.m_MinX);
        if (a_Setup.m_ClearColor)
        {
            colors = SetRow(a_State.BackBuffer() + start, count, a_Setup.m_Color, colors);
        }
        if (a_Setup.m_ClearDepth)
        {
            depths = SetRow(a_State.m_DepthBuffer.data() + start, count, a_Setup.m_Depth, depths);
        }
    };
    // Only the share's own rows, run by run.
    for (int64_t y = a_Share.FirstOwned(clip.m_MinY); y < clip.m_MaxY;)
    {
        const int64_t end = std::min<int64_t>(clip.m_MaxY, a_Share.RunEnd(y));
        for (; y < end; y += a_Share.Stride())
        {
            clearRow(y);
        }
        y = a_Share.FirstOwned(end);
    }
}

RowRange RowsOf(const DrawCommand& a_Command)
{
    if (const auto* triangle = std::get_if<TriangleSetup>(&a_Command.m_Work))
    {
        // Within the clip window.
        return {static_cast<int32_t>(triangle->m_FirstRow), static_cast<int32_t>(triangle->m_EndRow)};
    }
    if (const auto* clear = std::get_if<ClearSetup>(&a_Command.m_Work))
    {
        return {clear->m_Clip.m_MinY, clear->m_Clip.m_MaxY};
    }
    return {};
}

double WorkOf(const TriangleSetup& a_Setup)
{
    // Twice the area, in sixteenths of a pixel squared; within the rows and the width
    // of the clip window.
    const SnappedPoint& top = a_Setup.m_Top;
    const int64_t cross = (a_Setup.m_Middle.m_X - top.m_X) * (a_Setup.m_Bottom.m_Y - top.m_Y) -
                          (a_Setup.m_Bottom.m_X - top.m_X) * (a_Setup.m_Middle.m_Y - top.m_Y);
    const double area = static_cast<double>(cross < 0 ? -cross : cross) / 512.0;
    const double window = static_cast<double>(a_Setup.m_EndRow - a_Setup.m_FirstRow) *
                          static_cast<double>(a_Setup.m_Clip.m_MaxX - a_Setup.m_Clip.m_MinX);
    return std::min(area, window);
}

double WorkOf(const LineSetup& a_Setup)
{
    const int64_t dx = a_Setup.m_End.m_X - a_Setup.m_Start.m_X;
    const int64_t dy = a_Setup.m_End.m_Y - a_Setup.m_Start.m_Y;
    return static_cast<double>(std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy)) / 16.0 + 1.0;
}

double WorkOf(const ClearSetup& a_Setup)
{
    const ClipWindow& clip = a_Setup.m_Clip;
    return kClearedPixelWork * std::max(0, clip.m_MaxX - clip.m_MinX) *
           std::max(0, clip.m_MaxY - clip.m_MinY);
}

void Execute(const DrawCommand& a_Command, Pipeline& a_Pipeline, const RowShare& a_Share)
{
    if (const auto* triangle = std::get_if<TriangleSetup>(&a_Command.m_Work))
    {
        a_Pipeline.BindTextures(a_Command.m_Textures, a_Command.m_Binding);
        DrawTriangle(*triangle, a_Pipeline, a_Share);
    }
    else if (const auto* line = std::get_if<LineSetup>(&a_Command.m_Work))
    {
        a_Pipeline.BindTextures(a_Command.m_Textures, a_Command.m_Binding);
        DrawLine(*line, a_Pipeline, a_Share);
    }
    else
    {
        ClearRows(State(), std::get<ClearSetup>(a_Command.m_Work), a_Share);
    }
}

} // namespace glide
