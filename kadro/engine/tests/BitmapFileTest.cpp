// Loading KyBm and BMP files, and refusing damaged ones.
#include "BitmapFiles.h"
#include "BmpWriter.h"
#include "KyBmWriter.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Builds KyBm and BMP files in memory, loads them through kybm::Load, and checks either the
// resulting bitmap or the refusal. The tests fill in an image description, turn it into bytes with
// the matching Write, sometimes damage those bytes, and then look at kyBitmap_GetInfo and at
// pixels read through a locked view. A refused file must yield a null bitmap and an entry in the
// error log. The log is reset before each test so that counts start from zero, and the live bitmap
// count is checked afterwards so that a half-loaded bitmap left behind is noticed.
class BitmapFile : public testing::Test
{
protected:
    void SetUp() override { kyErrorLog_Reset(); }
    void TearDown() override { EXPECT_EQ(kyBitmap_GetLiveCount(), 0); }
};

// A 4 x 2 "565 RGB" image whose pixel i has value i + 1.
kybm::Image SmallImage()
{
    // Valid as it stands; several tests copy it and spoil one property, so that the property
    // changed is the only reason for a refusal.
    kybm::Image image;
    image.Format = KY_PIXELFORMAT_16BIT_565_RGB;
    image.Width = 4;
    image.Height = 2;
    kybm::Level level;
    // Each pixel takes two bytes, low byte first, which makes 16 bytes in all.
    for (int i = 0; i < 8; ++i)
        level.Pixels.insert(level.Pixels.end(), {static_cast<uint8_t>(i + 1), 0});
    image.Levels.push_back(level);
    return image;
}

// Reads one pixel of a locked view in the view's own format. Stride counts pixels, not bytes, and
// can exceed the width: in a 24-bit image 3 wide with stride 4, pixel (2, 1) starts at byte (1 * 4
// + 2) * 3 = 18.
uint32_t PixelAt(kyBitmap* a_View, int a_X, int a_Y)
{
    kyBitmap_Info info{};
    kyBitmap_GetInfo(a_View, &info, nullptr);
    const uint8_t* cursor = static_cast<const uint8_t*>(kyBitmap_GetBits(a_View)) +
                            (a_Y * info.Stride + a_X) * kyPixelFormat_BytesPerPixel(info.Format);
    return kyPixelFormat_ReadPixel(info.Format, &cursor);
}

TEST_F(BitmapFile, VersionFourLoadsOtherMajorVersionsAreRefused)
{
    kybm::Image image = SmallImage();
    kyBitmap* bitmap = kybm::Load(kybm::Write(image));
    ASSERT_NE(bitmap, nullptr);
    kyBitmap_Info info{};
    ASSERT_TRUE(kyBitmap_GetInfo(bitmap, &info, nullptr));
    EXPECT_EQ(info.Width, 4);
    EXPECT_EQ(info.Height, 2);
    EXPECT_EQ(info.Stride, 4);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_16BIT_565_RGB);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, info.Format, false, 0));
    // Pixel (3, 1) is number 1 * 4 + 3 = 7, whose value is 8.
    EXPECT_EQ(PixelAt(view, 3, 1), 8u);
    kyBitmap_UnLock(view);
    EXPECT_TRUE(kyBitmap_Destroy(&bitmap));
    // Destroy also clears the caller's pointer.
    EXPECT_EQ(bitmap, nullptr);

    // The high four bits carry the major version: 0x4F is still version 4 and loads, while 0x31
    // below is version 3 and is refused.
    image.Version = 0x4F;
    kyBitmap* minor = kybm::Load(kybm::Write(image));
    EXPECT_NE(minor, nullptr);
    kyBitmap_Destroy(&minor);

    image.Version = 0x31;
    EXPECT_EQ(kybm::Load(kybm::Write(image)), nullptr);
    EXPECT_GT(kyErrorLog_GetCount(), 0);
}

