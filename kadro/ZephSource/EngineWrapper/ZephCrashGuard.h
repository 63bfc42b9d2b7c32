#pragma once
// The crash guard of the rendering drivers and the sound: one section of
// ".\Settings\Startup.INI" per driver type and one for the sound. A risky call enters
// its section before and leaves it after; a section found still entered at the next
// start names what brought the last run down. While a driver call runs, Display
// Message holds the text for the user and, for a Direct3D try, Display SoftwareOnly
// is on, so that a crash leaves both behind for the next start.

#include "WexCriticalSection.h"

#include <string>

// Each accessor makes its object on first use and returns the same one afterwards.
CWexCriticalSectionManager& GET_CRITICAL_SECTION_MANAGER();
CWexCriticalSection& GET_CRITICAL_SECTION_GlideDriver();
CWexCriticalSection& GET_CRITICAL_SECTION_SoftwareDriver();
CWexCriticalSection& GET_CRITICAL_SECTION_D3DDriver();
CWexCriticalSection& GET_CRITICAL_SECTION_D3DRGBDriver();
CWexCriticalSection& GET_CRITICAL_SECTION_Sound();

// The section and the user's failure text of a driver type (the index of its library
// in the engine's driver list, 0 .. 3).
CWexCriticalSection* ZephGetDriverCriticalSection(int a_DriverNr);
std::string ZephGetDriverFailureText(int a_DriverNr);

// Around a risky driver call: before (non-zero) enters the type's section, after leaves
// it with the outcome (a_Success non-zero for success).
void DriverQueryCallBack(bool a_Before, int a_DriverNr, int a_Success, const char* a_Operation);
// The engine's probe callback for every driver library it loads while it is created.
void DriverQueryCallBackEngineCreate(int a_Before, int a_DriverNr, int a_Success);

// The folder the engine probes the driver libraries in.
constexpr const char* ZEPH_DRIVER_FOLDER = ".";

// False when the last run crashed inside the type's section and a_MayDisable lets the
// type's library be left out of the probing for good. A library that no other driver
// library stands beside is tried again instead: leaving it out would end every start.
bool ZephCheckDriverSafety(int a_DriverNr, bool a_MayDisable);
// At program start: a Glide library that crashed the last run is not probed again.
void ZephCheckAllowedDrivers();

// At the end of a run: deletes the sections and their manager; a later use reads the
// file again.
void ZephDeleteCrashGuard();
// Tests: deletes the sections and their manager; the next use reads the file again.
void ZephResetCrashGuardForTests();
