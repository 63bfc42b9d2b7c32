#include "glide/LfbWrites.h"

#include "glide/PixelMath.h"
#include "glide/Stages.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace glide
{
namespace
{

bool DepthBuffered(const BoardState& a_State)
{
    return !a_State.m_DepthBuffer.empty() && a_State.m_DepthMode != GR_DEPTHBUFFER_DISABLE;
}

} // namespace

bool LfbWritesTakePipeline(const BoardState& a_State)
{
    return DepthBuffered(a_State) || !a_State.m_ColorMask ||
           !(a_State.m_BlendSource == GR_BLEND_ONE && a_State.m_BlendDestination == GR_BLEND_ZERO);
}

void MergeLfbWrites(BoardState& a_State, uint16_t* a_Buffer, const uint16_t* a_Written)
{
    const bool depthBuffered = DepthBuffered(a_State);
    PipelineContext context;
    context.m_State = &a_State;
    context.m_BlendSource = a_State.m_BlendSource;
    context.m_BlendDestination = a_State.m_BlendDestination;
    const StageFn depthTest = depthBuffered ? SelectDepthTest(a_State.m_DepthFunction) : PassAllStage();
    const StageFn writeDepth = depthBuffered && a_State.m_DepthMask ? DepthWriteStage() : nullptr;
    const StageFn writeColor =
        a_State.m_ColorMask ? SelectWriteColor(a_State.m_BlendSource, a_State.m_BlendDestination) : nullptr;
    auto chunk = std::make_unique<Chunk>();
    context.m_Prefog = chunk->m_Color;
    chunk->m_Start[kDepth] = static_cast<float>(a_State.m_LfbConstantDepth);
    const uint32_t alpha = uint32_t{a_State.m_LfbConstantAlpha} << 24;
    const size_t width = static_cast<size_t>(a_State.m_Width);
    for (size_t row = 0; row < static_cast<size_t>(a_State.m_Height); ++row)
    {
        uint16_t* colors = a_Buffer + row * width;
        const uint16_t* written = a_Written + row * width;
        if (std::memcmp(colors, written, width * sizeof(uint16_t)) == 0)
        {
            continue;
        }
        for (size_t x = 0; x < width; x += kChunk)
        {
            chunk->m_Count = static_cast<int>(std::min<size_t>(kChunk, width - x));
            chunk->m_ColorRow = colors + x;
            chunk->m_DepthRow = depthBuffered ? a_State.m_DepthBuffer.data() + row * width + x : nullptr;
            depthTest(context, *chunk);
            for (int i = 0; i < chunk->m_Count; ++i)
            {
                chunk->m_Pass[i] &= written[x + i] != colors[x + i];
                chunk->m_Color[i] = (Argb565(written[x + i]) & 0x00FFFFFFu) | alpha;
            }
            if (writeColor != nullptr)
            {
                writeColor(context, *chunk);
            }
            if (writeDepth != nullptr)
            {
                writeDepth(context, *chunk);
            }
        }
    }
}

} // namespace glide