TEST_F(BitmapFile, SizeCodings)
{
    struct Case
    {
        kybm::SizeCoding Sizes;
        int Width, Height;
    };
    // Each size needs its coding: 128 x 64 are powers of two, 200 x 3 are not but fit in a byte
    // each, and 300 is too large for a byte.
    for (const Case& c : {Case{kybm::SizeCoding::Log2, 128, 64}, Case{kybm::SizeCoding::Bytes, 200, 3},
                          Case{kybm::SizeCoding::Words, 300, 2}})
    {
        kybm::Image image;
        image.Format = KY_PIXELFORMAT_8BIT_GRAY;
        image.Width = c.Width;
        image.Height = c.Height;
        image.Sizes = c.Sizes;
        image.Levels.push_back({0, std::vector<uint8_t>(size_t(c.Width) * c.Height, 7)});
        std::vector<uint8_t> bytes = kybm::Write(image);
        if (c.Sizes == kybm::SizeCoding::Log2)
        {
            // Both exponents share one byte, width in the high half: 128 is 2 to the 7th and 64 is
            // 2 to the 6th, giving 0x76.
            EXPECT_EQ(bytes[8], 0x76);
        }
        kyBitmap* bitmap = kybm::Load(bytes);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(kyBitmap_Width(bitmap), c.Width);
        EXPECT_EQ(kyBitmap_Height(bitmap), c.Height);
        kyBitmap_Destroy(&bitmap);
    }
}

TEST_F(BitmapFile, KeyPaletteLevelsAndAlpha)
{
    kybm::Image image;
    image.Format = KY_PIXELFORMAT_8BIT_PAL;
    image.Width = image.Height = 4;
    image.MaximumMip = 3;
    image.ColorKey = 2;
    // Three entries of three bytes. Entry 1 is 40, 50, 60, which reads back as 0x28323C.
    image.Palette = kybm::PaletteRecord{KY_PIXELFORMAT_24BIT_RGB, 3, {10, 20, 30, 40, 50, 60, 70, 80, 90}};
    image.Levels.push_back({0, std::vector<uint8_t>(16, 1)});
    // The false marks a level that is announced in the file but has no pixels stored.
    image.Levels.push_back({1, {}, false});
    // The alpha is a complete image with its own format, size and levels, nested in the outer one.
    auto alpha = std::make_shared<kybm::Image>();
    alpha->Format = KY_PIXELFORMAT_8BIT_GRAY;
    alpha->Width = alpha->Height = 4;
    alpha->Levels.push_back({0, std::vector<uint8_t>(16, 200)});
    image.Alpha = alpha;

    kyBitmap* bitmap = kybm::Load(kybm::Write(image));
    ASSERT_NE(bitmap, nullptr);
    kyBitmap_Info info{};
    kyBitmap_GetInfo(bitmap, &info, nullptr);
    EXPECT_EQ(info.MinimumMip, 0);
    EXPECT_EQ(info.MaximumMip, 3);
    EXPECT_TRUE(info.HasColorKey);
    EXPECT_EQ(info.ColorKey, 2u);
    ASSERT_NE(info.Palette, nullptr);
    EXPECT_EQ(kyPalette_GetSize(info.Palette), 3);
    uint32_t entry = 0;
    ASSERT_TRUE(kyPalette_GetEntry(info.Palette, 1, &entry));
    EXPECT_EQ(entry, 0x28323Cu);
    ASSERT_NE(kyBitmap_GetAlpha(bitmap), nullptr);
    EXPECT_EQ(kyBitmap_Width(kyBitmap_GetAlpha(bitmap)), 4);

    // Level 1 exists without content; level 2 was never stored.
    kyBitmap* views[2] = {};
    // A level without stored pixels can still be locked, whereas level 2 cannot, although
    // MaximumMip is 3. MaximumMip alone therefore does not tell which levels exist.
    EXPECT_TRUE(kyBitmap_LockForRead(bitmap, views, 1, 1, info.Format, true, 2));
    kyBitmap_UnLockArray(views, 1);
    EXPECT_FALSE(kyBitmap_LockForRead(bitmap, views, 2, 2, info.Format, true, 2));
    kyBitmap_Destroy(&bitmap);
}

