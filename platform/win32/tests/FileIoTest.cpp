/*
 * Checks reading, writing, seeking and resizing through open file handles, and the refusal of
 * handles that lack the access or are not open. Most tests share the fixture's one read-write
 * handle, whose position moves with each call, so the order of the steps decides the expected
 * values.
 */
#include "TempGameFolder.h"
#include "win32/File.h"

#include <gtest/gtest.h>

using testing_support::GameFolderTest;

namespace
{
// Opens a file of ten digits in which each digit equals its own offset, so the text read shows the
// position it came from.
class FileIoTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        m_Game.WriteFile("data.bin", "0123456789");
        m_File = CreateFileA("DATA.BIN", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(m_File, INVALID_HANDLE_VALUE);
    }
    void TearDown() override { CloseHandle(m_File); }

    // Reads from the current position and cuts the text to the count really read, so a short read
    // gives a shorter string.
    std::string Read(DWORD a_Count)
    {
        std::string text(a_Count, '\0');
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(m_File, text.data(), a_Count, &read, nullptr));
        text.resize(read);
        return text;
    }

    HANDLE m_File = INVALID_HANDLE_VALUE;
};

TEST_F(FileIoTest, ReadsShortAtTheEndAndNothingPastIt)
{
    // Of ten bytes, 4 are read, then the remaining 6 of the 100 asked for, then none. Reading at
    // the end succeeds with a count of 0.
    EXPECT_EQ(Read(4), "0123");
    EXPECT_EQ(Read(100), "456789");
    EXPECT_EQ(Read(4), "");
}

TEST_F(FileIoTest, SeeksFromEachOrigin)
{
    // The rows build on each other: 3, then 3 + 2 = 5, then 10 - 1 = 9, then 9 - 9 = 0. A position
    // of 20, past the end, is allowed.
    const struct
    {
        LONG Distance;
        DWORD Method;
        DWORD Position;
    } cases[] = {
        {3, FILE_BEGIN, 3},    {2, FILE_CURRENT, 5}, {-1, FILE_END, 9},
        {-9, FILE_CURRENT, 0}, {20, FILE_BEGIN, 20},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(SetFilePointer(m_File, c.Distance, nullptr, c.Method), c.Position);
    }
    EXPECT_EQ(SetFilePointer(m_File, 4, nullptr, FILE_BEGIN), 4u);
    // 4 - 5 would be -1, before the start of the file.
    EXPECT_EQ(SetFilePointer(m_File, -5, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(Read(2), "45"); // a refused seek leaves the position
    EXPECT_EQ(SetFilePointer(m_File, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FileIoTest, SeeksWithTheHighWord)
{
    LONG high = 0;
    EXPECT_EQ(SetFilePointer(m_File, 7, &high, FILE_BEGIN), 7u);
    EXPECT_EQ(high, 0);
    high = -1;
    // High -1 and low -2 together form the 64-bit distance -2, so the position goes from 7 to 5.
    // The high word of the new position comes back through the same variable.
    EXPECT_EQ(SetFilePointer(m_File, -2, &high, FILE_CURRENT), 5u);
    EXPECT_EQ(high, 0);
}

TEST_F(FileIoTest, WritesExtendAndEndOfFileTruncates)
{
    // Four bytes from offset 8 overwrite the last two digits and add two more, giving a size of
    // 12.
    SetFilePointer(m_File, 8, nullptr, FILE_BEGIN);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(m_File, "ABCD", 4, &written, nullptr));
    EXPECT_EQ(written, 4u);
    // Starts at 1 so that the check for 0 proves the call wrote it.
    DWORD high = 1;
    EXPECT_EQ(GetFileSize(m_File, &high), 12u);
    EXPECT_EQ(high, 0u);
    SetFilePointer(m_File, 5, nullptr, FILE_BEGIN);
    // The end is set at the current position, 5, which is why the seek comes first.
    EXPECT_TRUE(SetEndOfFile(m_File));
    // The file is read back from disk while the handle is still open, so written data must be
    // flushed first.
    EXPECT_TRUE(FlushFileBuffers(m_File));
    EXPECT_EQ(GetFileSize(m_File, nullptr), 5u);
    EXPECT_EQ(m_Game.ReadFile("data.bin"), "01234");
}

TEST_F(GameFolderTest, HandlesRefuseWhatTheirAccessDoesNotAllow)
{
    m_Game.WriteFile("data.bin", "abc");
    const HANDLE reader = CreateFileA("data.bin", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const HANDLE writer = CreateFileA("data.bin", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    char buffer[4];
    // Starts at 7 to show that a refused write sets the count to 0.
    DWORD count = 7;
    EXPECT_FALSE(WriteFile(reader, "x", 1, &count, nullptr));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_FALSE(FlushFileBuffers(reader));
    EXPECT_FALSE(ReadFile(writer, buffer, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(reader);
    CloseHandle(writer);
    EXPECT_EQ(m_Game.ReadFile("data.bin"), "abc");
}

TEST(FileHandleTest, UnknownAndClosedHandlesAreRefused)
{
    testing_support::TempGameFolder game;
    game.WriteFile("a.txt", "a");
    const HANDLE file = CreateFileA("a.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(win32::OpenFileHandleCount(), 1u);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(win32::OpenFileHandleCount(), 0u);
    int notAHandle = 0;
    char buffer[1];
    DWORD read = 0;
    // Covers a handle already closed, the invalid marker, null and a pointer that was never a
    // handle. The calls must reject each of them by looking it up, not by following the pointer.
    for (const HANDLE handle :
         {file, INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr), static_cast<HANDLE>(&notAHandle)})
    {
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(ReadFile(handle, buffer, 1, &read, nullptr));
        EXPECT_EQ(SetFilePointer(handle, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
        EXPECT_EQ(GetFileSize(handle, nullptr), INVALID_FILE_SIZE);
    }
}
} // namespace
