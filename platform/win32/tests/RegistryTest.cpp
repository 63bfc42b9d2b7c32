/*
 * Tests the registry functions on a store file in a temporary settings folder, and separately the
 * drawing of lines with a not-xor pen. The fixture clears both the folder and the registry's state
 * around each test, since that state is shared by the whole process. Tests then either write
 * values and load them again, or write the store file by hand and look at what the registry
 * accepts from it.
 */
#include "vcl/Bitmap.h"

#include "win32/GdiPaint.h"
#include "win32/Registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process number keeps test programs that run at the same time out of each other's
        // folder.
        m_Folder = std::filesystem::temp_directory_path() / ("kadro_registry_" + std::to_string(getpid()));
        std::filesystem::remove_all(m_Folder);
        win32::registry::Reset();
        win32::SetUserSettingsFolder(m_Folder);
    }
    void TearDown() override
    {
        win32::registry::Reset();
        std::filesystem::remove_all(m_Folder);
    }
    std::filesystem::path m_Folder;
};

std::string ReadText(HKEY a_Key, const char* a_Name)
{
    char text[64] = {};
    DWORD size = sizeof(text);
    DWORD type = 0;
    return RegQueryValueExA(a_Key, a_Name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) ==
                       ERROR_SUCCESS &&
                   type == REG_SZ
               ? std::string(text)
               : std::string("<none>");
}

TEST_F(RegistryTest, ValuesSurviveTheFileWithoutRegardToCase)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Kadro", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Kadro", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    // The title holds line breaks, an equals sign, brackets and a backslash, which have a meaning
    // in the store's lines and must be read back unchanged.
    const std::string title = "Naam\r\n= ]\\ [x]";
    const uint32_t width = 120;
    // The size counts the terminating zero, as REG_SZ data should.
    RegSetValueExA(key, "Title", 0, REG_SZ, reinterpret_cast<const BYTE*>(title.c_str()),
                   static_cast<DWORD>(title.size() + 1));
    RegSetValueExA(key, "Width", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&width), 4);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Starts over as a new run of the program would, so the values below have to come from the
    // file.
    win32::registry::Reset();
    win32::SetUserSettingsFolder(m_Folder);
    // A leading backslash and another case still name the same key.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "\\software\\KADRO", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(ReadText(key, "title"), title);
    uint32_t read = 0;
    DWORD size = 2;
    EXPECT_EQ(RegQueryValueExA(key, "WIDTH", nullptr, nullptr, reinterpret_cast<BYTE*>(&read), &size),
              static_cast<LONG>(ERROR_MORE_DATA));
    // The call uses size as input and output, so it is set again after the attempt with 2 bytes,
    // which is too small for a 4-byte number.
    size = 4;
    EXPECT_EQ(RegQueryValueExA(key, "WIDTH", nullptr, nullptr, reinterpret_cast<BYTE*>(&read), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(read, 120U);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedLinesAreSkipped)
{
    std::filesystem::create_directories(m_Folder);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // key is opened. The good lines stand between damaged ones to show that reading goes on after
    // an error.
    std::ofstream(win32::registry::StoreFile())
        << "junk before a key\n[Grid]\nWidth=dword:zz\nGood=dword:0000000a\n"
        << "NoEquals\nText=sz:ok\nOdd=qword:1\n[broken\n";
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Grid", 0, KEY_READ, &key), ERROR_SUCCESS);
    // Without a buffer the query only asks whether the value exists.
    EXPECT_EQ(RegQueryValueExA(key, "Width", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExA(key, "Odd", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadText(key, "Text"), "ok");
    uint32_t good = 0;
    DWORD size = 4;
    RegQueryValueExA(key, "Good", nullptr, nullptr, reinterpret_cast<BYTE*>(&good), &size);
    // The digits after "dword:" are hexadecimal, so 0000000a is 10.
    EXPECT_EQ(good, 10U);
    RegCloseKey(key);
}

TEST(NotXorLines, ASecondLinePutsThePixelsBack)
{
    vcl::TBitmap bitmap;
    bitmap.SetSize(4, 4);
    bitmap.Canvas().SetPixel(1, 1, 0x1EC80A);
    bitmap.Canvas().Pen().Mode = vcl::TPenMode::pmNotXor;
    for (int pass = 0; pass < 2; ++pass)
    {
        bitmap.Canvas().MoveTo(1, 0);
        bitmap.Canvas().LineTo(1, 4);
        // Not-xor with the black pen inverts the pixel: 0x1EC80A becomes 0xE137F5, and the second
        // pass inverts it back.
        EXPECT_EQ(bitmap.Canvas().Pixel(1, 1), pass == 0 ? 0xE137F5 : 0x1EC80A);
    }
}
} // namespace