TEST_F(BitmapFile, LevelHeaderPastMaximumMipEndsTheLevels)
{
    kybm::Image image = SmallImage();
    image.MaximumMip = 3;
    // The writer's own end marker is left out, so that the level header 0x0F added next has to end
    // the list. Its number, 15, is above the MaximumMip of 3.
    image.EndMarker = false;
    image.Levels.push_back({0x0F, {}});
    std::vector<uint8_t> bytes = kybm::Write(image);
    bytes.insert(bytes.end(), 100, 0xEE); // never read
    kyBitmap* bitmap = kybm::Load(bytes);
    ASSERT_NE(bitmap, nullptr);
    kyBitmap_Destroy(&bitmap);
}

// A keyed 4 x 2 grey image with two levels whose pixels are all level numbers up to
// MaximumMip, so that no shifted byte can pass for the terminator.
kybm::Image KeyedTwoLevelImage()
{
    kybm::Image image;
    image.Format = KY_PIXELFORMAT_8BIT_GRAY;
    image.Width = 4;
    image.Height = 2;
    image.MaximumMip = 1;
    image.ColorKey = 1;
    image.Levels.push_back({0, {0, 1, 1, 0, 1, 0, 0, 1}});
    // Level 1 of a 4 x 2 image is 2 x 1, hence two pixels.
    image.Levels.push_back({1, {1, 0}});
    return image;
}

// The counterpart to the damage test that follows: the same file left whole loads without a single
// log line, so the refusals there come from the damage.
TEST_F(BitmapFile, WholeFileWithTerminatorLoads)
{
    kyBitmap* bitmap = kybm::Load(kybm::Write(KeyedTwoLevelImage()));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
    kyBitmap_Info info{};
    kyBitmap_GetInfo(bitmap, &info, nullptr);
    EXPECT_EQ(info.ColorKey, 1u);
    EXPECT_EQ(info.MinimumMip, 0);
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, info.Format, false, 0));
    // The bottom row is 1, 0, 0, 1, so x 3 gives 1 and x 2 gives 0.
    EXPECT_EQ(PixelAt(view, 3, 1), 1u);
    EXPECT_EQ(PixelAt(view, 2, 1), 0u);
    kyBitmap_UnLock(view);
    kyBitmap_Destroy(&bitmap);
}

// Cut short anywhere after its header, or with any byte from the colour key on
// dropped, the file ends before its terminator: one error-log line and no bitmap.
TEST_F(BitmapFile, FileEndingBeforeItsTerminatorIsRefused)
{
    const std::vector<uint8_t> whole = kybm::Write(KeyedTwoLevelImage());
    // Damage starts after the header; a cut inside it is covered by the "truncated header" case in
    // DamagedFilesAreRefused.
    constexpr size_t headerBytes = 12; // magic, version, flags, format, mips, two words
    std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged;
    // The longest cut lacks only the last byte, so even a file with all its pixels is refused when
    // the terminator is gone.
    for (size_t length = headerBytes; length < whole.size(); ++length)
        damaged.emplace_back("cut to " + std::to_string(length),
                             std::vector<uint8_t>(whole.begin(), whole.begin() + length));
    for (size_t dropped = headerBytes; dropped < whole.size(); ++dropped)
    {
        // Dropping a byte moves everything after it forward by one, so the reader reaches the end
        // one byte early. Dropping the last byte gives the same file as the longest cut.
        std::vector<uint8_t> bytes = whole;
        bytes.erase(bytes.begin() + dropped);
        damaged.emplace_back("byte " + std::to_string(dropped) + " dropped", bytes);
    }
    for (const auto& [name, bytes] : damaged)
    {
        // Reset for each file, since exactly one log line is expected per file and not per test.
        kyErrorLog_Reset();
        kyBitmap* bitmap = kybm::Load(bytes);
        EXPECT_EQ(bitmap, nullptr) << name;
        EXPECT_EQ(kyErrorLog_GetCount(), 1) << name;
        // The pointer is null when the refusal worked. The call matters when a damaged file did
        // load, as it keeps that failure from showing up again in TearDown.
        kyBitmap_Destroy(&bitmap);
    }
}

