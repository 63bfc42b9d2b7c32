/*
 * Checks how LoadLibraryA turns Windows-style DLL names into a shared object in the game folder,
 * and how long the handle stays usable. The fixture copies the test module in as Drivers/Raster.so
 * before each test. A load counts as real when the exported function, fetched with GetProcAddress
 * and called, answers 42. Teardown frees the libraries, so a load left open by a failed test does
 * not reach the next one.
 */
#include "win32/Module.h"
#include "TempGameFolder.h"
#include "TestModule.h"
#include "win32/FileError.h"

#include <gtest/gtest.h>

using testing_support::GameFolderTest;

namespace
{
using AnswerFunction = int (*)();

// The -1 keeps a missing export apart from the module's answer, 42, and the null pointer is not
// called.
int CallAnswer(HMODULE a_Module)
{
    const FARPROC proc = GetProcAddress(a_Module, "KadroTestModuleAnswer");
    return proc ? reinterpret_cast<AnswerFunction>(proc)() : -1;
}

class ModuleTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_Game.HostPath("Drivers"));
        std::filesystem::copy_file(testing_support::TestModulePath(), m_Game.HostPath("Drivers/Raster.so"));
    }
    void TearDown() override { win32::FreeAllLibraries(); }
};

TEST_F(ModuleTest, DllNamesLoadTheSharedObjectBesideThem)
{
    for (const char* name :
         {".\\DRIVERS\\raster.dll", "drivers/Raster.DLL", "\\Drivers\\RASTER", "Drivers\\raster.so"})
    {
        const HMODULE module = LoadLibraryA(name);
        ASSERT_NE(module, nullptr) << name;
        EXPECT_EQ(CallAnswer(module), 42) << name;
        EXPECT_TRUE(FreeLibrary(module));
    }
}

TEST_F(ModuleTest, AbsoluteHostPathsAreModuleNamesToo)
{
    const std::string folder = m_Game.HostPath("Drivers").string();
    const HMODULE module = LoadLibraryA((folder + "\\RASTER.dll").c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(CallAnswer(module), 42);
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ModuleTest, FailuresReturnNull)
{
    const struct
    {
        const char* Name;
        DWORD LastError;
    } cases[] = {
        {"Drivers\\missing.dll", ERROR_MOD_NOT_FOUND},
        {"..\\Drivers\\raster.dll", ERROR_INVALID_NAME},
        {"c:\\raster.dll", ERROR_INVALID_NAME},
        {"", ERROR_INVALID_PARAMETER},
        {nullptr, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases)
    {
        // The error is read straight after the call, before another call can replace it.
        EXPECT_EQ(LoadLibraryA(c.Name), nullptr) << (c.Name ? c.Name : "null");
        EXPECT_EQ(GetLastError(), c.LastError) << (c.Name ? c.Name : "null");
    }
    const HMODULE module = LoadLibraryA("Drivers\\raster.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
    // This export exists, but the handle died with its last free, so the error is about the handle
    // and not the name.
    EXPECT_EQ(GetProcAddress(module, "KadroTestModuleAnswer"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST_F(ModuleTest, TheProgramsOwnModuleIsTheOnlyOneFoundWithoutLoading)
{
    const HMODULE program = GetModuleHandleA(nullptr);
    EXPECT_NE(program, nullptr);
    EXPECT_EQ(GetModuleHandleA(nullptr), program);
    EXPECT_EQ(GetModuleHandleA("raster.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST_F(ModuleTest, EachLoadNeedsItsFree)
{
    const HMODULE first = LoadLibraryA("Drivers\\raster.dll");
    const HMODULE second = LoadLibraryA("DRIVERS\\RASTER.DLL");
    // Two spellings of one file give one handle with two loads on it: the first free leaves it
    // callable, the second ends it, a third fails.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(CallAnswer(second), 42);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_FALSE(FreeLibrary(second));
}
} // namespace
