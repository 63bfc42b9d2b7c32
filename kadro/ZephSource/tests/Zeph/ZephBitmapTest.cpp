/*
 * Tests the bitmap manager and the bitmaps it hands out: loading, sharing by name, alpha channels,
 * colour keys, clearing and copying. The fixture writes three small bitmap files and then creates
 * a fresh manager for each test. Tests get counted pointers from that manager, which keeps a
 * reference of its own, so use counts include it. Pixel checks go through Pixels, which reads a
 * locked bitmap back as one number per pixel.
 */
#include "ZephEngineTest.h"

#include "ZephBitmapMgr.h"
#include "ZephFileSystem.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using BitmapPointer = CZephBitmapMgr::BitmapPointer;
using zeph_engine_test::BitmapFile;

constexpr uint16_t RED_565 = 0xF800;
constexpr uint16_t BLUE_565 = 0x001F;

// The stride is counted in pixels and equals the width, so rows have no padding. Fields not set
// here stay zero.
kyBitmap_Info Info565(int a_Width, int a_Height)
{
    kyBitmap_Info info{};
    info.Width = a_Width;
    info.Height = a_Height;
    info.Stride = a_Width;
    info.Format = KY_PIXELFORMAT_16BIT_565_RGB;
    return info;
}

// Level 0 of the bitmap, one value per pixel, for 8- and 16-bit formats.
std::vector<uint16_t> Pixels(kyBitmap* a_Bitmap)
{
    kyBitmap* view = nullptr;
    // The format, size and bits are all read from the locked view, and the values are copied out
    // before the unlock, so the returned vector does not depend on the lock.
    EXPECT_TRUE(kyBitmap_LockForWrite(a_Bitmap, &view, 0, 0));
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    const int bytes = kyPixelFormat_BytesPerPixel(info.Format);
    const auto* bits = static_cast<const uint8_t*>(kyBitmap_GetBits(view));
    std::vector<uint16_t> pixels;
    for (int y = 0; y < info.Height; ++y)
        for (int x = 0; x < info.Width; ++x)
        {
            // The stride may exceed the width, so rows are stepped by stride. With a stride of 3
            // and 2 bytes per pixel, the pixel at x 1, y 2 starts at byte (2 * 3 + 1) * 2 = 14.
            const uint8_t* pixel = bits + (static_cast<size_t>(y) * info.Stride + x) * bytes;
            // 16-bit pixels are put together low byte first: the bytes 0x00 and 0xF8 give 0xF800.
            pixels.push_back(bytes == 1 ? pixel[0] : static_cast<uint16_t>(pixel[0] | pixel[1] << 8));
        }
    kyBitmap_UnLock(view);
    return pixels;
}

class ZephBitmap : public CZephTest
{
protected:
    void SetUp() override
    {
        CZephTest::SetUp();
        m_Game.WriteFile("Bitmaps/Spark_01.bmp", BitmapFile(4, 4, {255, 0, 0}));
        m_Game.WriteFile("Bitmaps/Spark_A_01.bmp", BitmapFile(4, 4, {128, 128, 128}));
        m_Game.WriteFile("Bitmaps/bn0.bmp", BitmapFile(2, 2, {0, 0, 255}));
        m_Manager = std::make_unique<CZephBitmapMgr>();
    }

    void TearDown() override
    {
        // The manager was created after the base set-up, so it is released before the base
        // tear-down.
        m_Manager.reset();
        CZephTest::TearDown();
    }

    // A log that does not exist yet reads as empty text, so a test can take its length before the
    // first error is written.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    // A 565 bitmap of one colour, listed in the manager.
    BitmapPointer Filled(const std::string& a_Name, int a_Width, int a_Height, float a_Red, float a_Blue)
    {
        // A name already listed returns the existing bitmap, whatever size is asked for, so a
        // repeated call with one name refills the same bitmap.
        BitmapPointer bitmap = m_Manager->GetOrAddBitmap(a_Name, Info565(a_Width, a_Height), false);
        ZephFillBitmap(bitmap->GetKyrrexBitmap(), a_Red, 0.0f, a_Blue, 255.0f);
        return bitmap;
    }

