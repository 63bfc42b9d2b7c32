#pragma once
// The driver system: every rendering-driver library known by name is probed in the
// driver folder once, and its sub-drivers with their display modes are kept here, so
// that a driver and a mode can be chosen later. Libraries are loaded only for the
// probe.

#include <cstdint>

constexpr int KY_DRIVER_MAX_NAME = 512;
constexpr int KY_DRIVER_MAX_FILENAME = 256;
constexpr int KY_DRIVER_MAX_MODES = 32;   // the last slot is never filled
constexpr int KY_DRIVER_MAX_DRIVERS = 12; // the last slot is never filled

// Indices of the driver-library name table.
enum kyDriverDll
{
    KY_DRIVERDLL_GLIDE = 0,    // "fxraster.dll"
    KY_DRIVERDLL_SOFTWARE = 1, // "swraster.dll"
    KY_DRIVERDLL_D3D = 2,      // "dxraster.dll"
    KY_DRIVERDLL_D3DRGB = 3,   // "dxrasterrgb.dll"
    KY_DRIVERDLL_COUNT = 4,
};

// Probe status passed to the probe callback.
constexpr int KY_DRIVERPROBE_STARTED = 99;
constexpr int KY_DRIVERPROBE_OK = 1;
constexpr int KY_DRIVERPROBE_FAILED = 0;

struct kyDriver_Mode
{
    int32_t Id;
    char Name[KY_DRIVER_MAX_NAME];
    int32_t Width;
    int32_t Height;
};

struct kyDriver
{
    int32_t Id;
    char Name[KY_DRIVER_MAX_NAME];
    char FileName[KY_DRIVER_MAX_FILENAME];
    kyDriver_Mode Modes[KY_DRIVER_MAX_MODES];
    int32_t NumModes;
};

struct kyDriver_System
{
    kyDriver Drivers[KY_DRIVER_MAX_DRIVERS];
    int32_t NumDrivers;
};

// Called before a probe with (1, index, KY_DRIVERPROBE_STARTED) and after it with
// (0, index, KY_DRIVERPROBE_OK or KY_DRIVERPROBE_FAILED). Process-wide.
using kyDriver_ProbeCallback = void (*)(int a_Probing, int a_Index, int a_Status);

void kySystem_SetDriverProbeCallback(kyDriver_ProbeCallback a_Callback);
// Stores the library's enable flag (process-wide) and returns the former one; an
// index outside the name table is refused with false.
bool kySystem_EnableDriverDll(int a_Index, bool a_Enable);
bool kySystem_IsDriverDllEnabled(int a_Index);
// Whether the library of that index is there in the folder to be probed.
bool kySystem_IsDriverDllThere(int a_Index, const char* a_DriverFolder);
// Restores the process-wide probing state: every library enabled, no callback.
void kySystem_ResetDriverProbing();

// Fills the system from the libraries of the driver folder. Always succeeds, also
// when no driver was found; every failed probe is logged.
bool kySystem_EnumerateDrivers(kyDriver_System* a_System, const char* a_DriverFolder);

// The first record after a_Previous (the first one for null); null after the last.
kyDriver* kySystem_GetNextDriver(kyDriver_System* a_System, kyDriver* a_Previous);
kyDriver_Mode* kySystem_GetNextMode(kyDriver* a_Driver, kyDriver_Mode* a_Previous);

bool kySystem_GetName(kyDriver* a_Driver, const char** a_Name);
bool kySystem_GetName(kyDriver_Mode* a_Mode, const char** a_Name);
bool kySystem_GetDriverFileName(kyDriver* a_Driver, const char** a_FileName);
// Index of the driver's file name in the name table (without regard to case), or -1.
int kySystem_GetDriverDllIndex(const kyDriver* a_Driver);
bool kySystem_GetModeSize(const kyDriver_Mode* a_Mode, int* a_Width, int* a_Height);
