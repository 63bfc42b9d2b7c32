#include "glide/DrawCommand.h"

#include "glide/BoardState.h"

#include <algorithm>

namespace glide
{

void ClearRows(BoardState& a_State, const ClearSetup& a_Setup, const RowShare& a_Share)
{
    const ClipWindow& clip = a_Setup.m_Clip;
    for (int y = clip.m_MinY; y < clip.m_MaxY; ++y)
    {
        if (!a_Share.Owns(y))
        {
            continue;
        }
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(a_State.m_Width);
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
    }
}

bool Touches(const DrawCommand& a_Command, const RowShare& a_Share)
{
    const auto* triangle = std::get_if<TriangleSetup>(&a_Command.m_Work);
    return triangle == nullptr || a_Share.OwnsAny(triangle->m_FirstRow, triangle->m_EndRow);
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
