// The board and its display: initialisation, the hardware query, opening the screen.
#include "glide/BoardState.h"
#include "glide/Drawing.h"
#include "glide/Pipeline.h"

#include <algorithm>
#include <cstdlib>

namespace glide
{
namespace
{

// The board a process starts with: KADRO_BOARD_MEGABYTES sets its frame-buffer memory
// (1 to 64), so that a larger board offers the larger display modes.
EmulatedBoard BoardOfTheEnvironment()
{
    EmulatedBoard board;
    if (const char* setting = std::getenv("KADRO_BOARD_MEGABYTES"))
    {
        // Text that is not a number gives 0, which the range check turns away, so the default size
        // stays.
        const int megabytes = std::atoi(setting);
        if (megabytes >= 1 && megabytes <= 64)
        {
            board.m_FrameBufferMegabytes = megabytes;
        }
    }
    return board;
}

// The environment is read once, during static initialisation; changing the variable later has no
// effect. This is the board to come: a running session works on the copy that grGlideInit took.
EmulatedBoard MODULE_EmulatedBoard = BoardOfTheEnvironment();

constexpr size_t kMegabyte = 1024 * 1024;

struct Resolution
{
    GrScreenResolution_t m_Code;
    int m_Width;
    int m_Height;
};

// Found by code and not by position, so the order of rows is free. A code without a row cannot be
// opened.
constexpr Resolution MODULE_Resolutions[] = {
    {GR_RESOLUTION_320x200, 320, 200},     {GR_RESOLUTION_320x240, 320, 240},
    {GR_RESOLUTION_400x256, 400, 256},     {GR_RESOLUTION_512x384, 512, 384},
    {GR_RESOLUTION_640x200, 640, 200},     {GR_RESOLUTION_640x350, 640, 350},
    {GR_RESOLUTION_640x400, 640, 400},     {GR_RESOLUTION_640x480, 640, 480},
    {GR_RESOLUTION_800x600, 800, 600},     {GR_RESOLUTION_960x720, 960, 720},
    {GR_RESOLUTION_856x480, 856, 480},     {GR_RESOLUTION_512x256, 512, 256},
    {GR_RESOLUTION_1024x768, 1024, 768},   {GR_RESOLUTION_1280x1024, 1280, 1024},
    {GR_RESOLUTION_1600x1200, 1600, 1200}, {GR_RESOLUTION_400x300, 400, 300},
};

// Fills in only the units the board has; the rest keep the zeros the caller put there. The clamp
// on the unit count in SetEmulatedBoard keeps the index inside tmuConfig.
void FillVoodooConfig(const EmulatedBoard& a_Board, GrVoodooConfig_t& a_Config)
{
    a_Config.fbRam = a_Board.m_FrameBufferMegabytes;
    a_Config.fbiRev = 2;
    a_Config.nTexelfx = a_Board.m_TextureUnits;
    a_Config.sliDetect = FXFALSE;
    for (int tmu = 0; tmu < a_Board.m_TextureUnits; ++tmu)
    {
        a_Config.tmuConfig[tmu].tmuRev = 1;
        a_Config.tmuConfig[tmu].tmuRam = a_Board.m_TextureUnitMegabytes;
    }
}

// Drops the display but keeps the drawing settings, the texture memory and the initialised state,
// so that a new display can be opened without another grGlideInit. Closing a display that is not
// open does no harm to the state.
void CloseDisplay(BoardState& a_State)
{
    // Drawing still under way would write into the buffers released below, so it has to end first.
    FinishDrawing();
    a_State.m_Open = false;
    a_State.m_Width = 0;
    a_State.m_Height = 0;
    for (PixelBuffer& buffer : a_State.m_ColorBuffers)
    {
        buffer = {};
    }
    a_State.m_DepthBuffer = {};
    a_State.m_PresentPixels = {};
    std::fill(std::begin(a_State.m_Locked), std::end(a_State.m_Locked), false);
    a_State.m_LfbWrites = {};
    a_State.m_LfbWritesFor = -1;
    // Must be cleared before ColorBufferWritten, which merges any writes still due: the buffers
    // that merge would work on are already empty. What remains for that call is to forget which
    // pixels the copy equals.
    a_State.m_LfbMergeDue = false;
    ColorBufferWritten(a_State);
    a_State.m_PipelineDirty = true;
}

} // namespace

// Brings each count and size into the range the rest of the code can index or allocate; a band of
// 0 rows, for example, becomes 1. grSstQueryHardware reports the new board at once, but the open
// session keeps its own until the next grGlideInit.
void SetEmulatedBoard(const EmulatedBoard& a_Board)
{
    EmulatedBoard board = a_Board;
    board.m_BoardCount = std::clamp(board.m_BoardCount, 0, GLIDE_MAX_NUM_SST);
    board.m_FrameBufferMegabytes = std::clamp(board.m_FrameBufferMegabytes, 0, 64);
    board.m_TextureUnits = std::clamp(board.m_TextureUnits, 0, GLIDE_NUM_TMU);
    board.m_TextureUnitMegabytes = std::clamp(board.m_TextureUnitMegabytes, 0, 64);
    board.m_DrawThreads = std::clamp(board.m_DrawThreads, 0, kMaxDrawThreads);
    board.m_DrawBandRows = std::clamp(board.m_DrawBandRows, 1, 4096);
    MODULE_EmulatedBoard = board;
}

EmulatedBoard GetEmulatedBoard()
{
    return MODULE_EmulatedBoard;
}

// Returns to the built-in default board, not to the one the environment asked for. Drawing stops
// before the state it uses is replaced.
void ResetForTests()
{
    StopDrawing();
    MODULE_EmulatedBoard = EmulatedBoard{};
    State() = BoardState{};
    EnableFastSpans(true);
}

} // namespace glide

