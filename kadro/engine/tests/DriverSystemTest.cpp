/*
 * Checks how renderer driver libraries are found, probed, refused and unloaded, using small test
 * libraries copied into a temporary game folder. A test installs libraries under the names the
 * engine looks for, enumerates the drivers folder, and then compares the probe callbacks, the
 * driver records, the error log and the libraries still mapped into the process. Probe settings
 * and recorded calls are shared by the whole process, so the fixture resets them before a test
 * uses them. Some tests skip enumeration and call the library loader or the lookup functions
 * directly.
 */
#include "Engine/kyDriverLibrary.h"
#include "Engine/kyDriverSystem.h"
#include "Engine/kyErrorLog.h"
#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// One call of the probe callback. A library that is tried gives two: {1, index, 99} before the
// attempt and {0, index, result} after it.
struct ProbeCall
{
    int Probing;
    // Position in the driver DLL table. It stays the same when other libraries are disabled or
    // skipped.
    int Index;
    // 99 while the attempt is still open, then 1 for success or 0 for failure.
    int Status;
    // Lets EXPECT_EQ compare single calls and whole vectors of them.
    bool operator==(const ProbeCall&) const = default;
};

// Global because the callback gets no context pointer through which it could reach the fixture.
std::vector<ProbeCall> g_ProbeCalls;

void RecordProbe(int a_Probing, int a_Index, int a_Status)
{
    g_ProbeCalls.push_back({a_Probing, a_Index, a_Status});
}

// Looks for the path in the kernel's list of this process's mappings, so it works on Linux only.
// If the list cannot be read the answer is false, the same as for an unloaded library; the tests
// that expect true guard against that.
bool IsMapped(const fs::path& a_Library)
{
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(a_Library.string()) != std::string::npos;
}