TEST_F(BitmapFile, BottomUp24BitBmpOfWidthThree)
{
    bmp::Image image;
    image.Width = 3;
    image.Height = 2;
    image.BitCount = 24;
    // Rows are given top first and without padding: 1 to 9, then 11 to 19.
    image.Pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    const std::vector<uint8_t> bytes = bmp::Write(image);
    // The headers take 14 + 40 = 54 bytes, and each 9-byte row is padded to 12, as BMP rows end on
    // a multiple of four bytes.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    // The expected pixels are the same for both row orders, so the loader must turn a bottom-up
    // file over.
    for (bool topDown : {false, true})
    {
        image.TopDown = topDown;
        kyBitmap* bitmap = kybm::Load(bmp::Write(image));
        ASSERT_NE(bitmap, nullptr);
        kyBitmap_Info info{};
        kyBitmap_GetInfo(bitmap, &info, nullptr);
        EXPECT_EQ(info.Format, KY_PIXELFORMAT_24BIT_BGR);
        EXPECT_EQ(info.Width, 3);
        // The padded row of 12 bytes happens to hold 4 pixels of 3 bytes.
        EXPECT_EQ(info.Stride, 4);
        EXPECT_FALSE(info.HasColorKey);
        kyBitmap* view = nullptr;
        ASSERT_TRUE(kyBitmap_LockForRead(bitmap, &view, 0, 0, info.Format, false, 0));
        // Format 10 keeps the file's B, G, R bytes: blue is the most significant byte.
        EXPECT_EQ(PixelAt(view, 0, 0), 0x010203u);
        // The last pixel of the lower row is 17, 18, 19, or 0x11, 0x12, 0x13.
        EXPECT_EQ(PixelAt(view, 2, 1), 0x111213u);
        kyBitmap_UnLock(view);
        kyBitmap_Destroy(&bitmap);
    }
}

TEST_F(BitmapFile, BmpBitCountsGiveTheirFormats)
{
    struct Case
    {
        int BitCount;
        int Format;
    };
    for (const Case& c : {Case{8, KY_PIXELFORMAT_8BIT_PAL}, Case{16, KY_PIXELFORMAT_16BIT_555_RGB},
                          Case{32, KY_PIXELFORMAT_32BIT_XRGB}})
    {
        bmp::Image image;
        image.Width = 5;
        image.Height = 3;
        image.BitCount = c.BitCount;
        // Fifteen pixels take 15, 30 or 60 bytes. Each byte is 1, which in the 8-bit case is a
        // valid index into the two-entry palette.
        image.Pixels.assign(size_t(5 * 3 * c.BitCount / 8), 1);
        if (c.BitCount == 8)
            image.Palette = {0x102030, 0x405060};
        image.InfoHeaderBytes = 56; // a longer header is skipped
        kyBitmap* bitmap = kybm::Load(bmp::Write(image));
        ASSERT_NE(bitmap, nullptr) << c.BitCount;
        kyBitmap_Info info{};
        kyBitmap_GetInfo(bitmap, &info, nullptr);
        EXPECT_EQ(info.Format, c.Format);
        // Width 5 gets a stride of 8 pixels at all three depths, whatever the padding of the rows
        // in the file.
        EXPECT_EQ(info.Stride, 8);
        if (c.BitCount == 8)
        {
            ASSERT_NE(info.Palette, nullptr);
            // The size is the number of colours in the file and is not filled up to 256.
            EXPECT_EQ(kyPalette_GetSize(info.Palette), 2);
            EXPECT_EQ(kyPalette_GetFormat(info.Palette), KY_PIXELFORMAT_32BIT_XRGB);
        }
        kyBitmap_Destroy(&bitmap);
    }
}

