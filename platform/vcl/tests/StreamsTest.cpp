// Streams: whole reads and writes or their errors, positions, and file streams over
// the game folder.

#include "vcl/Streams.h"

#include "TempGameFolder.h"

#include <gtest/gtest.h>

namespace
{
TEST(StreamsTest, MemoryStreamReadsWritesAndSeeks)
{
    vcl::TMemoryStream stream;
    stream.WriteBuffer("abcdef", 6);
    EXPECT_EQ(stream.Size(), 6);
    // Four of the six bytes lie behind this position, so the Read of 4 below stops at the end and
    // returns 2. ReadBuffer instead takes a short read as an error.
    stream.SetPosition(4);
    EXPECT_EQ(stream.Remaining(), 2);
    char buffer[4] = {};
    EXPECT_EQ(stream.Read(buffer, 4), 2);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    stream.SetPosition(5);
    EXPECT_THROW(stream.ReadBuffer(buffer, 2), vcl::EReadError);
    // A target before the start is held at position 0.
    stream.Seek(-10, vcl::TSeekOrigin::soCurrent);
    EXPECT_EQ(stream.Position(), 0);
    // Two past the end of 6 is position 8, so the single byte written there makes the size 9, gap
    // included.
    stream.Seek(2, vcl::TSeekOrigin::soEnd);
    stream.WriteBuffer("g", 1);
    EXPECT_EQ(stream.Bytes().size(), 9u);
}

TEST(StreamsTest, FileStreamsOpenCreateAndFail)
{
    testing_support::TempGameFolder folder;
    {
        // The inner scope closes the created file before it is opened again. The name resolves to
        // Data.bin in the game folder, and the later open in other letter case still finds it.
        vcl::TFileStream created("Save\\..\\Data.bin", vcl::TFileMode::fmCreate);
        created.WriteBuffer("0123456789", 10);
    }
    vcl::TFileStream file("data.BIN", vcl::TFileMode::fmOpenRead);
    EXPECT_EQ(file.Size(), 10);
    file.SetPosition(7);
    char buffer[3] = {};
    file.ReadBuffer(buffer, 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_THROW(file.ReadBuffer(buffer, 1), vcl::EReadError);

    try
    {
        vcl::TFileStream missing("Missing.bin", vcl::TFileMode::fmOpenRead);
        FAIL() << "opened a missing file";
    }
    catch (const vcl::EFOpenError& e)
    {
        EXPECT_EQ(e.Message(), "Cannot open file \"Missing.bin\"");
    }
    // This path climbs out of the game folder, so even creation is refused.
    EXPECT_THROW(vcl::TFileStream("..\\outside.bin", vcl::TFileMode::fmCreate), vcl::EFOpenError);
}
} // namespace
