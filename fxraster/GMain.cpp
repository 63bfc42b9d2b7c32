/*
 * Finds the board, lists what the driver can do, and opens, resets and closes the display.
 * GLIDE_EnumSubDrivers stores the board information that GLIDE_EnumModes filters by, so it has to
 * run first. GLIDE_RasterInit then moves the window, starts Glide, opens the display and starts
 * the textures in that order, and on failure FailInit undoes the stages reached in reverse.
 * GLIDE_RasterReset rebuilds only the textures and the Glide state, on the display that is already
 * open.
 */
#include "GMain.h"

#include "Engine/kyPixelFormat.h"
#include "GError.h"
#include "GFog.h"
#include "glide/Glide.h"
#include "GRenderState.h"
#include "GTexMemory.h"
#include "win32/Cursor.h"
#include "win32/Keyboard.h"
#include "win32/Window.h"

namespace
{
// Id is the value the engine passes back as ModeId. MinFrameBufferMegabytes only decides whether
// GLIDE_EnumModes lists the mode; FindMode does not look at it.
struct DisplayMode
{
    int32_t Id;
    const char* Name;
    int32_t Width;
    int32_t Height;
    GrScreenResolution_t Resolution;
    int MinFrameBufferMegabytes;
};

// Must stay sorted by rising memory need, because GLIDE_EnumModes stops at the first mode that
// does not fit: a 2 MB board gets 512x384 and 640x480.
constexpr DisplayMode MODULE_Modes[] = {
    {0, "512x384", 512, 384, GR_RESOLUTION_512x384, 1},
    {1, "640x480", 640, 480, GR_RESOLUTION_640x480, 2},
    {2, "800x600", 800, 600, GR_RESOLUTION_800x600, 4},
    {3, "1024x768", 1024, 768, GR_RESOLUTION_1024x768, 5},
};

// A format appears once for each use, so 565 is listed separately for 3D textures, colour-keyed 2D
// textures and lightmaps.
constexpr kyDriver_PixelFormat MODULE_PixelFormats[] = {
    {KY_PIXELFORMAT_8BIT_PAL, KY_DRIVER_PF_PREFERRED | KY_DRIVER_PF_3DTEXTURE},
    {KY_PIXELFORMAT_16BIT_4444_ARGB, KY_DRIVER_PF_PREFERRED | KY_DRIVER_PF_3DTEXTURE},
    {KY_PIXELFORMAT_16BIT_565_RGB, KY_DRIVER_PF_PREFERRED | KY_DRIVER_PF_3DTEXTURE},
    {KY_PIXELFORMAT_8BIT_PAL, KY_DRIVER_PF_3DTEXTURE},
    {KY_PIXELFORMAT_16BIT_565_RGB, KY_DRIVER_PF_COLORKEY | KY_DRIVER_PF_2DTEXTURE},
    {KY_PIXELFORMAT_16BIT_565_RGB, KY_DRIVER_PF_LIGHTMAP},
    {KY_PIXELFORMAT_32BIT_XRGB, KY_DRIVER_PF_PALETTE},
    {KY_PIXELFORMAT_16BIT_1555_ARGB, KY_DRIVER_PF_PREFERRED | KY_DRIVER_PF_3DTEXTURE},
};

constexpr const char* MODULE_SubDriverName = "Glide Wex Driver v100.3.";

// All zero until a query succeeds, so GLIDE_EnumModes lists no mode before that.
GBoardInfo MODULE_Board;

// The display: the window, its rectangle before Init, and the open mode's size.
HWND MODULE_Window = nullptr;
RECT MODULE_SavedWindowRect;
int MODULE_ScreenWidth = 0;
int MODULE_ScreenHeight = 0;

// How far Init got, so that a failure undoes exactly that.
enum class InitStage
{
    None,
    WindowMoved,
    GlideStarted,
    DisplayOpen,
    TexturesStarted,
};

const DisplayMode* FindMode(int32_t a_Id)
{
    for (const DisplayMode& mode : MODULE_Modes)
    {
        if (mode.Id == a_Id)
        {
            return &mode;
        }
    }
    return nullptr;
}

// The board's display takes the whole screen: the window covers exactly the desktop, so
// that nothing of it is cut off or left uncovered.
void CoverDesktop(HWND a_Window, const DisplayMode& a_Mode)
{
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    // MoveWindow wants a width and height where the rectangle holds edges, hence the differences.
    MoveWindow(a_Window, desktop.left, desktop.top, desktop.right - desktop.left,
               desktop.bottom - desktop.top, TRUE);
    // The middle is that of the display mode, not of the desktop: 320, 240 for 640x480.
    SetCursorPos(a_Mode.Width / 2, a_Mode.Height / 2);
}

void RestoreWindow()
{
    const RECT& rect = MODULE_SavedWindowRect;
    MoveWindow(MODULE_Window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// Enters at the stage reached and falls through to the earlier ones. DisplayOpen, for example,
// closes the display, shuts Glide down and restores the window, but leaves out GTHandle_Shutdown.
// A new stage needs its place both here and in the enum.
void Undo(InitStage a_Stage)
{
    switch (a_Stage)
    {
    case InitStage::TexturesStarted:
        GTHandle_Shutdown();
        [[fallthrough]];
    case InitStage::DisplayOpen:
        grSstWinClose();
        [[fallthrough]];
    case InitStage::GlideStarted:
        grGlideShutdown();
        [[fallthrough]];
    case InitStage::WindowMoved:
        RestoreWindow();
        [[fallthrough]];
    case InitStage::None:
        break;
    }
    // The size getters report 0 x 0 again, which also makes GLIDE_BlitDecal draw nothing.
    MODULE_ScreenWidth = 0;
    MODULE_ScreenHeight = 0;
}

// Fails Init: undoes what was done and leaves the error in place.
kyDriver_Bool FailInit(InitStage a_Stage, int a_Code, const char* a_Text)
{
    // A null text means the failing step has stored its own error; a_Code is then ignored.
    if (a_Text)
    {
        GLIDE_SetLastError(a_Code, a_Text);
    }
    Undo(a_Stage);
    return false;
}

void SetTextureUnitRegisters(int a_Tmu)
{
    grTexDetailControl(a_Tmu, 0, 1, 1.0f);
    // A negative bias favours the sharper, larger mip levels.
    grTexLodBiasValue(a_Tmu, -1.0f);
    guColorCombineFunction(GR_COLORCOMBINE_DECAL_TEXTURE);
    guTexCombineFunction(a_Tmu, GR_TEXTURECOMBINE_DECAL);
    grTexFilterMode(a_Tmu, GR_TEXTUREFILTER_BILINEAR, GR_TEXTUREFILTER_BILINEAR);
    grTexClampMode(a_Tmu, GR_TEXTURECLAMP_WRAP, GR_TEXTURECLAMP_WRAP);
    // This has to follow guTexCombineFunction: both set the unit's combine and the later call
    // stays in force.
    grTexCombine(a_Tmu, GR_COMBINE_FUNCTION_LOCAL, GR_COMBINE_FACTOR_NONE, GR_COMBINE_FUNCTION_LOCAL,
                 GR_COMBINE_FACTOR_NONE, FXFALSE, FXFALSE);
}

void SetLightmapUnitRegisters(int a_Tmu)
{
    grTexDetailControl(a_Tmu, 0, 1, 0.3f);
    grTexLodBiasValue(a_Tmu, 0.3f);
    guTexCombineFunction(a_Tmu, GR_TEXTURECOMBINE_DECAL);
    grTexFilterMode(a_Tmu, GR_TEXTUREFILTER_BILINEAR, GR_TEXTUREFILTER_BILINEAR);
    // Clamping keeps the bilinear filter from mixing in texels of the opposite edge, as wrapping
    // would.
    grTexClampMode(a_Tmu, GR_TEXTURECLAMP_CLAMP, GR_TEXTURECLAMP_CLAMP);
    // Scales the colour arriving from the other unit by this unit's texel, so texture and lightmap
    // multiply in one pass. It replaces the decal combine set above.
    grTexCombine(a_Tmu, GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL,
                 GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL, FXFALSE, FXFALSE);
    grTexClampMode(a_Tmu, GR_TEXTURECLAMP_CLAMP, GR_TEXTURECLAMP_CLAMP);
    // Tells Glide that the two units have coordinates of their own. SetTextureCoordinates and
    // SetLightmapCoordinates fill them differently, and without the hint one unit's values could
    // serve both.
    grHints(GR_HINT_STWHINT, GR_STWHINT_ST_DIFF_TMU0 | GR_STWHINT_ST_DIFF_TMU1);
}

// The initial Glide state of a started display. The combine units are set
// directly here, so the render state forgets its choices afterwards.
bool GMain_InitGlideRegisters()
{
    grDepthBufferMode(GR_DEPTHBUFFER_ZBUFFER);
    // Larger depth values are nearer here, which fits GLIDE_BeginScene clearing the depth to 0.
    grDepthBufferFunction(GR_CMP_GEQUAL);
    grDepthMask(FXTRUE);
    grChromakeyMode(GR_CHROMAKEY_DISABLE);
    grChromakeyValue(1);
    SetTextureUnitRegisters(GTexMemory_TextureTmu());
    // Replaces the colour combine that SetTextureUnitRegisters set through guColorCombineFunction:
    // the texture colour is now multiplied by the interpolated vertex colour.
    grColorCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL, GR_COMBINE_LOCAL_ITERATED,
                   GR_COMBINE_OTHER_TEXTURE, FXFALSE);
    grAlphaCombine(GR_COMBINE_FUNCTION_SCALE_OTHER, GR_COMBINE_FACTOR_LOCAL_ALPHA, GR_COMBINE_LOCAL_ITERATED,
                   GR_COMBINE_OTHER_TEXTURE, FXFALSE);
    // With one unit there is no second stage to set up; GLIDE_RenderWorldPoly draws the lightmap
    // as a pass of its own.
    if (GTexMemory_NumTmus() >= 2)
    {
        SetLightmapUnitRegisters(GTexMemory_LightmapTmu());
    }
    GRenderState_Reset();
    // Also runs on GLIDE_RasterReset, so fog is off and its colour 0 until the engine sets it
    // again.
    GLIDE_SetFog(false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

// Starts the texture memory and the Glide state on an open display.
bool StartTextures(int a_NumTmus, bool& a_TexturesStarted)
{
    // On failure a_TexturesStarted stays false, which keeps GLIDE_RasterInit from calling
    // GTHandle_Shutdown for textures that did not start.
    if (!GTHandle_Startup(a_NumTmus))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GMain_Startup:  GTHandle_Startup failed...\n");
        return false;
    }
    a_TexturesStarted = true;
    if (!GMain_InitGlideRegisters())
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GMain_Startup:  GMain_InitGlideRegisters failed...\n");
        return false;
    }
    return true;
}
} // namespace

bool GMain_GetBoardInfo(GBoardInfo* a_Info)
{
    *a_Info = {};
    GrHwConfiguration config = {};
    if (!grSstQueryHardware(&config))
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GMain_GetBoardInfo:  grSstQueryHardware failed.");
        return false;
    }
    const GrSstInfo_t& board = config.SSTs[0];
    switch (board.type)
    {
    case GR_SSTTYPE_VOODOO:
    case GR_SSTTYPE_Voodoo2:
        a_Info->FrameBufferMegabytes = board.sstBoard.VoodooConfig.fbRam;
        a_Info->NumTmus = board.sstBoard.VoodooConfig.nTexelfx;
        return true;
    case GR_SSTTYPE_SST96:
        a_Info->FrameBufferMegabytes = board.sstBoard.SST96Config.fbRam;
        a_Info->NumTmus = board.sstBoard.SST96Config.nTexelfx;
        return true;
    case GR_SSTTYPE_AT3D:
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GMain_GetBoardInfo:  GR_SSTTYPE_AT3D not supported.");
        return false;
    // The zeros left in place have effects later: GLIDE_EnumSubDrivers does not offer such a
    // board, and GLIDE_RasterInit fails for want of a texture unit.
    default:
        return true;
    }
}