using namespace glide;

// Starts from a fresh state each time, so a second call closes the display and loses all settings
// and textures.
void grGlideInit(void)
{
    StopDrawing();
    BoardState& state = State();
    state = BoardState{};
    // Has to come before the loop, because TmuCount reads the board held in the state.
    state.m_Board = MODULE_EmulatedBoard;
    for (int tmu = 0; tmu < state.TmuCount(); ++tmu)
    {
        state.m_Tmus[tmu].m_Memory.assign(state.m_Board.m_TextureUnitMegabytes * kMegabyte, 0);
    }
    state.m_Initialised = true;
    const EmulatedBoard& board = state.m_Board;
    StartDrawing(board.m_DrawThreads, board.m_DrawBandRows);
}

// Afterwards grSstWinOpen refuses until the next grGlideInit. The chosen board is kept for that
// call.
void grGlideShutdown(void)
{
    StopDrawing();
    State() = BoardState{};
}

// Reads the chosen board and not the session's copy, so it also answers before grGlideInit. A null
// pointer or a board count of zero gives FXFALSE; in the latter case the structure is still
// cleared.
FxBool grSstQueryHardware(GrHwConfiguration* a_Config)
{
    if (a_Config == nullptr)
    {
        return FXFALSE;
    }
    *a_Config = GrHwConfiguration{};
    const EmulatedBoard& board = MODULE_EmulatedBoard;
    a_Config->num_sst = board.m_BoardCount;
    for (int index = 0; index < board.m_BoardCount; ++index)
    {
        GrSstInfo_t& info = a_Config->SSTs[index];
        info.type = board.m_Type;
        // The board type decides which member of the sstBoard union is meaningful, so only that
        // one is filled.
        switch (board.m_Type)
        {
        case GR_SSTTYPE_VOODOO:
        case GR_SSTTYPE_Voodoo2:
            FillVoodooConfig(board, info.sstBoard.VoodooConfig);
            break;
        case GR_SSTTYPE_SST96:
            info.sstBoard.SST96Config.fbRam = board.m_FrameBufferMegabytes;
            info.sstBoard.SST96Config.nTexelfx = board.m_TextureUnits;
            info.sstBoard.SST96Config.tmuConfig.tmuRev = 1;
            info.sstBoard.SST96Config.tmuConfig.tmuRam = board.m_TextureUnitMegabytes;
            break;
        case GR_SSTTYPE_AT3D:
            info.sstBoard.AT3DConfig.rev = 1;
            break;
        default:
            break;
        }
    }
    return board.m_BoardCount > 0 ? FXTRUE : FXFALSE;
}

