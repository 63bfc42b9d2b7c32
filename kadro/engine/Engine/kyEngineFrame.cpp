/*
 * Runs a frame from kyEngine_BeginFrame through the drawing calls to kyEngine_EndFrame, passing
 * each step to the running driver. The beginning prepares the textures, starts the clock and
 * zeroes the counters. The end draws the queued texts inside the scene, closes it, measures the
 * frame rate and moves the waves. Drawing calls that find no running driver log the caller's name
 * and return false.
 */
#include "Bitmap/kyBitmap.h"
#include "Camera/kyCamera.h"
#include "Engine/kyEngineInternal.h"
#include "win32/Time.h"
#include "World/kyWorldRender.h"

namespace
{
constexpr int MODULE_WaveStep = 14;
constexpr int MODULE_WaveMin = 50;
constexpr int MODULE_WaveMax = 255;
// Stands in for the rate when no counter tick has passed, which avoids a division by zero.
constexpr float MODULE_IdleFramesPerSecond = 100.0f;

int64_t ReadCounter()
{
    LARGE_INTEGER count = {};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

kyDriverTable* RunningDriver(kyEngine* a_Engine, const char* a_Caller)
{
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    // The logged line is this one for every caller, so a_Caller is what tells them apart.
    if (!driver)
        kyEngine_LogError(__LINE__, "No driver runs: ", a_Caller);
    return driver;
}

RECT ToRect(const kyRect& a_Rect)
{
    return {a_Rect.Left, a_Rect.Top, a_Rect.Right, a_Rect.Bottom};
}

// Each wave moves by one step towards its bound; a step past a bound is taken back
// and turns the wave round.
void MoveWaves(kyEngine* a_Engine)
{
    for (int i = 0; i < KY_ENGINE_WAVE_COUNT; ++i)
    {
        // The stored value stays within 50 to 255. A rising wave at 245 would reach 259, so it
        // stays at 245 and turns; the next frame gives 231. A falling wave at 50 likewise waits
        // one frame and then goes to 64.
        const int value =
            a_Engine->Waves[i] + (a_Engine->WavesRising[i] ? MODULE_WaveStep : -MODULE_WaveStep);
        if (value < MODULE_WaveMin)
            a_Engine->WavesRising[i] = true;
        else if (value > MODULE_WaveMax)
            a_Engine->WavesRising[i] = false;
        else
            a_Engine->Waves[i] = static_cast<int16_t>(value);
    }
}

float FramesPerSecond(const kyEngine* a_Engine)
{
    // Ticks per second divided by the ticks since kyEngine_BeginFrame: a frequency of 10,000,000
    // and 160,000 elapsed ticks give 62.5.
    const auto elapsed = static_cast<uint32_t>(ReadCounter() - a_Engine->FrameStart);
    return elapsed ? static_cast<float>(a_Engine->Frequency) / static_cast<float>(elapsed)
                   : MODULE_IdleFramesPerSecond;
}
} // namespace

bool kyEngine_BeginFrame(kyEngine* a_Engine, kyCamera* a_Camera, bool a_Clear)
{
    a_Engine->InsideFrame = true;
    kyDriverTable* driver = RunningDriver(a_Engine, "kyEngine_BeginFrame");
    // Textures are prepared before the clock is read, so the time for uploading them does not
    // lower the measured frame rate.
    if (!driver || !kyEngine_PrepareFrame(a_Engine))
        return false;
    a_Engine->FrameStart = ReadCounter();
    a_Engine->Counters = {};
    // This count is kept by the world renderer, outside the engine's counters, and so needs its
    // own reset.
    kyWorld_GetRenderCounters()->MirrorViews = 0;
    kyWorld_CallMirrorCallback();

    RECT clip = {};
    if (a_Camera)
    {
        kyRect rect;
        kyCamera_GetRect(a_Camera, &rect);
        clip = ToRect(rect);
    }
    if (!driver->BeginScene(a_Clear, true, a_Camera ? &clip : nullptr))
    {
        KY_ENGINE_ERROR("kyEngine_BeginFrame: the driver's scene did not begin");
        return false;
    }
    return true;
}

bool kyEngine_RenderWorld(kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera)
{
    if (!a_World || !a_Camera)
    {
        KY_ENGINE_ERROR("kyEngine_RenderWorld: no world or camera");
        return false;
    }
    const kyDriver_Mode* mode = a_Engine->Mode;
    float width = 0.0f;
    float height = 0.0f;
    kyCamera_GetWidthHeight(a_Camera, &width, &height);
    // A mode size of -1 in either direction, or no mode at all, skips this check. With a 640 x 480
    // mode a camera 640 wide passes and one 800 wide is refused.
    if (mode && mode->Width != -1 && mode->Height != -1 &&
        (width > static_cast<float>(mode->Width) || height > static_cast<float>(mode->Height)))
    {
        KY_ENGINE_ERROR("kyEngine_RenderWorld: the camera is larger than the display");
        return false;
    }
    return kyWorld_Render(a_Engine, a_World, a_Camera);
}

bool kyEngine_EndFrame(kyEngine* a_Engine)
{
    a_Engine->InsideFrame = false;
    kyDriverTable* driver = RunningDriver(a_Engine, "kyEngine_EndFrame");
    if (!driver)
        return false;
    // Texts have to be drawn before EndScene, as they are part of the driver's scene.
    kyEngine_DrawQueuedText(a_Engine);
    if (!driver->EndScene())
    {
        KY_ENGINE_ERROR("kyEngine_EndFrame: the driver's scene did not end");
        return false;
    }
    const float framesPerSecond = FramesPerSecond(a_Engine);
    // Queued after this frame's texts were drawn, so the overlay appears at the end of the next
    // frame and shows the figures of the one before. Its lines take up to nine of the queue's 40
    // places.
    if (a_Engine->ShowStats)
        kyEngine_QueueFrameStats(a_Engine, framesPerSecond);
    MoveWaves(a_Engine);
    return true;
}

bool kyEngine_RenderPoly(kyEngine* a_Engine, const kyTLVertex* a_Vertices, int a_Count, kyBitmap* a_Bitmap,
                         uint32_t a_Flags)
{
    kyDriverTable* driver = RunningDriver(a_Engine, "kyEngine_RenderPoly");
    if (!driver)
        return false;
    const bool drawn = a_Bitmap ? driver->RenderMiscTexturePoly(a_Vertices, a_Count,
                                                                kyBitmap_GetDriverHandle(a_Bitmap), a_Flags)
                                : driver->RenderGouraudPoly(a_Vertices, a_Count, a_Flags);
    if (!drawn)
        KY_ENGINE_ERROR("kyEngine_RenderPoly: the driver did not draw the polygon");
    return drawn;
}

bool kyEngine_DrawBitmap(kyEngine* a_Engine, kyBitmap* a_Bitmap, const kyRect* a_Rect, int a_X, int a_Y)
{
    kyDriverTable* driver = RunningDriver(a_Engine, "kyEngine_DrawBitmap");
    if (!driver)
        return false;
    // A null bitmap and one without a driver texture both end in the same error.
    const kyDriver_THandle handle = a_Bitmap ? kyBitmap_GetDriverHandle(a_Bitmap) : nullptr;
    if (!handle)
    {
        KY_ENGINE_ERROR("kyEngine_DrawBitmap: the bitmap is not attached");
        return false;
    }
    RECT source = {};
    if (a_Rect)
        source = ToRect(*a_Rect);
    // A null rectangle asks the driver for the whole bitmap, so an empty one is not passed in its
    // place.
    if (!driver->DrawDecal(handle, a_Rect ? &source : nullptr, a_X, a_Y))
    {
        KY_ENGINE_ERROR("kyEngine_DrawBitmap: the driver did not draw the bitmap");
        return false;
    }
    return true;
}

bool kyEngine_ScreenShot(kyEngine* a_Engine, const char* a_FileName)
{
    kyDriverTable* driver = RunningDriver(a_Engine, "kyEngine_ScreenShot");
    if (!driver)
        return false;
    // The driver may lack this entry; that is reported like a failed screenshot.
    if (!driver->ScreenShot || !driver->ScreenShot(a_FileName))
    {
        kyEngine_LogError(__LINE__, "kyEngine_ScreenShot failed: ", a_FileName);
        return false;
    }
    return true;
}

kyEngine_FrameCounters* kyEngine_GetFrameCounters(kyEngine* a_Engine)
{
    return &a_Engine->Counters;
}

int kyEngine_GetWave(const kyEngine* a_Engine, int a_Index)
{
    // An index out of range gives 0, a value no wave can have.
    return a_Index >= 0 && a_Index < KY_ENGINE_WAVE_COUNT ? a_Engine->Waves[a_Index] : 0;
}
