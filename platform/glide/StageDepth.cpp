// Depth test and depth write.
#include "glide/Stages.h"

#include <cstring>

namespace glide
{
namespace
{

// The new depth is the left operand, so GR_CMP_LESS passes a pixel whose depth is below the stored
// one. The function is a template argument, which keeps the switch out of the pixel loop.
template <GrCmpFnc_t kFunction> uint8_t Compare(uint32_t a_New, uint32_t a_Old)
{
    switch (kFunction)
    {
    case GR_CMP_NEVER:
        return 0;
    case GR_CMP_LESS:
        return a_New < a_Old;
    case GR_CMP_EQUAL:
        return a_New == a_Old;
    case GR_CMP_LEQUAL:
        return a_New <= a_Old;
    case GR_CMP_GREATER:
        return a_New > a_Old;
    case GR_CMP_NOTEQUAL:
        return a_New != a_Old;
    case GR_CMP_GEQUAL:
        return a_New >= a_Old;
    default:
        return 1;
    }
}

// Fills m_Depth for each pixel, passing or not, and sets m_Pass afresh, so stages that clear flags
// must come later. The depth row is only read here; WriteDepth stores the new values.
template <GrCmpFnc_t kFunction> void DepthTest(const PipelineContext& a_Context, Chunk& a_Chunk)
{
    const float start = a_Chunk.m_Start[kDepth];
    const float step = a_Context.m_Dx[kDepth];
    const uint16_t* row = a_Chunk.m_DepthRow;
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        float depth = start + step * static_cast<float>(i);
        depth = depth < 65535.0f ? depth : 65535.0f; // Also catches NaN.
        depth = depth > 0.0f ? depth : 0.0f;
        // The cast drops the fraction, 12.9 becoming 12. The clamps have to come first, since
        // converting a float outside the range of uint16_t is undefined.
        const uint16_t value = static_cast<uint16_t>(depth);
        a_Chunk.m_Depth[i] = value;
        a_Chunk.m_Pass[i] = Compare<kFunction>(value, row[i]);
    }
}

void PassAll(const PipelineContext&, Chunk& a_Chunk)
{
    // Sets the whole array whatever m_Count is. m_Depth is left alone, so this stage gives
    // WriteDepth nothing to store.
    std::memset(a_Chunk.m_Pass, 1, sizeof(a_Chunk.m_Pass));
}

void WriteDepth(const PipelineContext&, Chunk& a_Chunk)
{
    uint16_t* row = a_Chunk.m_DepthRow;
    for (int i = 0; i < a_Chunk.m_Count; ++i)
    {
        // Failing pixels get their old value written back, which keeps the loop free of branches
        // but means that the whole span of the row is written.
        row[i] = a_Chunk.m_Pass[i] != 0 ? a_Chunk.m_Depth[i] : row[i];
    }
}

} // namespace

StageFn SelectDepthTest(GrCmpFnc_t a_Function)
{
    switch (a_Function)
    {
    case GR_CMP_NEVER:
        return DepthTest<GR_CMP_NEVER>;
    case GR_CMP_LESS:
        return DepthTest<GR_CMP_LESS>;
    case GR_CMP_EQUAL:
        return DepthTest<GR_CMP_EQUAL>;
    case GR_CMP_LEQUAL:
        return DepthTest<GR_CMP_LEQUAL>;
    case GR_CMP_GREATER:
        return DepthTest<GR_CMP_GREATER>;
    case GR_CMP_NOTEQUAL:
        return DepthTest<GR_CMP_NOTEQUAL>;
    case GR_CMP_GEQUAL:
        return DepthTest<GR_CMP_GEQUAL>;
    default:
        return DepthTest<GR_CMP_ALWAYS>;
    }
}

StageFn PassAllStage()
{
    return PassAll;
}

StageFn DepthWriteStage()
{
    return WriteDepth;
}

} // namespace glide
