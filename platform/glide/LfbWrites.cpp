/*
 * Brings pixels that were written into a separate copy of the screen into the real colour buffer.
 * The two are compared row by row, and the pixels that differ run in chunks through the depth
 * test, colour write and depth write stages. Afterwards copy and buffer hold the same pixels, so
 * the next comparison finds only newer writes.
 */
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

// Rows are searched for differences a block of pixels at a time.
constexpr size_t kSearchBlock = 32;

bool DepthBuffered(const BoardState& a_State)
{
    return !a_State.m_DepthBuffer.empty() && a_State.m_DepthMode != GR_DEPTHBUFFER_DISABLE;
}

// The first pixel where the rows differ; a_Count when none does.
size_t FirstDifference(const uint16_t* a_Row, const uint16_t* a_Other, size_t a_Count)
{
    size_t x = 0;
    // Whole equal blocks are skipped first, then single pixels: with the first difference at pixel
    // 70, two blocks lead to 64 and six steps to 70.
    while (x + kSearchBlock <= a_Count &&
           std::memcmp(a_Row + x, a_Other + x, kSearchBlock * sizeof(uint16_t)) == 0)
    {
        x += kSearchBlock;
    }
    while (x < a_Count && a_Row[x] == a_Other[x])
    {
        ++x;
    }
    return x;
}

// One past the last pixel where the rows differ; 0 when none does.
size_t EndOfDifference(const uint16_t* a_Row, const uint16_t* a_Other, size_t a_Count)
{
    size_t end = a_Count;
    while (end >= kSearchBlock && std::memcmp(a_Row + end - kSearchBlock, a_Other + end - kSearchBlock,
                                              kSearchBlock * sizeof(uint16_t)) == 0)
    {
        end -= kSearchBlock;
    }
    while (end > 0 && a_Row[end - 1] == a_Other[end - 1])
    {
        --end;
    }
    return end;
}

} // namespace

// A source factor of one with a destination factor of zero stores the source unchanged, so with
// colour writes on and no depth buffering there is nothing for the stages to do.
bool LfbWritesTakePipeline(const BoardState& a_State)
{
    return DepthBuffered(a_State) || !a_State.m_ColorMask ||
           !(a_State.m_BlendSource == GR_BLEND_ONE && a_State.m_BlendDestination == GR_BLEND_ZERO);
}

void MergeLfbWrites(BoardState& a_State, uint16_t* a_Buffer, uint16_t* a_Written)
{
    const bool depthBuffered = DepthBuffered(a_State);
    PipelineContext context;
    context.m_State = &a_State;
    context.m_BlendSource = a_State.m_BlendSource;
    context.m_BlendDestination = a_State.m_BlendDestination;
    // Some test stage runs even without depth buffering, because the loop below only narrows
    // m_Pass and needs it filled beforehand.
    const StageFn depthTest = depthBuffered ? SelectDepthTest(a_State.m_DepthFunction) : PassAllStage();
    const StageFn writeDepth = depthBuffered && a_State.m_DepthMask ? DepthWriteStage() : nullptr;
    const StageFn writeColor =
        a_State.m_ColorMask ? SelectWriteColor(a_State.m_BlendSource, a_State.m_BlendDestination) : nullptr;
    auto chunk = std::make_unique<Chunk>();
    // No fog is applied here, so the colour before fog is the chunk's own colour, refilled in
    // place for each chunk.
    context.m_Prefog = chunk->m_Color;
    chunk->m_Start[kDepth] = static_cast<float>(a_State.m_LfbConstantDepth);
    const uint32_t alpha = uint32_t{a_State.m_LfbConstantAlpha} << 24;
    const size_t width = static_cast<size_t>(a_State.m_Width);
    for (size_t row = 0; row < static_cast<size_t>(a_State.m_Height); ++row)
    {
        uint16_t* colors = a_Buffer + row * width;
        uint16_t* written = a_Written + row * width;
        if (std::memcmp(colors, written, width * sizeof(uint16_t)) == 0)
        {
            continue;
        }
        // Only the span from the first to the last written pixel goes through the pipeline.
        const size_t first = FirstDifference(colors, written, width);
        const size_t end = EndOfDifference(colors, written, width);
        for (size_t x = first; x < end; x += kChunk)
        {
            chunk->m_Count = static_cast<int>(std::min<size_t>(kChunk, end - x));
            chunk->m_ColorRow = colors + x;
            chunk->m_DepthRow = depthBuffered ? a_State.m_DepthBuffer.data() + row * width + x : nullptr;
            depthTest(context, *chunk);
            for (int i = 0; i < chunk->m_Count; ++i)
            {
                // The span can hold untouched pixels between written ones; they are dropped here,
                // after the depth test and before either write.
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
        // Takes back what the stages left in the buffer. Without this, a pixel that was blended or
        // failed the depth test would still differ and be merged again next time.
        std::copy(colors + first, colors + end, written + first);
    }
}

// The target is chosen before m_LfbWritesFor is reset to -1; m_LfbWritesEqual then records which
// buffer the copy now matches.
void MergeDueLfbWrites(BoardState& a_State)
{
    uint16_t* pixels =
        a_State.m_LfbWritesFor == GR_BUFFER_FRONTBUFFER ? a_State.FrontBuffer() : a_State.BackBuffer();
    a_State.m_LfbMergeDue = false;
    MergeLfbWrites(a_State, pixels, a_State.m_LfbWrites.data());
    a_State.m_LfbWritesFor = -1;
    a_State.m_LfbWritesEqual = pixels;
}

} // namespace glide
