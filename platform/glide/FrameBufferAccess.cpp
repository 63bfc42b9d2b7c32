// The linear frame buffer: direct locks and region reads.
#include "glide/BoardState.h"
#include "glide/Drawing.h"
#include "glide/LfbWrites.h"

#include <algorithm>
#include <cstring>

using namespace glide;

namespace
{

// The pixels of a buffer, or null when it does not exist.
uint16_t* BufferPixels(BoardState& a_State, GrBuffer_t a_Buffer)
{
    if (!a_State.m_Open)
    {
        return nullptr;
    }
    switch (a_Buffer)
    {
    case GR_BUFFER_FRONTBUFFER:
        return a_State.FrontBuffer();
    case GR_BUFFER_BACKBUFFER:
        return a_State.BackBuffer();
    case GR_BUFFER_AUXBUFFER:
        // An existing buffer without pixels gives null too, so locks and reads of it fail instead
        // of handing out an empty vector's pointer.
        return a_State.m_DepthBuffer.empty() ? nullptr : a_State.m_DepthBuffer.data();
    default:
        return nullptr;
    }
}

} // namespace

// Hands out either the buffer itself or, for colour writes that must pass through the pipeline,
// the copy in m_LfbWrites, which is merged after the unlock. Writes are accepted only as 565
// without the pixel pipeline flag.
FxBool grLfbLock(GrLock_t a_Type, GrBuffer_t a_Buffer, GrLfbWriteMode_t a_WriteMode,
                 GrOriginLocation_t a_Origin, FxBool a_PixelPipeline, GrLfbInfo_t* a_Info)
{
    BoardState& state = State();
    const bool writing = (a_Type & GR_LFB_WRITE_ONLY) != 0;
    // A further write lock of the buffer whose copy waits for its merge writes on in the copy.
    if (!writing || a_Buffer != state.m_LfbWritesFor)
    {
        FlushLfbWrites(state);
    }
    // The caller gets a raw pointer, so everything recorded has to be in the buffer before it
    // looks.
    FinishDrawing();
    uint16_t* pixels = BufferPixels(state, a_Buffer);
    const bool directWrite = (a_WriteMode == GR_LFBWRITEMODE_565 || a_WriteMode == GR_LFBWRITEMODE_ANY) &&
                             a_PixelPipeline == FXFALSE;
    if (pixels == nullptr || a_Info == nullptr || a_Origin != GR_ORIGIN_UPPER_LEFT ||
        (writing && !directWrite))
    {
        return FXFALSE;
    }
    const bool colorBuffer = a_Buffer != GR_BUFFER_AUXBUFFER;
    if (writing && colorBuffer && (state.m_LfbWritesFor == a_Buffer || LfbWritesTakePipeline(state)))
    {
        // The whole frame is copied only when the copy is neither in use for this buffer nor
        // already marked equal to it; otherwise the earlier lock's unmerged writes would be
        // overwritten.
        if (state.m_LfbWritesFor != a_Buffer && state.m_LfbWritesEqual != pixels)
        {
            state.m_LfbWrites.assign(pixels, pixels + static_cast<size_t>(state.m_Width) * state.m_Height);
            state.m_LfbWritesEqual = pixels;
        }
        state.m_LfbWritesFor = a_Buffer;
        // The owner is writing in the copy again, so the merge waits for the next unlock.
        state.m_LfbMergeDue = false;
        pixels = state.m_LfbWrites.data();
    }
    else if (colorBuffer)
    {
        // Read locks of a colour buffer come this way as well as direct writes.
        ColorBufferWritten(state);
    }
    a_Info->lfbPtr = pixels;
    a_Info->strideInBytes = static_cast<FxU32>(state.m_Width) * 2;
    a_Info->writeMode = GR_LFBWRITEMODE_565;
    a_Info->origin = GR_ORIGIN_UPPER_LEFT;
    // While this is set, AfterRecording finishes each recorded primitive at once. BufferPixels has
    // returned null for other buffer values, so the index is one of its three cases.
    state.m_Locked[a_Buffer] = true;
    return FXTRUE;
}

FxBool grLfbUnlock(GrLock_t, GrBuffer_t a_Buffer)
{
    BoardState& state = State();
    uint16_t* pixels = BufferPixels(state, a_Buffer);
    if (pixels == nullptr || !state.m_Locked[a_Buffer])
    {
        return FXFALSE;
    }
    if (state.m_LfbWritesFor == a_Buffer)
    {
        // Nothing is merged here: the copy is only marked, and a further write lock of the same
        // buffer can still take it up again.
        state.m_LfbMergeDue = true;
    }
    else if (a_Buffer != GR_BUFFER_AUXBUFFER)
    {
        // The owner could write through the pointer until now, so the buffer is reported as
        // written again, after the report at the lock.
        ColorBufferWritten(state);
    }
    state.m_Locked[a_Buffer] = false;
    return FXTRUE;
}

FxBool grLfbReadRegion(GrBuffer_t a_Buffer, FxU32 a_X, FxU32 a_Y, FxU32 a_Width, FxU32 a_Height,
                       FxU32 a_DestinationStride, void* a_Destination)
{
    BoardState& state = State();
    FlushLfbWrites(state);
    FinishDrawing();
    const uint16_t* pixels = BufferPixels(state, a_Buffer);
    // The comparison is made in 64 bits, since twice a very large width would wrap in 32 bits and
    // let a short stride pass.
    if (pixels == nullptr || a_Destination == nullptr ||
        static_cast<uint64_t>(a_DestinationStride) < 2ull * a_Width)
    {
        return FXFALSE;
    }
    const uint64_t width = static_cast<uint64_t>(state.m_Width);
    const uint64_t height = static_cast<uint64_t>(state.m_Height);
    // Columns of the region that lie in the buffer: at width 640, reading 100 pixels from 600
    // copies 40 and leaves 60 zero. Starting at or past the width gives 0 and avoids an unsigned
    // wrap.
    const uint64_t inside = a_X < width ? std::min<uint64_t>(a_Width, width - a_X) : 0;
    auto* destination = static_cast<uint8_t*>(a_Destination);
    for (uint64_t row = 0; row < a_Height; ++row)
    {
        uint8_t* out = destination + row * a_DestinationStride;
        // Each row is zeroed first, so pixels outside the buffer read as 0; destination bytes
        // between the row's end and the stride are left alone.
        std::memset(out, 0, 2 * static_cast<size_t>(a_Width));
        const uint64_t y = a_Y + row;
        if (y < height && inside > 0)
        {
            std::memcpy(out, pixels + y * width + a_X, 2 * inside);
        }
    }
    return FXTRUE;
}

void grLfbConstantDepth(FxU16 a_Depth)
{
    FlushedState().m_LfbConstantDepth = a_Depth;
}

void grLfbConstantAlpha(GrAlpha_t a_Alpha)
{
    FlushedState().m_LfbConstantAlpha = a_Alpha;
}
