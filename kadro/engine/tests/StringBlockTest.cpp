/*
 * Builds string blocks by appending and by reading text or binary data, then compares their
 * strings, data size and checksum with worked values. Blocks pass from the raw create calls into
 * an owning pointer, which frees them when a test is done with them. An append takes the address
 * of the raw pointer, so ownership is settled only after the last append. Damaged input is derived
 * from one small valid binary block, and each variation has to be refused.
 */
#include "Actor/kyStrBlock.h"
#include "Engine/kyErrorLog.h"
#include "MotionFiles.h"
#include "MotionFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using motion_fixtures::AnimationTest;
using motion_fixtures::Store;
using motion_fixtures::TestFile;
using motion_fixtures::WasRefused;

namespace
{
struct BlockDeleter
{
    // Destroy wants the address of a pointer and gets that of the parameter, a local copy, so the
    // owning pointer itself is not touched. unique_ptr does not call this for null, as when a read
    // was refused.
    void operator()(kyStrBlock* a_Block) const { kyStrBlock_Destroy(&a_Block); }
};
using Block = std::unique_ptr<kyStrBlock, BlockDeleter>;

Block ReadBlock(const std::string& a_Bytes, Store a_Store = Store::Memory)
{
    // The file object is gone when this returns, so the strings are looked at without it.
    TestFile file(a_Bytes, a_Store);
    return Block(kyStrBlock_CreateFromFile(file.Get()));
}

std::vector<std::string> StringsOf(const kyStrBlock* a_Block)
{
    std::vector<std::string> strings;
    for (int i = 0; i < kyStrBlock_GetCount(a_Block); ++i)
        strings.emplace_back(kyStrBlock_GetString(a_Block, i));
    return strings;
}

Block Built(const std::vector<std::string>& a_Strings)
{
    kyStrBlock* block = kyStrBlock_Create();
    // The block pointer goes in by address and may come back changed, so each append must use the
    // current value and the owner is made last.
    for (const std::string& text : a_Strings)
        EXPECT_TRUE(kyStrBlock_Append(&block, text.c_str()));
    return Block(block);
}
} // namespace

using StringBlock = AnimationTest;

