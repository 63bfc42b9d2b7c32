#include "glide/DrawCommand.h"

#include "glide/BoardState.h"

#include <algorithm>

namespace glide
{

void ClearRows(BoardState& a_State, const ClearSetup& a_Setup, const RowShare& a_Share)
{
    const ClipWindow& clip = a_Setup.m_Clip;
    const auto clearRow = [&](int64_t a_Y)
    {
        const size_t row = static_cast<size_t>(a_Y) * static_cast<size_t>(a_State.m_Width);
        if (a_Setup.m_ClearColor)
        {
            uint16_t* colors = a_State.BackBuffer() + row;
            std::fill(colors + clip.m_MinX, colors + clip.m_MaxX, a_Setup.m_Color);
        }
        if (a_Setup.m_ClearDepth)
        {
            uint16_t* depths = a_State.m_DepthBuffer.data() + row;
            std::fill(depths + clip.m_MinX, depths + clip.m_MaxX, a_Setup.m_Depth);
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
