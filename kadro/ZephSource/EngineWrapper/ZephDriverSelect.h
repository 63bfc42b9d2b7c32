#pragma once
// The table of the drivers and modes that the engine's driver system found, with the
// kind of each driver read from its name and library file name, and the automatic
// choice of a driver and a mode from it. Rows and modes keep the driver system's
// order; drivers and modes beyond the table's size are left out.

#include <array>
#include <string>

struct kyEngine;
struct kyDriver;
struct kyDriver_Mode;
struct kyDriver_System;

constexpr int ZEPH_MAX_DRIVERS = 20;
constexpr int ZEPH_MAX_MODES = 20;

struct CZephDriverInfo
{
    kyDriver* m_Driver = nullptr;
    // The name as the driver system reports it.
    std::string m_SystemName;
    // The name shown and stored: "RGB " before the system name for an RGB library.
    std::string m_DriverName;
    // Index of the driver's library in the engine's driver list.
    int m_DriverNumber = -1;
    int m_NrModes = 0;
    std::array<kyDriver_Mode*, ZEPH_MAX_MODES> m_Mode{};
    std::array<std::string, ZEPH_MAX_MODES> m_ModeName;
    bool m_IsWindowed = false;
    bool m_IsSoftware = false;
    bool m_IsRGB = false;
    bool m_IsGlide = false;
    bool m_IsD3D = false;
    bool m_IsD3DPrimary = false;
};

// The twelve standard mode names, smallest first.
extern const std::array<const char*, 12> ZephStandardModes;

// Refills the table from the engine's driver system, which is kept in a_DriverSystem;
// false when there is no driver system or no driver.
bool ZephQueryDrivers(kyEngine* a_Engine, kyDriver_System*& a_DriverSystem);
int ZephGetDriverCount();
const CZephDriverInfo& ZephGetDriverInfo(int a_Row);

// The best full-screen driver with at least two modes: a hardware driver before a
// software one, a secondary Direct3D driver before a primary one of the same kind,
// else the first listed.
bool ZephAutoSelectBestDriver(int& a_Row);
// The software or the hardware mode by the row's kind, else the nearest standard mode.
bool ZephAutoSelectBestMode(int a_Row, int& a_Mode, const char* a_SoftwareMode, const char* a_HardwareMode);
// The first mode whose name contains the text; -1 and false when none does.
bool ZephFindMode(int a_Row, int& a_Mode, const char* a_ModeDescription);

// Ignoring case; -1 when absent.
int ZephFindDriverByName(const std::string& a_Name);
int ZephFindModeByName(int a_DriverNumber, const std::string& a_Name);

// The mode the dialog preselects for a driver: near 640x480 for hardware, near
// 320x240 for full-screen software, the first for a windowed driver.
int ZephDialogPreferredMode(int a_Row);
// The first mode whose name contains the most of the two texts; 0 when none has any.
int ZephBestModeMatch(int a_Row, const char* a_First, const char* a_Second);

// Tests: an empty table.
void ZephResetDriverTableForTests();