    CZephResourceFolderName m_Folder{CWexFolderName::FOLDER, ".\\Bitmaps"};
    std::unique_ptr<CZephBitmapMgr> m_Manager;
};

TEST_F(ZephBitmap, AFileIsLoadedOnceWhateverTheCaseOfItsName)
{
    CZephAlphaBitmapFileName alphaName(m_Folder, "Spark_A_01.bmp");
    CZeph3DBitmapFileName name(m_Folder, "Spark_01.bmp", &alphaName, false, 0, true);

    EXPECT_TRUE(m_Manager->FindBitmap(name).IsNull());
    EXPECT_EQ(m_Manager->GetBitmapCount(), 0);
    // Only the difference in live bitmaps is checked, so bitmaps that exist before the load do not
    // matter.
    const int liveBefore = kyBitmap_GetLiveCount();
    const BitmapPointer byName = m_Manager->GetOrAddBitmapFromFileName(name);
    ASSERT_TRUE(byName.IsNotNull());
    EXPECT_EQ(byName->GetName(), "Spark_01.bmp");
    EXPECT_EQ(byName->GetWidth(), 4);
    // The spellings differ only in case, and each must give the very same bitmap object, not an
    // equal copy.
    for (const char* request : {"Spark_01.bmp", "spark_01.BMP", "SPARK_01.bmp"})
        EXPECT_EQ(m_Manager->GetOrAddBitmapFromFile(request), byName) << request;
    EXPECT_EQ(m_Manager->FindBitmap(name), byName);
    EXPECT_EQ(m_Manager->GetBitmapCount(), 1);
    // The name also carries an alpha file, yet the count rises by one only: loading the colour
    // bitmap does not load its alpha bitmap.
    EXPECT_EQ(kyBitmap_GetLiveCount(), liveBefore + 1);
}

TEST_F(ZephBitmap, MissingDamagedAndOutsideFilesAreReportedAndAddNothing)
{
    // The file is cut to its first 40 bytes. It can still be opened, so the failure is reported by
    // the bitmap creation and not by the opening as for a missing file.
    m_Game.WriteFile("Bitmaps/damaged.bmp", BitmapFile(4, 4, {1, 2, 3}).substr(0, 40));
    // This file really exists, so the two cases that climb out of the bitmaps folder fail because
    // of their path and not because nothing is there.
    m_Game.WriteFile("Settings/secret.bmp", BitmapFile(2, 2, {1, 2, 3}));
    struct FileCase
    {
        const char* Name;
        const char* Report;
    };
    const FileCase cases[] = {
        {"missing.bmp", "ZephOpenKyrrexFile( missing.bmp ) fails"},
        {"damaged.bmp", "kyBitmap_CreateFromFile() fails"},
        {"..\\Settings\\secret.bmp", "ZephOpenKyrrexFile( ..\\Settings\\secret.bmp ) fails"},
        {"../Settings/secret.bmp", "ZephOpenKyrrexFile( ../Settings/secret.bmp ) fails"},
        {"", "ZephOpenKyrrexFile(  ) fails"},
    };
    for (const FileCase& test : cases)
    {
        SCOPED_TRACE(test.Name);
        const size_t logBefore = ErrorLog().size();
        EXPECT_TRUE(m_Manager->AddBitmapFromFile(test.Name).IsNull());
        // The search starts at the old end of the log, so a report left by an earlier case cannot
        // satisfy this one.
        EXPECT_NE(ErrorLog().find(test.Report, logBefore), std::string::npos);
    }
    CZephAlphaBitmapFileName missingName(m_Folder, "gone_a.bmp");
    EXPECT_TRUE(m_Manager->AddBitmapFromFileName(missingName).IsNull());
    // The Add methods return null for a file that cannot be loaded, while the GetOrAdd methods
    // treat the same failure as an assertion. Callers that can go on without the bitmap need the
    // Add form.
    EXPECT_WEXASSERT(m_Manager->GetOrAddBitmapFromFile("missing.bmp"), "result.IsNotNull()");
    EXPECT_WEXASSERT(m_Manager->GetOrAddBitmapFromFileName(missingName), "result.IsNotNull()");
    EXPECT_EQ(m_Manager->GetBitmapCount(), 0);
    // A good file still loads after all the failures.
    EXPECT_TRUE(m_Manager->GetOrAddBitmapFromFile("bn0.bmp").IsNotNull());
}