TEST_F(StringBlock, AppendedStringsKeepTheirOrderSizeAndChecksum)
{
    struct Case
    {
        std::vector<std::string> Strings;
        int DataSize;
        int Checksum;
    };
    // The data size is 4 bytes of offset for each string plus its characters and terminator: "a"
    // and "b" need 8 + 4. The checksum adds the characters and multiplies by 3 at the end of each
    // string, so an empty string first leaves it 0. Characters count as signed, which makes \xE9
    // add -23.
    const Case cases[] = {
        {{}, 0, 0},
        {{"abc"}, 4 + 4, (97 + 98 + 99) * 3},
        {{"a", "b"}, 8 + 4, ((97 * 3) + 98) * 3},
        {{"", "Hip", "\xE9"}, 12 + 1 + 4 + 2, ((72 + 105 + 112) * 3 - 23) * 3},
        {{"Spine", "Hip", "Spine"},
         12 + 6 + 4 + 6,
         motionfiles::StringBlockChecksum({"Spine", "Hip", "Spine"})},
    };
    for (const Case& c : cases)
    {
        Block block = Built(c.Strings);
        EXPECT_EQ(StringsOf(block.get()), c.Strings);
        EXPECT_EQ(kyStrBlock_GetDataSize(block.get()), c.DataSize) << c.Strings.size();
        EXPECT_EQ(kyStrBlock_GetChecksum(block.get()), c.Checksum) << c.Strings.size();
        EXPECT_EQ(kyStrBlock_GetString(block.get(), static_cast<int>(c.Strings.size())), nullptr);
    }
    // With a name stored twice, the search gives the first index, and case matters.
    Block names = Built({"Spine", "Hip", "Spine"});
    int index = -1;
    EXPECT_TRUE(kyStrBlock_FindString(names.get(), "Spine", &index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(kyStrBlock_FindString(names.get(), "Hip", &index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(kyStrBlock_FindString(names.get(), "hip", &index));
}

TEST_F(StringBlock, ChecksumWrapsInThirtyTwoBits)
{
    // Each string adds 4 * 122 = 488 before the tripling, so n strings give 732 * (3^n - 1). The
    // 14th already passes the largest signed 32-bit value, and the rest have to wrap just as the
    // helper does.
    const std::vector<std::string> strings(40, "zzzz");
    EXPECT_EQ(kyStrBlock_GetChecksum(Built(strings).get()), motionfiles::StringBlockChecksum(strings));
}

TEST_F(StringBlock, StringsOfTwoHundredFiftyFiveCharactersAreRefused)
{
    Block block = Built({"first"});
    // Append may change the pointer, so the owner lets go of it first and takes the result back
    // afterwards. Otherwise it could later free a stale address.
    kyStrBlock* raw = block.release();
    EXPECT_TRUE(kyStrBlock_Append(&raw, std::string(254, 'x').c_str()));
    EXPECT_FALSE(kyStrBlock_Append(&raw, std::string(255, 'y').c_str()));
    block.reset(raw);
    EXPECT_EQ(kyErrorLog_GetCount(), 1);
    // The refused string leaves the block as it was, with the longest allowed string still in
    // place.
    EXPECT_EQ(StringsOf(block.get()), (std::vector<std::string>{"first", std::string(254, 'x')}));
}

TEST_F(StringBlock, TextAndBinaryFormsRead)
{
    const std::vector<std::string> names = {"Root", "", "Left Hand"};
    struct Case
    {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Expected;
    };
    // An old version reads as an empty block and is not an error. The last row shows that line
    // ends may be CR LF, that other lines may come before the count, and that its keyword may be
    // in capitals.
    const Case cases[] = {
        {"text", motionfiles::WriteStringBlockText(names), names},
        {"binary", motionfiles::WriteStringBlockBinary(names), names},
        {"empty binary", motionfiles::WriteStringBlockBinary({}), {}},
        {"old text version", "SBLK\nE.F\nStrings 2\na\nb\n", {}},
        {"lines before the count", "SBLK\r\nF.0\r\n; bones\r\nSTRINGS 2\r\na\r\nb\r\n", {"a", "b"}},
    };
    for (const Case& c : cases)
        for (Store store : {Store::Memory, Store::PackedEntry})
        {
            Block block = ReadBlock(c.Bytes, store);
            ASSERT_NE(block, nullptr) << c.Name;
            EXPECT_EQ(StringsOf(block.get()), c.Expected) << c.Name;
        }
    // ((97 * 3) + 98) * 3 = 1167, the same value as for the appended "a" and "b".
    EXPECT_EQ(kyStrBlock_GetChecksum(ReadBlock("SBLK\nF.0\nStrings 2\na\nb\n").get()), 1167);
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
}

TEST_F(StringBlock, DamagedBlocksAreRefused)
{
    // "SBKB", the count, the data size, then the data area: offsets and strings.
    const auto binary =
        [](int32_t a_Count, int32_t a_DataSize, std::vector<int32_t> a_Offsets, const std::string& a_Strings)
    {
        std::string bytes = "SBKB";
        for (int32_t word : std::vector<int32_t>{a_Count, a_DataSize})
            bytes.append(reinterpret_cast<const char*>(&word), 4);
        for (int32_t offset : a_Offsets)
            bytes.append(reinterpret_cast<const char*>(&offset), 4);
        return bytes + a_Strings;
    };
    // The valid pattern: two offsets take 8 bytes, "a" starts at 8 and "bcd" at 10, and the end is
    // at 14. The explicit length 6 keeps the zero bytes, at which the literal would otherwise be
    // cut off.
    ASSERT_NE(ReadBlock(binary(2, 14, {8, 10}, std::string("a\0bcd\0", 6))), nullptr);
    // The first rows change one thing in that pattern: 4 points into the offset table, 14 is just
    // past the last byte, and "bcde" fills the place of the final terminator. Three offsets would
    // need 12 bytes where only 8 are declared.
    const std::pair<const char*, std::string> cases[] = {
        {"offset into the offsets", binary(2, 14, {4, 10}, std::string("a\0bcd\0", 6))},
        {"offset past the data", binary(2, 14, {8, 14}, std::string("a\0bcd\0", 6))},
        {"last string unterminated", binary(2, 14, {8, 10}, std::string("a\0bcde", 6))},
        {"offsets beyond the data", binary(3, 8, {8, 10}, "")},
        {"data beyond the file", binary(2, 100, {8, 10}, std::string("a\0bcd\0", 6))},
        {"negative count", binary(-1, 0, {}, "")},
        {"negative data size", binary(0, -4, {}, "")},
        {"text count beyond the file", "SBLK\nF.0\nStrings 20\na\n"},
        {"text without a count", "SBLK\nF.0\nbones\n"},
        {"text string too long", "SBLK\nF.0\nStrings 1\n" + std::string(255, 'x') + "\n"},
        {"bad version", "SBLK\nversion\n"},
        {"other tag", "SBXX"},
    };
    for (const auto& [name, bytes] : cases)
    {
        kyErrorLog_Reset();
        // The temporary block lives until the end of the whole expression, so the raw pointer is
        // still valid inside WasRefused.
        EXPECT_TRUE(WasRefused(ReadBlock(bytes).get())) << name;
    }
}
