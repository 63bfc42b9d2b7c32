// The colour and depth buffers: clearing, swapping and presenting, clip window, masks
// and the depth test settings.
#include "glide/BoardState.h"
#include "glide/DrawCommand.h"
#include "glide/Drawing.h"
#include "glide/FrameConvert.h"
#include "glide/PixelMath.h"

#include "host/Host.h"

#include <algorithm>
#include <cmath>

using namespace glide;

namespace
{

// Needs m_Front flipped and the drawing finished beforehand, so that the front buffer is the
// completed frame and no worker still writes to it during the conversion.
void Present(BoardState& a_State)
{
    uint32_t* pixels = a_State.m_PresentPixels.data();
    const size_t count = a_State.m_PresentPixels.size();
    if (a_State.m_Gamma == 1.0f)
    {
        Expand565Frame(a_State.FrontBuffer(), pixels, count);
    }
    else
    {
        CorrectFrame(a_State.FrontBuffer(), pixels, count, a_State.m_Gamma);
    }
    host::GetHost().PresentFrame(pixels, a_State.m_Width, a_State.m_Height, a_State.m_Width);
}

} // namespace

void grBufferClear(GrColor_t a_Color, GrAlpha_t, FxU16 a_Depth)
{
    BoardState& state = State();
    if (!state.m_Open)
    {
        return;
    }
    ClearSetup clear;
    // The window, masks and values are copied into the setup because the clear may be recorded and
    // run later, when the state has already moved on.
    clear.m_Clip = {state.m_ClipMinX, state.m_ClipMinY, state.m_ClipMaxX, state.m_ClipMaxY};
    clear.m_Color = Pack565(ToArgb(a_Color));
    clear.m_Depth = a_Depth;
    clear.m_ClearColor = state.m_ColorMask;
    clear.m_ClearDepth = state.m_DepthMask && !state.m_DepthBuffer.empty();
    SubmitClear(clear);
}

void grBufferSwap(int)
{
    BoardState& state = State();
    if (!state.m_Open)
    {
        return;
    }
    // Waiting lock writes and recorded drawing must land before the flip, while front and back
    // still mean the buffers they were made for.
    FlushLfbWrites(state);
    FinishDrawing();
    state.m_Front = 1 - state.m_Front;
    Present(state);
}

void grClipWindow(FxU32 a_MinX, FxU32 a_MinY, FxU32 a_MaxX, FxU32 a_MaxY)
{
    BoardState& state = State();
    const auto within = [](FxU32 a_Value, int a_Limit)
    { return static_cast<int>(std::min<FxU32>(a_Value, a_Limit)); };
    // The maxima come first because the minima are held to them: at width 640, a window from 700
    // to 800 becomes 640 to 640, which is empty rather than inverted.
    state.m_ClipMaxX = within(a_MaxX, state.m_Width);
    state.m_ClipMaxY = within(a_MaxY, state.m_Height);
    state.m_ClipMinX = within(a_MinX, state.m_ClipMaxX);
    state.m_ClipMinY = within(a_MinY, state.m_ClipMaxY);
}

void grColorMask(FxBool a_Rgb, FxBool)
{
    FlushedState().m_ColorMask = a_Rgb != FXFALSE;
    Changed();
}

void grDepthMask(FxBool a_Enable)
{
    FlushedState().m_DepthMask = a_Enable != FXFALSE;
    Changed();
}

void grDepthBufferMode(GrDepthBufferMode_t a_Mode)
{
    // Every mode other than GR_DEPTHBUFFER_ZBUFFER is stored as disabled, so the state holds one
    // of two values.
    FlushedState().m_DepthMode =
        a_Mode == GR_DEPTHBUFFER_ZBUFFER ? GR_DEPTHBUFFER_ZBUFFER : GR_DEPTHBUFFER_DISABLE;
    Changed();
}

void grDepthBufferFunction(GrCmpFnc_t a_Function)
{
    FlushedState().m_DepthFunction = a_Function;
    Changed();
}

void grGammaCorrectionValue(float a_Gamma)
{
    // Zero, negative, infinite and NaN values become 1.0, which Present takes as no correction.
    // The setting shows from the next swap on.
    State().m_Gamma = std::isfinite(a_Gamma) && a_Gamma > 0.0f ? a_Gamma : 1.0f;
}