TEST_F(ZephBitmap, FilesLoadedThroughNamesAndAlphaChannelsAreRecordedOnce)
{
    // One file is listed beforehand with a value other than 0, which shows that using it again
    // neither resets the value nor adds a second line.
    m_Game.WriteFile("Settings/Bitmaps.ini", "[Used]\nbn0.bmp=7\n");
    CZephAlphaBitmapFileName alphaName(m_Folder, "Spark_A_01.bmp");
    CZeph3DBitmapFileName name(m_Folder, "Spark_01.bmp", &alphaName, false, 0, true);
    CZeph3DBitmapFileName plain(m_Folder, "bn0.bmp", nullptr, false, 0, true);

    const BitmapPointer bitmap = m_Manager->GetOrAddBitmapFromFileName(name);
    const BitmapPointer alpha = m_Manager->GetOrAddBitmapFromFileName(alphaName);
    bitmap->SetAlphaBitmap(alpha);
    m_Manager->GetOrAddBitmapFromFileName(plain);
    // From here on files already recorded are asked for again, in another case, by name object and
    // as alpha channels. None of these may add a line.
    m_Manager->GetOrAddBitmapFromFile("spark_01.bmp");
    m_Manager->GetOrAddBitmapFromFileName(name);
    bitmap->SetAlphaBitmap(m_Manager->GetOrAddBitmapFromFile("bn0.bmp"));
    bitmap->SetAlphaBitmap(alpha);
    // A file asked for by name is recorded even when it cannot be opened.
    CZeph3DBitmapFileName gone(m_Folder, "Gone.bmp", nullptr, false, 0, true);
    EXPECT_TRUE(m_Manager->AddBitmapFromFileName(gone).IsNull());

    const std::string ini = m_Game.ReadFile("Settings/Bitmaps.ini").value_or("");
    // New entries follow the existing one in the order of first use, each with the value 0, and
    // bn0.bmp keeps its 7.
    EXPECT_EQ(ini, "[Used]\nbn0.bmp=7\nSpark_01.bmp=0\nSpark_A_01.bmp=0\nGone.bmp=0\n");
}

TEST_F(ZephBitmap, AlphaChannelsAreCountedAndReplaced)
{
    const BitmapPointer bitmap = m_Manager->GetOrAddBitmapFromFile("Spark_01.bmp");
    const BitmapPointer first = m_Manager->GetOrAddBitmapFromFile("Spark_A_01.bmp");
    const BitmapPointer second = m_Manager->GetOrAddBitmapFromFile("bn0.bmp");

    bitmap->SetAlphaBitmap(first);
    // The three references are the manager's, the local pointer's and the one held by the bitmap
    // whose alpha channel this is. Replacing the channel drops the last of them and brings the
    // count back to 2.
    EXPECT_EQ(first->GetUseCount(), 3);
    EXPECT_EQ(kyBitmap_GetAlpha(bitmap->GetKyrrexBitmap()), first->GetKyrrexBitmap());
    bitmap->SetAlphaBitmap(second);
    EXPECT_EQ(first->GetUseCount(), 2);
    EXPECT_EQ(second->GetUseCount(), 3);
    EXPECT_EQ(kyBitmap_GetAlpha(bitmap->GetKyrrexBitmap()), second->GetKyrrexBitmap());
    bitmap->SetAlphaBitmap(BitmapPointer());
    EXPECT_EQ(second->GetUseCount(), 2);
    EXPECT_EQ(kyBitmap_GetAlpha(bitmap->GetKyrrexBitmap()), nullptr);
}

