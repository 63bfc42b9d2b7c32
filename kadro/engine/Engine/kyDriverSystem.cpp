/*
 * Finds the available rendering drivers by loading each enabled library in turn, letting it report
 * its sub-drivers and their modes through callbacks, and unloading it again. The callbacks copy
 * what they receive into the caller's kyDriver_System, which the lookup functions below then walk.
 * The enable switches and the probe callback are module-wide state that lasts from one enumeration
 * to the next, so they must be set before enumerating.
 */
#include "Engine/kyDriverSystem.h"

#include "crt/Compare.h"
#include "Engine/kyDriverLibrary.h"
#include "Engine/kyErrorLog.h"

#include <cstring>

namespace
{
constexpr const char* MODULE_SourceFile = "Engine\\System";
constexpr int MODULE_MaxDllName = 200;

// The driver libraries probed, in order, ended by an empty entry.
constexpr char MODULE_DriverDllNames[KY_DRIVERDLL_COUNT + 1][MODULE_MaxDllName] = {
    "fxraster.dll", "swraster.dll", "dxraster.dll", "dxrasterrgb.dll", ""};

// Indexed like the name table above.
bool MODULE_DriverDllEnabled[KY_DRIVERDLL_COUNT] = {true, true, true, true};
kyDriver_ProbeCallback MODULE_ProbeCallback = nullptr;

// What the enumeration callbacks of one probe share.
struct ProbeState
{
    kyDriver_System* System;
    const kyDriverTable* Table;
    const char* FileName;
    // Set by OnSubDriver before it calls EnumModes, because OnMode adds its modes to this entry.
    kyDriver* Current;
};

bool IsValidDllIndex(int a_Index)
{
    return a_Index >= 0 && a_Index < KY_DRIVERDLL_COUNT;
}

bool FitsName(const char* a_Name)
{
    // A name of exactly KY_DRIVER_MAX_NAME characters is refused because its terminator would not
    // fit; the strcpy calls below rely on this check.
    return a_Name && strnlen(a_Name, KY_DRIVER_MAX_NAME) < KY_DRIVER_MAX_NAME;
}

void CallProbeCallback(int a_Probing, int a_Index, int a_Status)
{
    if (MODULE_ProbeCallback)
    {
        MODULE_ProbeCallback(a_Probing, a_Index, a_Status);
    }
}

kyDriver_Bool OnMode(int32_t a_Id, const char* a_Name, int32_t a_Width, int32_t a_Height, void* a_Context)
{
    auto& probe = *static_cast<ProbeState*>(a_Context);
    if (!FitsName(a_Name))
    {
        // True keeps the enumeration going, so an unusable name costs only this one mode.
        return true;
    }
    kyDriver& driver = *probe.Current;
    // The + 1 leaves the last array entry unused: at most KY_DRIVER_MAX_MODES - 1 modes are
    // stored, after which the enumeration is told to stop.
    if (driver.NumModes + 1 >= KY_DRIVER_MAX_MODES)
    {
        return false;
    }
    kyDriver_Mode& mode = driver.Modes[driver.NumModes];
    mode.Id = a_Id;
    std::strcpy(mode.Name, a_Name);
    mode.Width = a_Width;
    mode.Height = a_Height;
    ++driver.NumModes;
    return true;
}

kyDriver_Bool OnSubDriver(int32_t a_Id, const char* a_Name, void* a_Context)
{
    auto& probe = *static_cast<ProbeState*>(a_Context);
    if (!FitsName(a_Name))
    {
        return true;
    }
    kyDriver_System& system = *probe.System;
    if (system.NumDrivers + 1 >= KY_DRIVER_MAX_DRIVERS)
    {
        return false;
    }
    kyDriver& driver = system.Drivers[system.NumDrivers];
    // Clears what an earlier enumeration left in this slot. OnMode needs NumModes to start at 0.
    driver = {};
    driver.Id = a_Id;
    std::strcpy(driver.Name, a_Name);
    // strncpy writes no terminator when it cuts a name; the zero at the end then comes from the
    // clearing above.
    std::strncpy(driver.FileName, probe.FileName, KY_DRIVER_MAX_FILENAME - 1);
    probe.Current = &driver;
    if (!probe.Table->EnumModes(a_Id, a_Name, OnMode, &probe))
    {
        return false;
    }
    // Counted only after its modes were read, so an entry whose EnumModes failed stays outside the
    // list and its slot is reused.
    ++system.NumDrivers;
    return true;
}

// Loads one library, takes its sub-drivers and unloads it again. A library that
// fails leaves no drivers behind.
bool ProbeLibrary(kyDriver_System* a_System, const char* a_Folder, const char* a_FileName)
{
    kyDriverLibrary library;
    if (!kyDriverLibrary_Load(a_Folder, a_FileName, &library))
    {
        return false;
    }
    const int driversBefore = a_System->NumDrivers;
    ProbeState probe = {a_System, library.Table, a_FileName, nullptr};
    const bool enumerated = library.Table->EnumSubDrivers(OnSubDriver, &probe);
    if (!enumerated)
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "EnumSubDrivers failed: ", a_FileName);
        // Going back to the old count drops the sub-drivers this library had already added,
        // without touching those of earlier libraries.
        a_System->NumDrivers = driversBefore;
    }
    // Names, sizes and ids were copied into the system, so the entries stay usable once the
    // library is gone. The table pointer in probe does not.
    kyDriverLibrary_Unload(&library);
    return enumerated;
}
} // namespace