// Damaged files fail through the error log.
TEST_F(BitmapFile, DamagedFilesAreRefused)
{
    const std::vector<uint8_t> good = kybm::Write(SmallImage());
    // A small BMP that the cases below copy or patch. The byte offsets they use are those of the
    // standard BMP headers, with the 14-byte file header first and the info header after it.
    bmp::Image goodBmp;
    goodBmp.Width = 2;
    goodBmp.Height = 2;
    goodBmp.BitCount = 8;
    goodBmp.Pixels = {0, 1, 1, 0};
    goodBmp.Palette = {0, 0xFFFFFF};

    using Damage = std::function<std::vector<uint8_t>()>;
    // Each damage is a function that makes its bytes when the loop calls it. Those with [&] refer
    // to good and goodBmp, which must stay unchanged until the loop has ended.
    const std::vector<std::pair<const char*, Damage>> cases = {
        {"empty", [] { return std::vector<uint8_t>{}; }},
        {"unknown magic", [] { return std::vector<uint8_t>{'G', 'I', 'F', '8', 0, 0}; }},
        {"truncated pixels", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 5); }},
        {"truncated header", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 10); }},
        {"format 20",
         []
         {
             // The format has a constant of its own, yet a file that uses it must still be
             // refused.
             kybm::Image image = SmallImage();
             image.Format = KY_PIXELFORMAT_WAVELET;
             return kybm::Write(image);
         }},
        {"format 31",
         []
         {
             kybm::Image image = SmallImage();
             image.Format = 31;
             return kybm::Write(image);
         }},
        {"compressed level",
         []
         {
             // The pixels stay complete and uncompressed, so the flag alone must cause the
             // refusal.
             kybm::Image image = SmallImage();
             image.Levels[0].ExtraFlags = 0x20;
             return kybm::Write(image);
         }},
        {"duplicate level",
         []
         {
             // The second copy is valid in itself; storing level 0 twice is what is wrong.
             kybm::Image image = SmallImage();
             image.Levels.push_back(image.Levels[0]);
             return kybm::Write(image);
         }},
        {"palette count past the data",
         []
         {
             // 200 entries of four bytes need 800 bytes and only 8 are present. Levels and end
             // marker are removed so that no later bytes can stand in for the missing entries.
             kybm::Image image = SmallImage();
             image.Palette = kybm::PaletteRecord{KY_PIXELFORMAT_32BIT_XRGB, 200, std::vector<uint8_t>(8, 1)};
             image.Levels.clear();
             image.EndMarker = false;
             return kybm::Write(image);
         }},
        {"compressed palette",
         []
         {
             kybm::Image image = SmallImage();
             image.Palette = kybm::PaletteRecord{KY_PIXELFORMAT_32BIT_XRGB, 1, {1, 2, 3, 4}, 0x40};
             return kybm::Write(image);
         }},
        {"huge unstored level",
         []
         {
             // 60000 * 60000 * 4 is 14,400,000,000 bytes, more than 32 bits can count. As the
             // level stores no pixels, the file is tiny and the size itself has to be rejected.
             kybm::Image image = SmallImage();
             image.Format = KY_PIXELFORMAT_32BIT_ARGB;
             image.Width = image.Height = 60000;
             image.Levels = {{0, {}, false}};
             return kybm::Write(image);
         }},
        {"zero size",
         []
         {
             kybm::Image image = SmallImage();
             image.Width = 0;
             return kybm::Write(image);
         }},
        {"mip count past 7",
         []
         {
             kybm::Image image = SmallImage();
             image.MaximumMip = 9;
             return kybm::Write(image);
         }},
        {"truncated alpha bitmap",
         []
         {
             // Both images are whole until the last 10 bytes are cut off. Should the outer bitmap
             // be left alive when the load fails, the count in TearDown shows it.
             kybm::Image image = SmallImage();
             image.Alpha = std::make_shared<kybm::Image>(SmallImage());
             std::vector<uint8_t> bytes = kybm::Write(image);
             bytes.resize(bytes.size() - 10);
             return bytes;
         }},
        {"RLE bmp",
         [&]
         {
             // Compression 1 is run-length coding of 8-bit pixels, which fits goodBmp's bit count,
             // so only the compression is at fault.
             bmp::Image image = goodBmp;
             image.Compression = 1;
             return bmp::Write(image);
         }},
        {"4-bit bmp",
         [&]
         {
             bmp::Image image = goodBmp;
             image.BitCount = 4;
             return bmp::Write(image);
         }},
        {"short info header",
         [&]
         {
             bmp::Image image = goodBmp;
             image.InfoHeaderBytes = 40;
             std::vector<uint8_t> bytes = bmp::Write(image);
             // Byte 14 is the low byte of the info header's size, changed here from 40 to 12 after
             // writing, so the rest of the file still has the long layout.
             bytes[14] = 12;
             return bytes;
         }},
        {"bmp palette of 300 colours",
         [&]
         {
             std::vector<uint8_t> bytes = bmp::Write(goodBmp);
             // The colour count is stored low byte first: 0x2C + 0x01 * 256 = 300, more than the
             // 256 that 8-bit pixels can address.
             bytes[46] = 0x2C, bytes[47] = 0x01;
             return bytes;
         }},
        {"bmp data offset inside the headers",
         [&]
         {
             std::vector<uint8_t> bytes = bmp::Write(goodBmp);
             // The pixel data would start at byte 20, although the headers run to byte 54.
             bytes[10] = 20;
             return bytes;
         }},
        {"bmp rows past the end",
         [&]
         {
             std::vector<uint8_t> bytes = bmp::Write(goodBmp);
             // 64 rows of 4 padded bytes need 256 bytes, while the file has two rows, or 8.
             bytes[22] = 0x40; // height 64
             return bytes;
         }},
        {"bmp height -2147483648",
         [&]
         {
             std::vector<uint8_t> bytes = bmp::Write(goodBmp);
             // A negative height means top-down rows, and this one cannot be negated in 32 bits,
             // so a loader that simply flips the sign would overflow.
             bytes[22] = bytes[23] = bytes[24] = 0, bytes[25] = 0x80;
             return bytes;
         }},
        {"bmp huge width",
         [&]
         {
             std::vector<uint8_t> bytes = bmp::Write(goodBmp);
             // Byte 21 is the top byte of the width, which becomes 0x7F000002. Times the height of
             // 2, that no longer fits a signed 32-bit integer.
             bytes[21] = 0x7F;
             return bytes;
         }},
    };
    for (const auto& [name, damage] : cases)
    {
        kyErrorLog_Reset();
        kyBitmap* bitmap = kybm::Load(damage());
        EXPECT_EQ(bitmap, nullptr) << name;
        // Any number of log lines will do here, unlike the exact count of one asked for files that
        // lack their terminator.
        EXPECT_GT(kyErrorLog_GetCount(), 0) << name;
        kyBitmap_Destroy(&bitmap);
    }
    // The undamaged BMP must load, otherwise the BMP cases above could be refused for a reason
    // they all share.
    kyBitmap* bitmap = kybm::Load(bmp::Write(goodBmp));
    EXPECT_NE(bitmap, nullptr);
    kyBitmap_Destroy(&bitmap);
}
} // namespace
