#pragma once
// Entry side of the driver: the board, its one sub-driver, display modes and
// pixel formats, the start and stop of the display on the game's window, gamma.

#include "Engine/kyDriver.h"

struct GBoardInfo
{
    int FrameBufferMegabytes;
    int NumTmus;
};

// Queries the first board; false (error 7) when the board cannot be queried or is
// of a type the driver does not support. Unknown types give zeros and true.
bool GMain_GetBoardInfo(GBoardInfo* a_Info);

kyDriver_Bool GLIDE_EnumSubDrivers(kyDriver_EnumSubDriversCallback a_Callback, void* a_Context);
kyDriver_Bool GLIDE_EnumModes(int32_t a_DriverId, const char* a_DriverName,
                              kyDriver_EnumModesCallback a_Callback, void* a_Context);
kyDriver_Bool GLIDE_EnumPixelFormats(kyDriver_EnumPixelFormatsCallback a_Callback, void* a_Context);

kyDriver_Bool GLIDE_RasterStart(const kyDriverInit* a_Init);
kyDriver_Bool GLIDE_RasterInit(const kyDriverInit* a_Init);
kyDriver_Bool GLIDE_RasterShutdown();
kyDriver_Bool GLIDE_RasterReset();
// Nothing to do for either; both return true.
kyDriver_Bool GLIDE_UpdateWindow();
kyDriver_Bool GLIDE_SetActive(kyDriver_Bool a_Active);

kyDriver_Bool GLIDE_SetGamma(float a_Gamma);
kyDriver_Bool GLIDE_GetGamma(float* a_Gamma);

// The size of the open display mode; 0 x 0 while none is open.
int GMain_GetScreenWidth();
int GMain_GetScreenHeight();

// For tests: forgets the board information and the display.
void GMain_ResetForTests();