kyDriver_Bool GLIDE_EnumSubDrivers(kyDriver_EnumSubDriversCallback a_Callback, void* a_Context)
{
    // Glide runs only for the query and is shut down again below; GLIDE_RasterInit starts it anew.
    grGlideInit();
    if (GMain_GetBoardInfo(&MODULE_Board) && MODULE_Board.FrameBufferMegabytes > 0)
    {
        a_Callback(0, MODULE_SubDriverName, a_Context);
    }
    grGlideShutdown();
    return true;
}

kyDriver_Bool GLIDE_EnumModes(int32_t, const char*, kyDriver_EnumModesCallback a_Callback, void* a_Context)
{
    for (const DisplayMode& mode : MODULE_Modes)
    {
        // Both a mode that needs too much memory and a callback returning false end the listing,
        // and neither counts as an error.
        if (MODULE_Board.FrameBufferMegabytes < mode.MinFrameBufferMegabytes ||
            !a_Callback(mode.Id, mode.Name, mode.Width, mode.Height, a_Context))
        {
            break;
        }
    }
    return true;
}

kyDriver_Bool GLIDE_EnumPixelFormats(kyDriver_EnumPixelFormatsCallback a_Callback, void* a_Context)
{
    for (const kyDriver_PixelFormat& format : MODULE_PixelFormats)
    {
        if (!a_Callback(&format, a_Context))
        {
            break;
        }
    }
    return true;
}