void kySystem_SetDriverProbeCallback(kyDriver_ProbeCallback a_Callback)
{
    MODULE_ProbeCallback = a_Callback;
}

bool kySystem_EnableDriverDll(int a_Index, bool a_Enable)
{
    if (!IsValidDllIndex(a_Index))
    {
        kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "Invalid driver index", nullptr);
        // Looks the same as the answer for a library that was disabled before; only the log tells
        // them apart.
        return false;
    }
    const bool former = MODULE_DriverDllEnabled[a_Index];
    MODULE_DriverDllEnabled[a_Index] = a_Enable;
    return former;
}

bool kySystem_IsDriverDllEnabled(int a_Index)
{
    return IsValidDllIndex(a_Index) && MODULE_DriverDllEnabled[a_Index];
}

bool kySystem_IsDriverDllThere(int a_Index, const char* a_DriverFolder)
{
    return IsValidDllIndex(a_Index) && kyDriverLibrary_Exists(a_DriverFolder, MODULE_DriverDllNames[a_Index]);
}

void kySystem_ResetDriverProbing()
{
    for (bool& enabled : MODULE_DriverDllEnabled)
    {
        enabled = true;
    }
    // The callback is dropped as well, so it has to be set again after a reset.
    MODULE_ProbeCallback = nullptr;
}

// Returns true even if no driver was found; callers have to look at NumDrivers or ask for the
// first driver. Disabled and skipped libraries get no probe callback, while each probed one gets a
// started call followed by OK or failed.
bool kySystem_EnumerateDrivers(kyDriver_System* a_System, const char* a_DriverFolder)
{
    // Restarts the list in place, so driver and mode pointers from an earlier enumeration now
    // refer to entries that may be overwritten.
    a_System->NumDrivers = 0;
    bool glideFound = false;
    for (int index = 0; MODULE_DriverDllNames[index][0] != '\0'; ++index)
    {
        const char* fileName = MODULE_DriverDllNames[index];
        if (!MODULE_DriverDllEnabled[index])
        {
            continue;
        }
        // Works only for libraries listed after the Glide one, since glideFound is set as the loop
        // passes it.
        if (glideFound && (index == KY_DRIVERDLL_D3D || index == KY_DRIVERDLL_D3DRGB))
        {
            kyErrorLog_Add(-1, "", MODULE_SourceFile, __LINE__, "Glide found, skipping: ", fileName);
            continue;
        }
        CallProbeCallback(1, index, KY_DRIVERPROBE_STARTED);
        if (ProbeLibrary(a_System, a_DriverFolder, fileName))
        {
            // A successful probe is enough, even if it added no sub-driver.
            glideFound = glideFound || index == KY_DRIVERDLL_GLIDE;
            CallProbeCallback(0, index, KY_DRIVERPROBE_OK);
        }
        else
        {
            CallProbeCallback(0, index, KY_DRIVERPROBE_FAILED);
        }
    }
    return true;
}

kyDriver* kySystem_GetNextDriver(kyDriver_System* a_System, kyDriver* a_Previous)
{
    // a_Previous must point into this system's Drivers array, as its index comes from pointer
    // subtraction: entry 2 leads to entry 3, and null starts at entry 0.
    const int next = a_Previous ? static_cast<int>(a_Previous - a_System->Drivers) + 1 : 0;
    return next < a_System->NumDrivers ? &a_System->Drivers[next] : nullptr;
}

kyDriver_Mode* kySystem_GetNextMode(kyDriver* a_Driver, kyDriver_Mode* a_Previous)
{
    const int next = a_Previous ? static_cast<int>(a_Previous - a_Driver->Modes) + 1 : 0;
    return next < a_Driver->NumModes ? &a_Driver->Modes[next] : nullptr;
}

// The name is lent, not copied: it points into the driver entry and changes when that entry is
// refilled.
bool kySystem_GetName(kyDriver* a_Driver, const char** a_Name)
{
    *a_Name = a_Driver->Name;
    return true;
}

bool kySystem_GetName(kyDriver_Mode* a_Mode, const char** a_Name)
{
    *a_Name = a_Mode->Name;
    return true;
}

bool kySystem_GetDriverFileName(kyDriver* a_Driver, const char** a_FileName)
{
    *a_FileName = a_Driver->FileName;
    return true;
}

// Maps a driver back to its library by file name, ignoring case, and gives -1 when no listed
// library matches.
int kySystem_GetDriverDllIndex(const kyDriver* a_Driver)
{
    for (int index = 0; MODULE_DriverDllNames[index][0] != '\0'; ++index)
    {
        if (crt::stricmp(a_Driver->FileName, MODULE_DriverDllNames[index]) == 0)
        {
            return index;
        }
    }
    return -1;
}

bool kySystem_GetModeSize(const kyDriver_Mode* a_Mode, int* a_Width, int* a_Height)
{
    *a_Width = a_Mode->Width;
    *a_Height = a_Mode->Height;
    return true;
}