// A substring is enough, so tests can look for a file name without fixing the wording of the
// message.
bool ErrorLogMentions(const std::string& a_Text)
{
    for (int i = 0; i < kyErrorLog_GetCount(); ++i)
    {
        if (std::string(kyErrorLog_GetEntry(i)).find(a_Text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

class DriverSystemTest : public testing_support::GameFolderTest
{
protected:
    // The enable flags belong to the process and not to a kyDriver_System, so a fresh system alone
    // would not undo what another test switched off.
    DriverSystemTest()
    {
        kySystem_ResetDriverProbing();
        kyErrorLog_Reset();
        g_ProbeCalls.clear();
        kySystem_SetDriverProbeCallback(RecordProbe);
        m_System = std::make_unique<kyDriver_System>();
    }
    ~DriverSystemTest() override { kySystem_ResetDriverProbing(); }

    // Copies a test driver library into the driver folder under a probed name
    // ("fxraster" becomes "drivers/fxraster.so").
    fs::path Install(const std::string& a_TestDriver, const std::string& a_Name)
    {
        const fs::path target = m_Game.HostPath("drivers/" + a_Name + ".so");
        fs::create_directories(target.parent_path());
        // Overwrites, because some tests install several test drivers in turn under the same name.
        fs::copy_file(fs::path(KY_TEST_DRIVER_DIR) / (a_TestDriver + ".so"), target,
                      fs::copy_options::overwrite_existing);
        return target;
    }

    // The ASSERT leaves only this method, so a test goes on after a failure here. Missing or
    // refused libraries are no failure: enumeration still returns true.
    void Enumerate() { ASSERT_TRUE(kySystem_EnumerateDrivers(m_System.get(), ".\\drivers")); }

    std::vector<std::string> DriverFileNames()
    {
        std::vector<std::string> names;
        // Null asks for the first record; after that each record leads to the next, until null
        // ends the walk.
        for (kyDriver* driver = kySystem_GetNextDriver(m_System.get(), nullptr); driver;
             driver = kySystem_GetNextDriver(m_System.get(), driver))
        {
            const char* fileName = nullptr;
            EXPECT_TRUE(kySystem_GetDriverFileName(driver, &fileName));
            // Copied into a string, so the list does not depend on the driver records.
            names.emplace_back(fileName);
        }
        return names;
    }

    std::unique_ptr<kyDriver_System> m_System;
};

TEST_F(DriverSystemTest, RefusedLibrariesAreUnloadedAndReportedAsFailed)
{
    struct Case
    {
        const char* TestDriver;
        // False for a library that loads properly and fails only when asked to enumerate: starting
        // it directly must still work.
        bool RefusedAtLoad; // also when loaded to be started
    };
    for (const auto& [testDriver, refusedAtLoad] :
         {Case{"testdriver_v100_2", true}, Case{"testdriver_v101_3", true}, Case{"testdriver_nohook", true},
          Case{"testdriver_hookfalse", true}, Case{"testdriver_enumfalse", false}})
    {
        SCOPED_TRACE(testDriver);
        // One fixture serves all the cases, so calls and messages of the previous case have to go
        // first.
        g_ProbeCalls.clear();
        kyErrorLog_Reset();
        const fs::path library = Install(testDriver, "fxraster");
        Enumerate();
        EXPECT_EQ(m_System->NumDrivers, 0);
        EXPECT_FALSE(IsMapped(library));
        // Messages use the .dll name the engine asked for, although the file on disk ends in .so.
        EXPECT_TRUE(ErrorLogMentions("fxraster.dll"));
        // At least two and not exactly two: once the first library fails, the remaining ones are
        // probed as well. The ASSERT also protects the two index accesses below.
        ASSERT_GE(g_ProbeCalls.size(), 2u);
        EXPECT_EQ(g_ProbeCalls[0], (ProbeCall{1, 0, 99}));
        EXPECT_EQ(g_ProbeCalls[1], (ProbeCall{0, 0, 0}));

        kyDriverLibrary started;
        EXPECT_EQ(kyDriverLibrary_Load(".\\drivers", "fxraster.dll", &started), !refusedAtLoad);
        EXPECT_EQ(started.Module == nullptr, refusedAtLoad);
        EXPECT_EQ(IsMapped(library), !refusedAtLoad);
        // Also runs after a refused load, when Module is null.
        kyDriverLibrary_Unload(&started);
    }
}

TEST_F(DriverSystemTest, LoadedLibraryStaysMappedUntilUnloaded)
{
    const fs::path file = Install("testdriver_ok", "fxraster");
    kyDriverLibrary library;
    ASSERT_TRUE(kyDriverLibrary_Load(".\\drivers", "fxraster.dll", &library));
    EXPECT_TRUE(IsMapped(file));
    // The version the loader accepts, 100.3.
    EXPECT_EQ(library.Table->VersionMajor, 100);
    EXPECT_EQ(library.Table->VersionMinor, 3);

    EXPECT_TRUE(kyDriverLibrary_Unload(&library));
    EXPECT_FALSE(IsMapped(file));
    // Both pointers are cleared, so the record cannot lead into a library that is no longer
    // mapped.
    EXPECT_EQ(library.Module, nullptr);
    EXPECT_EQ(library.Table, nullptr);
}

// Success at index 0 rules out indices 2 and 3, which get no callback at all but are named in the
// error log. Software at index 1 is tried regardless.
TEST_F(DriverSystemTest, WorkingGlideSkipsDirect3DLibrariesButProbesSoftware)
{
    std::vector<fs::path> libraries;
    for (const char* name : {"fxraster", "swraster", "dxraster", "dxrasterrgb"})
    {
        // All four files are present, so a skipped library cannot be mistaken for a missing one.
        libraries.push_back(Install("testdriver_ok", name));
    }
    Enumerate();

    const std::vector<ProbeCall> expected = {{1, 0, 99}, {0, 0, 1}, {1, 1, 99}, {0, 1, 1}};
    EXPECT_EQ(g_ProbeCalls, expected);
    // Each name appears twice because the test driver reports two sub-drivers, and each becomes a
    // record of its own.
    const std::vector<std::string> files = {"fxraster.dll", "fxraster.dll", "swraster.dll", "swraster.dll"};
    EXPECT_EQ(DriverFileNames(), files);
    EXPECT_TRUE(ErrorLogMentions("dxraster.dll"));
    EXPECT_TRUE(ErrorLogMentions("dxrasterrgb.dll"));
    for (const fs::path& library : libraries)
    {
        EXPECT_FALSE(IsMapped(library)) << library;
    }
}

TEST_F(DriverSystemTest, WithoutGlideEveryEnabledLibraryIsProbed)
{
    for (const char* name : {"fxraster", "swraster", "dxraster", "dxrasterrgb"})
    {
        Install("testdriver_ok", name);
    }
    EXPECT_TRUE(kySystem_EnableDriverDll(KY_DRIVERDLL_GLIDE, false));
    // Switching it off a second time returns false, where the first call returned true.
    EXPECT_FALSE(kySystem_EnableDriverDll(KY_DRIVERDLL_GLIDE, false));
    EXPECT_FALSE(kySystem_IsDriverDllEnabled(KY_DRIVERDLL_GLIDE));
    Enumerate();

    // Index 0 is missing and the others keep their numbers. Without a success at 0, the libraries
    // at 2 and 3 are tried too.
    const std::vector<ProbeCall> expected = {{1, 1, 99}, {0, 1, 1},  {1, 2, 99},
                                             {0, 2, 1},  {1, 3, 99}, {0, 3, 1}};
    EXPECT_EQ(g_ProbeCalls, expected);
    // Three libraries with two sub-drivers each.
    EXPECT_EQ(m_System->NumDrivers, 6);
}

TEST_F(DriverSystemTest, MissingLibrariesFailTheirProbeAndEnumerationStillSucceeds)
{
    Enumerate();
    EXPECT_EQ(m_System->NumDrivers, 0);
    EXPECT_EQ(kySystem_GetNextDriver(m_System.get(), nullptr), nullptr);
    // Two calls for each of the four table entries; the loop below indexes up to 7.
    ASSERT_EQ(g_ProbeCalls.size(), 8u);
    for (int index = 0; index < KY_DRIVERDLL_COUNT; ++index)
    {
        EXPECT_EQ(g_ProbeCalls[2 * index], (ProbeCall{1, index, 99}));
        EXPECT_EQ(g_ProbeCalls[2 * index + 1], (ProbeCall{0, index, 0}));
    }
}

// The mode after the 31st is refused. The record is filled before the driver is counted, so
// Drivers[0] holds 31 modes even in the case where NumDrivers is 0.
TEST_F(DriverSystemTest, ModesStopAtThirtyOne)
{
    struct Case
    {
        const char* TestDriver;
        int NumDrivers;
    };
    // A driver that ignores the refusal is still counted; one that reports it is not.
    for (const Case& test : {Case{"testdriver_40modes", 1}, Case{"testdriver_40modes_stop", 0}})
    {
        SCOPED_TRACE(test.TestDriver);
        Install(test.TestDriver, "fxraster");
        // The second round expects 0 after a round that gave 1, so enumeration has to start its
        // count afresh on the same system.
        Enumerate();
        ASSERT_EQ(m_System->NumDrivers, test.NumDrivers);
        EXPECT_EQ(m_System->Drivers[0].NumModes, 31);
    }
}

// The library offers more sub-drivers than the system keeps; those past the eleventh are dropped
// and enumeration still succeeds.
TEST_F(DriverSystemTest, DriversStopAtEleven)
{
    Install("testdriver_15subdrivers", "fxraster");
    Enumerate();
    EXPECT_EQ(m_System->NumDrivers, 11);
}

TEST_F(DriverSystemTest, RecordsAreWalkedAndRead)
{
    Install("testdriver_ok", "swraster");
    Enumerate();
    ASSERT_EQ(m_System->NumDrivers, 2);

    kyDriver* driver = kySystem_GetNextDriver(m_System.get(), nullptr);
    const char* name = nullptr;
    EXPECT_TRUE(kySystem_GetName(driver, &name));
    EXPECT_STREQ(name, "Test sub-driver 0");
    EXPECT_EQ(kySystem_GetDriverDllIndex(driver), KY_DRIVERDLL_SOFTWARE);

    std::vector<std::string> modes;
    // Modes are walked like drivers: null starts, and null comes back after the last one.
    for (kyDriver_Mode* mode = kySystem_GetNextMode(driver, nullptr); mode;
         mode = kySystem_GetNextMode(driver, mode))
    {
        int width = 0;
        int height = 0;
        EXPECT_TRUE(kySystem_GetName(mode, &name));
        EXPECT_TRUE(kySystem_GetModeSize(mode, &width, &height));
        modes.push_back(std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height));
    }
    // Size and name both change with each mode, so a record that is skipped, repeated or read out
    // of order shows up.
    EXPECT_EQ(modes, (std::vector<std::string>{"mode 0 320x200", "mode 1 321x201", "mode 2 322x202"}));

    driver = kySystem_GetNextDriver(m_System.get(), driver);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->Id, 1);
    EXPECT_EQ(kySystem_GetNextDriver(m_System.get(), driver), nullptr);
}

TEST_F(DriverSystemTest, DllIndexIgnoresCase)
{
    kyDriver driver = {};
    for (const auto& [fileName, index] : std::vector<std::pair<std::string, int>>{
             {"FXRASTER.DLL", 0}, {"DxRasterRGB.dll", 3}, {"other.dll", -1}, {"", -1}})
    {
        std::snprintf(driver.FileName, sizeof(driver.FileName), "%s", fileName.c_str());
        // The index comes from the stored file name alone, so a record filled by hand is enough.
        // An unknown or empty name gives -1.
        EXPECT_EQ(kySystem_GetDriverDllIndex(&driver), index) << fileName;
    }
}

// COUNT is the first index past the end and -1 the last before the start. The final check shows
// that a valid index is enabled by default, so the refusals are not just a table of disabled
// entries.
TEST_F(DriverSystemTest, EnableFlagsRefuseIndicesOutsideTheTable)
{
    EXPECT_FALSE(kySystem_EnableDriverDll(KY_DRIVERDLL_COUNT, true));
    EXPECT_FALSE(kySystem_EnableDriverDll(-1, true));
    EXPECT_FALSE(kySystem_IsDriverDllEnabled(KY_DRIVERDLL_COUNT));
    EXPECT_TRUE(kySystem_IsDriverDllEnabled(KY_DRIVERDLL_D3DRGB));
}

TEST(DriverLibraryTest, PathJoinsFolderAndFileName)
{
    struct Case
    {
        const char* Folder;
        const char* Expected;
    };
    // A backslash is added only if the folder does not already end in a separator or a drive
    // colon. An empty folder gives the bare file name, not a path from the root.
    for (const Case& test : {Case{".", ".\\fx.dll"}, Case{".\\drivers\\", ".\\drivers\\fx.dll"},
                             Case{"drivers/", "drivers/fx.dll"}, Case{"c:", "c:fx.dll"}, Case{"", "fx.dll"}})
    {
        char path[64];
        ASSERT_TRUE(kyDriverLibrary_MakePath(test.Folder, "fx.dll", path, sizeof(path)));
        EXPECT_STREQ(path, test.Expected);
    }
    // The joined path has 13 characters and a terminator, so 8 bytes cannot hold it, and the call
    // must fail rather than return a shortened path.
    char small[8];
    EXPECT_FALSE(kyDriverLibrary_MakePath("folder", "fx.dll", small, sizeof(small)));
}
} // namespace
