// The layout items of the game's screens: texts and pictures placed by a screen's file.
#include "KdScreenItems.h"
#include "KdScreenTest.h"
#include "WexNumber.h"

#include "Engine/kyFontRecord.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>

namespace kd_game_test
{
namespace
{
using testing::HasSubstr;
using zeph_engine_test::IsColor;

constexpr zeph_engine_test::SColor RED{255, 0, 0};
constexpr zeph_engine_test::SColor GREEN{0, 255, 0};

// Each test writes a settings file and bitmaps into the game's folder, loads items through
// CKdScreenLayout and checks the rectangles, or the pixels after drawing.
class CKdScreenItemsTest : public CKdScreenTest
{
protected:
    // The refused file names reported so far.
    int Reports() const
    {
        // The log keeps growing during a test, so this is a running total; a caller compares it
        // with the total before its own step.
        const std::string log = ErrorLog();
        int count = 0;
        for (size_t at = log.find("is no file of the bitmaps folder"); at != std::string::npos;
             at = log.find("is no file of the bitmaps folder", at + 1))
            ++count;
        return count;
    }

    int FontSize(const CKdTextItem& a_Item) const { return a_Item.m_Font->GetKyrrexFont()->Size; }

    // The item drawn alone into a frame, with its bitmap in the empty sub level.
    void DrawAlone(const CKdBitmapItem& a_Item, int a_Row)
    {
        // The bitmap must be in the sub level before the item is drawn. Calling this for an item
        // already added does no harm, so one item can be drawn several times.
        a_Item.AddToWorld();
        m_Engine->BeginFrame();
        a_Item.Draw(a_Row);
        m_Engine->EndFrame();
    }
};

TEST_F(CKdScreenItemsTest, WithoutItsFileAScreenHasDefaultItems)
{
    StartGame();
    // A skip inside StartGame ends that function alone, so the test has to return by itself before
    // it touches the game.
    if (IsSkipped())
        return;
    const CKdScreenLayout layout("Missing.ini");
    EXPECT_EQ(layout.GetIniFileName(), ".\\Settings\\Missing.ini");
    CKdTextItem text;
    layout.LoadTextItem("Title", text, "Hello");
    ASSERT_TRUE(text.m_Font.IsNotNull());
    EXPECT_EQ(FontSize(text), 10);
    EXPECT_FLOAT_EQ(text.m_Rect.m_Left, 0.0f);
    // Places on the screen are kept as fractions of a 640 by 480 layout: a text without a Y sits
    // one line down, 1 / 480.
    EXPECT_FLOAT_EQ(text.m_Rect.m_Top, 1.0f / 480.0f);
    EXPECT_FLOAT_EQ(text.m_Rect.m_Right, text.m_Font->GetTextWidth("Hello"));
    EXPECT_EQ(text.m_Text, "Hello");

    WritePicture("pic", 64, 64, RED, false);
    WriteSettings("Missing.ini", "[General]\nImage.FileName=pic\n");
    CKdBitmapItem picture;
    // A picture without a size takes 32 by 32, also when its bitmap is larger: of these 64 by 64
    // pixels the upper left quarter is shown. The source is counted in bitmap pixels, the
    // destination in fractions of the screen.
    CKdScreenLayout("Missing.ini").LoadBitmapItem("Image", picture, false);
    ASSERT_TRUE(picture.m_Bitmap.IsNotNull());
    EXPECT_FLOAT_EQ(picture.m_Destination.m_Left, 0.0f);
    EXPECT_FLOAT_EQ(picture.m_Destination.m_Right, 32.0f / 640.0f);
    EXPECT_FLOAT_EQ(picture.m_Destination.m_Top, 0.0f);
    EXPECT_FLOAT_EQ(picture.m_Destination.m_Bottom, 32.0f / 480.0f);
    EXPECT_EQ(picture.m_Source.Left, 0);
    EXPECT_EQ(picture.m_Source.Right, 32);
    EXPECT_EQ(picture.m_Source.Top, 0);
    EXPECT_EQ(picture.m_Source.Bottom, 32);
}

TEST_F(CKdScreenItemsTest, TextSizesFollowTheScreenHeightInsideTheirBounds)
{
    StartGame("", "800x600");
    if (IsSkipped())
        return;
    ASSERT_EQ(m_Engine->GetHeight(), 600);
    // The size is multiplied by the factor and by 600 / 480 = 1.25, cut to whole pixels and held
    // between 10 and 80: 10 gives 12.5, so 12; 100 gives 125, so 80; 2 gives 2.5, so 10; 10 with
    // 1.43 gives 17.875, so 17.
    struct SCase
    {
        const char* m_Size;
        float m_Factor;
        int m_Pixels;
    } cases[] = {{"10", 1.0f, 12}, {"100", 1.0f, 80}, {"2", 1.0f, 10}, {"10", 1.43f, 17}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Size);
        WriteSettings("Sizes.ini", std::string("[General]\nT.Size=") + test.m_Size + "\n");
        // A new item for each case, because an item keeps the font it was first given.
        CKdTextItem item;
        CKdScreenLayout("Sizes.ini").LoadTextItem("T", item, "x", test.m_Factor);
        EXPECT_EQ(FontSize(item), test.m_Pixels);
    }
}

TEST_F(CKdScreenItemsTest, NegativePlacesCentreAndAnItemKeepsThePlaceOfItsFirstText)
{
    StartGame();
    if (IsSkipped())
        return;
    // Any negative place centres, not just -1, which is why B.Y is -5 here.
    WriteSettings("Centre.ini",
                  "[General]\nT.X=-1\nT.Y=-1\nB.X=-1\nB.Y=-5\nB.Width=100\nB.Height=40\n"
                  "B.BaseX=1.9\nB.BaseY=2.5\nB.BaseWidth=20.7\nB.BaseHeight=10\nB.FileName=pic\n");
    WritePicture("pic", 64, 64, RED, false);
    const CKdScreenLayout layout("Centre.ini");
    CKdTextItem text;
    layout.LoadTextItem("T", text, "A long first text");
    const float width = text.m_Font->GetTextWidth("A long first text");
    const float height = text.m_Font->GetTextHeight("A long first text");
    EXPECT_FLOAT_EQ(text.m_Rect.m_Left, (1.0f - width) / 2.0f);
    EXPECT_FLOAT_EQ(text.m_Rect.m_Top, (1.0f - height) / 2.0f);
    const SKdScreenRect first = text.m_Rect;
    const CZephFont* font = text.m_Font.Get();
    // Loading into an item that already has its font changes the text alone; font and rectangle
    // stay, so the shorter text starts where the long one did.
    layout.LoadTextItem("T", text, "Short");
    EXPECT_EQ(text.m_Text, "Short");
    EXPECT_EQ(text.m_Font.Get(), font) << "made once";
    EXPECT_FLOAT_EQ(text.m_Rect.m_Left, first.m_Left) << "centred for the old text";

    CKdBitmapItem picture;
    layout.LoadBitmapItem("B", picture, false);
    // Centred: (640 - 100) / 2 = 270 across and (480 - 40) / 2 = 220 down.
    EXPECT_FLOAT_EQ(picture.m_Destination.m_Left, 270.0f / 640.0f);
    EXPECT_FLOAT_EQ(picture.m_Destination.m_Right, 370.0f / 640.0f);
    EXPECT_FLOAT_EQ(picture.m_Destination.m_Top, 220.0f / 480.0f);
    EXPECT_FLOAT_EQ(picture.m_Destination.m_Bottom, 260.0f / 480.0f);
    // Place and size are each cut to whole pixels before they are added: 1.9 becomes 1 and 20.7
    // becomes 20, so the right side is 21, where cutting the sum 22.6 would give 22.
    EXPECT_EQ(picture.m_Source.Left, 1);
    EXPECT_EQ(picture.m_Source.Right, 21);
    EXPECT_EQ(picture.m_Source.Top, 2);
    EXPECT_EQ(picture.m_Source.Bottom, 12);
}

TEST_F(CKdScreenItemsTest, NumbersThatAreNoFiniteNumbersTakeTheirDefaultsAndHugeOnesAreHeld)
{
    StartGame();
    if (IsSkipped())
        return;
    WritePicture("pic", 32, 32, RED, false);
    // Values that are not finite (nan, inf, -inf) are replaced by the default; finite ones that
    // are too large keep their sign and are held at a million.
    WriteSettings("Bad.ini", "[General]\nB.FileName=pic\nB.X=nan\nB.Y=1e30\nB.Width=-inf\nB.BaseX=-1e30\n"
                             "B.BaseWidth=1e30\nT.Size=nan\nT.X=inf\n");
    const CKdScreenLayout layout("Bad.ini");
    CKdBitmapItem item;
    layout.LoadBitmapItem("B", item, false);
    EXPECT_FLOAT_EQ(item.m_Destination.m_Left, 0.0f) << "X is the default";
    EXPECT_FLOAT_EQ(item.m_Destination.m_Right, 32.0f / 640.0f) << "Width is the default";
    EXPECT_FLOAT_EQ(item.m_Destination.m_Top, 1000000.0f / 480.0f) << "held at a million";
    EXPECT_EQ(item.m_Source.Left, -1000000);
    // Left is held at -1000000 and the width at 1000000, so their sum is 0 and does not overflow.
    EXPECT_EQ(item.m_Source.Right, 0);
    item.AddToWorld();
    m_Engine->BeginFrame();
    // Nothing is checked on the screen here: drawing with such rectangles, and with a row beyond
    // the first, just has to get through.
    item.Draw(3);
    m_Engine->EndFrame();

    CKdTextItem text;
    layout.LoadTextItem("T", text, "x");
    ASSERT_TRUE(text.m_Font.IsNotNull());
    EXPECT_EQ(FontSize(text), 10) << "the default size";
    EXPECT_FLOAT_EQ(text.m_Rect.m_Left, 0.0f) << "the default X";
    // The conversion holds numbers outside the range of int at its ends, turns nan into 0 and cuts
    // towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(WexToInt(1e30), INT_MAX);
    EXPECT_EQ(WexToInt(-1e30), INT_MIN);
    EXPECT_EQ(WexToInt(std::nan("")), 0);
    EXPECT_EQ(WexToInt(-2.9), -2);
}

TEST_F(CKdScreenItemsTest, ARowDrawsTheFrameBelowTheConfiguredOneAndTheAlphaTwinIsAttached)
{
    StartGame();
    if (IsSkipped())
        return;
    // Two frames of 32 by 32 stacked in one bitmap: row 0 red, row 1 green below it. The alpha
    // twin has the same 32 by 64 pixels, all white.
    WriteStrip("strip", 32, {RED, GREEN});
    m_Game.WriteFile("Bitmaps/stripA.bmp", zeph_engine_test::BitmapFile(32, 64, {255, 255, 255}));
    WriteSettings("Strip.ini", "[General]\nS.FileName=strip\nS.Width=64\nS.Height=64\n");
    CKdBitmapItem item;
    // The last argument asks for the twin, found by putting an A behind the file name.
    CKdScreenLayout("Strip.ini").LoadBitmapItem("S", item, true);
    ASSERT_TRUE(item.m_Bitmap.IsNotNull());
    ASSERT_TRUE(item.m_Bitmap->GetAlphaBitmap().IsNotNull());
    EXPECT_EQ(item.m_Bitmap->GetAlphaBitmap()->GetName(), "stripA.bmp");
    item.AddToWorld();
    item.AddToWorld();
    EXPECT_TRUE(Game()->GetEmptySubLevel()->GetBitmapHasBeenAdded(item.m_Bitmap)) << "added once";
    for (const int row : {0, 1})
    {
        DrawAlone(item, row);
        // The item covers 64 by 64 pixels from the corner, so (32, 32) is its middle and (100,
        // 100) lies outside it.
        EXPECT_TRUE(IsColor(ScreenPixel(32, 32), row == 0 ? RED : GREEN)) << row;
        EXPECT_EQ(ScreenPixel(100, 100), 0u) << "only the item's place";
    }
}

TEST_F(CKdScreenItemsTest, AnEmptyOrForeignFileNameGivesNoPictureAndAMissingPictureEndsTheRun)
{
    StartGame();
    if (IsSkipped())
        return;
    WritePicture("pic", 32, 32, RED, false);
    // No name at all is allowed and stays silent. A name with a folder, a drive or dots in place
    // of a file is refused with exactly one report.
    struct SCase
    {
        const char* m_Line;
        bool m_Reported;
    } cases[] = {{"", false},
                 {"B.FileName=\n", false},
                 {"B.FileName=..\\pic\n", true},
                 {"B.FileName=sub/pic\n", true},
                 {"B.FileName=C:pic\n", true},
                 {"B.FileName=..\n", true}};
    int reports = 0;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Line);
        WriteSettings("Names.ini", std::string("[General]\n") + test.m_Line);
        CKdBitmapItem item;
        CKdScreenLayout("Names.ini").LoadBitmapItem("B", item, true);
        EXPECT_TRUE(item.m_Bitmap.IsNull());
        EXPECT_EQ(Reports(), reports + (test.m_Reported ? 1 : 0));
        // The new total is the base for the next case, since the log is not emptied in between.
        reports = Reports();
        EXPECT_THAT(ErrorLog(), testing::Not(HasSubstr(".bmp ) fails"))) << "nothing was opened";
    }

    // A proper name whose file is not there is handled differently from a refused one: loading
    // stops on an assertion.
    WriteSettings("Names.ini", "[General]\nB.FileName=nothere\n");
    CKdBitmapItem item;
    EXPECT_WEXASSERT(CKdScreenLayout("Names.ini").LoadBitmapItem("B", item, false), "result.IsNotNull()");
    EXPECT_THAT(ErrorLog(), HasSubstr("ZephOpenKyrrexFile( nothere.bmp ) fails"));
    // Here pic.bmp exists and the twin is asked for, so the picture itself opens and the missing
    // picA.bmp is what stops the load.
    WriteSettings("Names.ini", "[General]\nB.FileName=pic\n");
    EXPECT_WEXASSERT(CKdScreenLayout("Names.ini").LoadBitmapItem("B", item, true), "result.IsNotNull()");
    EXPECT_THAT(ErrorLog(), HasSubstr("ZephOpenKyrrexFile( picA.bmp ) fails")) << "a missing twin too";
}
} // namespace
} // namespace kd_game_test