TEST_F(ZephBitmap, AtShutdownOnlyBitmapsHeldOutsideAlphaChannelsAreInUse)
{
    const BitmapPointer bitmap = m_Manager->GetOrAddBitmapFromFile("Spark_01.bmp");
    bitmap->SetAlphaBitmap(m_Manager->GetOrAddBitmapFromFile("Spark_A_01.bmp"));
    try
    {
        m_Manager->CheckNoneInUse();
        ADD_FAILURE() << "the held bitmap passed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        // The manager's own reference makes a count of 1 the idle state. The local pointer raises
        // Spark_01.bmp to 2, which the message shows in brackets.
        EXPECT_EQ(assertion.GetExpression(), "m_Bitmaps[ i ]->GetUseCount()==1");
        EXPECT_EQ(assertion.GetMessage(), "bitmap Spark_01.bmp is still in use(2)");
    }
    // The check lets go of alpha channels before it counts. Otherwise Spark_A_01.bmp, held by the
    // manager and by the channel, would also count as in use.
    EXPECT_TRUE(bitmap->GetAlphaBitmap().IsNull());
}

TEST_F(ZephBitmap, CreatedBitmapsAreSharedByNameAndAddingANameTwiceFails)
{
    const BitmapPointer sheet = m_Manager->GetOrAddBitmap("Glyphs", Info565(16, 8), true);
    ASSERT_TRUE(sheet.IsNotNull());
    EXPECT_EQ(sheet->GetWidth(), 16);
    EXPECT_EQ(sheet->GetHeight(), 8);
    EXPECT_NE(kyBitmap_GetAlpha(sheet->GetKyrrexBitmap()), nullptr);
    // The size and alpha request are ignored when the name is already listed: the 16 x 8 sheet
    // comes back although 1 x 1 was asked for.
    EXPECT_EQ(m_Manager->GetOrAddBitmap("glyphs", Info565(1, 1), false), sheet);
    EXPECT_WEXASSERT(m_Manager->AddBitmap("GLYPHS", Info565(2, 2), false), "! exist");
    EXPECT_EQ(m_Manager->GetBitmapCount(), 1);
}

TEST_F(ZephBitmap, AColourKeyIfPresentStaysOnlyWhenAPixelHasIt)
{
    struct KeyCase
    {
        int Key;
        bool OnlyIfPresent;
        bool Kept;
    };
    // The bitmap is blue all over. A blue key is found and stays, a red key is dropped when it
    // must be present, and the same red key stays when no presence is asked for.
    const KeyCase cases[] = {{BLUE_565, true, true}, {RED_565, true, false}, {RED_565, false, true}};
    for (const KeyCase& test : cases)
    {
        SCOPED_TRACE(test.Key);
        const BitmapPointer bitmap = Filled("blue", 4, 4, 0.0f, 255.0f);
        // The call succeeds even when the key is dropped, so the result does not tell whether a
        // key is set. The bitmap info does.
        EXPECT_TRUE(bitmap->SetColorKey(true, test.Key, test.OnlyIfPresent));
        kyBitmap_Info info{};
        kyBitmap_GetInfo(bitmap->GetKyrrexBitmap(), &info, nullptr);
        EXPECT_EQ(info.HasColorKey != 0, test.Kept);
        // The manager returns the same "blue" bitmap in the next round, so the key is taken off to
        // keep one case from deciding the next.
        bitmap->SetColorKey(false, 0, false);
    }
}

TEST_F(ZephBitmap, ClearFillsAndGivesAFullyTransparentNewAlphaChannel)
{
    const BitmapPointer bitmap = m_Manager->GetOrAddBitmap("panel", Info565(3, 2), true);
    // Clear replaces the alpha bitmap, so this pointer is only compared afterwards and never read
    // through.
    kyBitmap* oldAlpha = kyBitmap_GetAlpha(bitmap->GetKyrrexBitmap());
    EXPECT_TRUE(bitmap->Clear(255.0f, 0.0f, 0.0f, 255.0f));
    EXPECT_EQ(Pixels(bitmap->GetKyrrexBitmap()), std::vector<uint16_t>(6, RED_565));
    kyBitmap* alpha = kyBitmap_GetAlpha(bitmap->GetKyrrexBitmap());
    ASSERT_NE(alpha, nullptr);
    EXPECT_NE(alpha, oldAlpha);
    kyBitmap_Info info{};
    kyBitmap_GetInfo(alpha, &info, nullptr);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_8BIT_GRAY);
    // Black on its way through the 16-bit format keeps at most the lowest grey steps.
    for (const uint16_t value : Pixels(alpha))
        EXPECT_LE(value, 7);
}

