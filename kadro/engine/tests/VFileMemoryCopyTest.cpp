#include "Engine/kyVFileMemoryCopy.h"

#include "VFileFixtures.h"

#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace vfile_fixtures;

class VFileMemoryCopy : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        m_Root = kyVFile_OpenSystem(nullptr, KYFS_PLAIN, ".", nullptr, KYFS_FOLDER);
        ASSERT_NE(m_Root, nullptr);
    }

    void TearDown() override { kyVFile_Close(m_Root); }

    static int PositionOf(kyVFile* a_File)
    {
        int position = -1;
        EXPECT_TRUE(kyVFile_GetPosition(a_File, &position));
        return position;
    }

    kyVFile* m_Root = nullptr;
};

// A parse through the copy reads the bytes from the file's position on, and the file
// is left where the parse stopped, as if it had read the file itself.
TEST_F(VFileMemoryCopy, ReadsFromThePositionAndLeavesTheFileWhereTheParseStopped)
{
    m_Game.WriteFile("data.bin", "0123456789");
    kyVFile* file = kyVFile_Open(m_Root, "data.bin", KYFS_READONLY);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(kyVFile_Seek(file, 3, KYFS_FROM_START));
    {
        const kyVFileMemoryCopy copy(file);
        ASSERT_NE(copy.Get(), file);
        char bytes[4] = {};
        ASSERT_TRUE(kyVFile_Read(copy.Get(), bytes, 4));
        EXPECT_EQ(std::string(bytes, 4), "3456");
        int length = 0;
        EXPECT_TRUE(kyVFile_GetLength(copy.Get(), &length));
        EXPECT_EQ(length, 10);
        // Seeking back before the position reads the file's own bytes there.
        ASSERT_TRUE(kyVFile_Seek(copy.Get(), 0, KYFS_FROM_START));
        ASSERT_TRUE(kyVFile_Read(copy.Get(), bytes, 2));
        EXPECT_EQ(std::string(bytes, 2), "01");
        ASSERT_TRUE(kyVFile_Seek(copy.Get(), 9, KYFS_FROM_START));
    }
    EXPECT_EQ(PositionOf(file), 9);
    kyVFile_Close(file);
}

// Without bytes to copy (no file, an empty one, one read to its end) the parse reads the
// file itself.
TEST_F(VFileMemoryCopy, WithoutBytesLeftTheParseReadsTheFileItself)
{
    EXPECT_EQ(kyVFileMemoryCopy(nullptr).Get(), nullptr);
    m_Game.WriteFile("empty.bin", "");
    m_Game.WriteFile("short.bin", "ab");
    for (const char* name : {"empty.bin", "short.bin"})
    {
        kyVFile* file = kyVFile_Open(m_Root, name, KYFS_READONLY);
        ASSERT_NE(file, nullptr) << name;
        ASSERT_TRUE(kyVFile_Seek(file, 0, KYFS_FROM_END)) << name;
        EXPECT_EQ(kyVFileMemoryCopy(file).Get(), file) << name;
        kyVFile_Close(file);
    }
}
} // namespace