kyDriver_Bool GLIDE_RasterStart(const kyDriverInit* a_Init)
{
    // Reading the keys once starts the wireframe toggle from released keys.
    GetAsyncKeyState(VK_CONTROL);
    // The low bit of GetAsyncKeyState reports a press since the previous call and IsKeyDown
    // accepts it, so an unread old press would look like a key held down.
    GetAsyncKeyState(VK_F8);
    return GLIDE_RasterInit(a_Init);
}

kyDriver_Bool GLIDE_RasterInit(const kyDriverInit* a_Init)
{
    // Checked before the window is touched, so this failure has nothing to undo.
    const DisplayMode* mode = FindMode(a_Init->ModeId);
    if (!mode)
    {
        GLIDE_SetLastError(GLIDE_ERROR_INVALID_MODE, "GLIDE_RasterInit:  Invalid display mode.");
        return false;
    }
    MODULE_Window = a_Init->hWnd;
    MODULE_SavedWindowRect = {};
    // Has to be read before CoverDesktop moves the window, or RestoreWindow would bring back the
    // covering size.
    GetWindowRect(MODULE_Window, &MODULE_SavedWindowRect);
    CoverDesktop(MODULE_Window, *mode);

    grGlideInit();
    if (!GMain_GetBoardInfo(&MODULE_Board))
    {
        return FailInit(InitStage::GlideStarted, GLIDE_ERROR_OTHER, nullptr);
    }
    if (MODULE_Board.NumTmus < 1)
    {
        return FailInit(InitStage::GlideStarted, GLIDE_ERROR_OPEN_DISPLAY,
                        "GLIDE_RasterInit:  Not enough texture mapping units.");
    }
    grSstSelect(0);
    // The last two arguments ask for two colour buffers, for the swap in GLIDE_EndScene, and one
    // auxiliary buffer, which holds the depth.
    if (!grSstWinOpen(MODULE_Window, mode->Resolution, GR_REFRESH_60Hz, GR_COLORFORMAT_ABGR,
                      GR_ORIGIN_UPPER_LEFT, 2, 1))
    {
        return FailInit(InitStage::GlideStarted, GLIDE_ERROR_OPEN_DISPLAY,
                        "GLIDE_RasterInit:  grSstWinOpen failed.");
    }
    MODULE_ScreenWidth = mode->Width;
    MODULE_ScreenHeight = mode->Height;
    // Clears older errors before the textures start, so that an error from StartTextures is the
    // one left standing.
    GLIDE_SetLastError(GLIDE_ERROR_NONE, "GMain_Startup:  No error.");

    bool texturesStarted = false;
    if (!StartTextures(MODULE_Board.NumTmus, texturesStarted))
    {
        return FailInit(texturesStarted ? InitStage::TexturesStarted : InitStage::DisplayOpen,
                        GLIDE_ERROR_OTHER, nullptr);
    }
    grGammaCorrectionValue(1.0f);
    return true;
}