TEST_F(ZephBitmap, CopyToTextureCopiesTheOverlapInsideBothBitmapsUpToTheMaximum)
{
    struct CopyCase
    {
        int TargetX, TargetY, SourceX, SourceY, MaxWidth, MaxHeight;
        std::vector<uint16_t> Texture; // 3 x 3, row by row
    };
    const uint16_t R = RED_565;
    const uint16_t B = BLUE_565;
    // A maximum of 0 means no limit and a negative one copies nothing. Cutting off one side moves
    // the other by the same amount: target -2, -1 starts reading at source 2, 1, which leaves two
    // columns and three rows. Source x -1 with target x 1 starts writing at column 2. The extreme
    // values matter because a sum or difference of such positions does not fit an int.
    const CopyCase cases[] = {
        {0, 0, 0, 0, 0, 0, {R, R, R, R, R, R, R, R, R}},
        {1, 2, 0, 0, 0, 0, {B, B, B, B, B, B, B, R, R}},
        {0, 0, 0, 0, 1, 2, {R, B, B, R, B, B, B, B, B}},
        {0, 0, 3, 3, 0, 0, {R, B, B, B, B, B, B, B, B}},
        {-2, -1, 0, 0, 0, 0, {R, R, B, R, R, B, R, R, B}},
        {1, 1, -1, 0, 0, 0, {B, B, B, B, B, R, B, B, R}},
        {1, 1, -3, 0, 0, 0, {B, B, B, B, B, B, B, B, B}},
        {0, 0, 4, 0, 0, 0, {B, B, B, B, B, B, B, B, B}},
        {3, 0, 0, 0, 0, 0, {B, B, B, B, B, B, B, B, B}},
        {0, 0, 0, 0, -1, 0, {B, B, B, B, B, B, B, B, B}},
        // Positions from level data may lie anywhere.
        {INT_MIN, 0, INT_MAX, 0, 0, 0, {B, B, B, B, B, B, B, B, B}},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0, 0, {B, B, B, B, B, B, B, B, B}},
        {-1, 0, INT_MIN, 0, INT_MAX, INT_MAX, {B, B, B, B, B, B, B, B, B}},
        {0, 0, 0, 0, INT_MIN, 0, {B, B, B, B, B, B, B, B, B}},
        {INT_MIN, INT_MIN, 0, 0, 0, 0, {B, B, B, B, B, B, B, B, B}},
        {-1, 0, 0, 0, INT_MAX, INT_MAX, {R, R, R, R, R, R, R, R, R}},
    };
    const BitmapPointer picture = Filled("picture", 4, 4, 255.0f, 0.0f);
    for (const CopyCase& test : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << test.TargetX << "," << test.TargetY << " from " << test.SourceX << "," << test.SourceY
                     << " max " << test.MaxWidth << "x" << test.MaxHeight);
        // Each case gets a new blue texture, so blue in the result marks a pixel the copy left
        // alone.
        kyBitmap* texture = kyBitmap_CreateFromInfo(3, 3, 1, KY_PIXELFORMAT_16BIT_565_RGB);
        ZephFillBitmap(texture, 0.0f, 0.0f, 255.0f, 255.0f);
        picture->CopyToTexture(texture, test.TargetX, test.TargetY, test.SourceX, test.SourceY, test.MaxWidth,
                               test.MaxHeight, nullptr);
        EXPECT_EQ(Pixels(texture), test.Texture);
        kyBitmap_Destroy(&texture);
    }
}
} // namespace