void grSstSelect(int)
{
    // Every emulated board is alike; drawing goes to the one display.
}

// Checks everything before it touches the state: a refused call leaves a display that is already
// open as it was.
FxBool grSstWinOpen(void*, GrScreenResolution_t a_Resolution, GrScreenRefresh_t,
                    GrColorFormat_t a_ColorFormat, GrOriginLocation_t a_Origin, int a_ColorBuffers,
                    int a_AuxBuffers)
{
    BoardState& state = State();
    const Resolution* resolution =
        std::find_if(std::begin(MODULE_Resolutions), std::end(MODULE_Resolutions),
                     [a_Resolution](const Resolution& a_Entry) { return a_Entry.m_Code == a_Resolution; });
    const bool valid = state.m_Initialised && resolution != std::end(MODULE_Resolutions) &&
                       a_ColorFormat >= GR_COLORFORMAT_ARGB && a_ColorFormat <= GR_COLORFORMAT_BGRA &&
                       a_Origin == GR_ORIGIN_UPPER_LEFT && a_ColorBuffers >= 2 && a_ColorBuffers <= 3 &&
                       a_AuxBuffers >= 0 && a_AuxBuffers <= 1;
    if (!valid)
    {
        return FXFALSE;
    }
    const size_t pixels =
        static_cast<size_t>(resolution->m_Width) * static_cast<size_t>(resolution->m_Height);
    // Each pixel takes two bytes in every buffer. 640x480 with two colour buffers and depth needs
    // 307200 * 2 * 3 = 1843200 bytes and fits in 2 MB; 800x600 needs 2880000 and takes a board of
    // 3 MB. A third colour buffer counts here, though the state holds two.
    const size_t needed = pixels * 2 * static_cast<size_t>(a_ColorBuffers + a_AuxBuffers);
    if (needed > static_cast<size_t>(state.m_Board.m_FrameBufferMegabytes) * kMegabyte)
    {
        return FXFALSE;
    }
    // Also marks the pipeline for rebuilding, so the next draw takes up the new size and colour
    // format.
    CloseDisplay(state);
    state.m_Width = resolution->m_Width;
    state.m_Height = resolution->m_Height;
    ShareDisplayRows(state.m_Height);
    state.m_ColorFormat = a_ColorFormat;
    for (PixelBuffer& buffer : state.m_ColorBuffers)
    {
        buffer.assign(pixels, 0);
    }
    // Without an auxiliary buffer the depth buffer stays empty, as CloseDisplay left it.
    if (a_AuxBuffers > 0)
    {
        state.m_DepthBuffer.assign(pixels, 0);
    }
    state.m_PresentPixels.assign(pixels, 0);
    state.m_Front = 0;
    state.m_ClipMinX = 0;
    state.m_ClipMinY = 0;
    // The upper clip limits lie one past the last column and row.
    state.m_ClipMaxX = state.m_Width;
    state.m_ClipMaxY = state.m_Height;
    state.m_Open = true;
    return FXTRUE;
}

void grSstWinClose(void)
{
    CloseDisplay(State());
}

// Zero while no display is open, as is the height.
FxU32 grSstScreenWidth(void)
{
    return static_cast<FxU32>(State().m_Width);
}

FxU32 grSstScreenHeight(void)
{
    return static_cast<FxU32>(State().m_Height);
}

// Only the STW hint is kept; other hint types are ignored and cause no rebuild.
void grHints(GrHint_t a_Type, FxU32 a_HintMask)
{
    if (a_Type == GR_HINT_STWHINT)
    {
        State().m_StwHints = a_HintMask;
        Changed();
    }
}