kyDriver_Bool GLIDE_RasterShutdown()
{
    GTHandle_Shutdown();
    RestoreWindow();
    grSstWinClose();
    grGlideShutdown();
    MODULE_ScreenWidth = 0;
    MODULE_ScreenHeight = 0;
    return true;
}

kyDriver_Bool GLIDE_RasterReset()
{
    GTHandle_Shutdown();
    bool texturesStarted = false;
    if (!StartTextures(MODULE_Board.NumTmus, texturesStarted))
    {
        // The display stays open after a failed reset, unlike after a failed GLIDE_RasterInit;
        // closing it is left to GLIDE_RasterShutdown.
        return false;
    }
    GTexMemory_ResetFrames();
    return true;
}

kyDriver_Bool GLIDE_UpdateWindow()
{
    return true;
}

kyDriver_Bool GLIDE_SetActive(kyDriver_Bool)
{
    return true;
}

kyDriver_Bool GLIDE_SetGamma(float)
{
    // The board's gamma stays 1.0: the engine corrects its bitmaps itself.
    return true;
}

kyDriver_Bool GLIDE_GetGamma(float* a_Gamma)
{
    *a_Gamma = 1.0f;
    return true;
}

int GMain_GetScreenWidth()
{
    return MODULE_ScreenWidth;
}

int GMain_GetScreenHeight()
{
    return MODULE_ScreenHeight;
}

// Clears the variables only; it closes no display and does not move the window back.
void GMain_ResetForTests()
{
    MODULE_Board = {};
    MODULE_Window = nullptr;
    MODULE_SavedWindowRect = {};
    MODULE_ScreenWidth = 0;
    MODULE_ScreenHeight = 0;
}
