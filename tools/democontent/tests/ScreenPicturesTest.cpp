// The game screens' pictures and the items' signs: each loads through the engine's reader at
// a size the driver takes, the same every time; the logo holds a frame per language, the
// buttons their highlighted look; the signs are clear around their shapes, in the alpha twin
// and in the engine bitmap alike; the texts' panels are a quiet dark ground.
#include "DemoScreenPictures.h"
#include "DemoSigns.h"

#include "Bitmap/kyBitmap.h"
#include "BitmapFiles.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <set>

namespace
{
using democontent::SCanvas;
using democontent::SScreenPicture;

// Builds the pictures anew on each call, so two calls can be compared to show that they repeat.
// The canvases are moved out of the returned list; if a name came twice, the later picture would
// win.
std::map<std::string, SCanvas> Pictures()
{
    std::map<std::string, SCanvas> pictures;
    for (SScreenPicture& picture : democontent::ScreenPictures())
        pictures[picture.m_Name] = std::move(picture.m_Canvas);
    return pictures;
}

// Owns the bitmap and destroys it at the end of the scope, also when an ASSERT leaves the test
// early. Make it in place and do not copy it, since each object destroys the pointer it holds.
struct SLoaded
{
    explicit SLoaded(const std::vector<unsigned char>& a_Bytes) : m_Bitmap(kybm::Load(a_Bytes)) {}
    ~SLoaded() { kyBitmap_Destroy(&m_Bitmap); }
    kyBitmap* m_Bitmap;
};

// Weighs the channels 3 : 6 : 1 in whole numbers, so the result stays within 0 to 255: white gives
// 255, and a green of 100 alone gives 60.
int Luminance(const democontent::Colour& a_Colour)
{
    return (3 * a_Colour.Red + 6 * a_Colour.Green + a_Colour.Blue) / 10;
}

TEST(ScreenPictures, EachLoadsInTheEngineAtSidesOfPowersOfTwoAndTheSameEveryTime)
{
    const std::map<std::string, SCanvas> pictures = Pictures();
    const std::map<std::string, SCanvas> again = Pictures();
    for (const char* name :
         {"LoadBgnd", "LoadLogo", "LoadProg", "LoadLvl1", "LoadLvl5", "RetryBgnd", "RetryYes", "RetryNo",
          "DebriefBgnd", "DebriefPotion", "DebriefMoney", "DebriefEnemy", "DebriefSecret"})
    {
        SCOPED_TRACE(name);
        // Checked first, because at() throws on a missing name and would hide which picture is
        // absent.
        ASSERT_EQ(pictures.count(name), 1u);
        const SCanvas& canvas = pictures.at(name);
        // has_single_bit is false for 0, so an empty canvas fails as well. It takes unsigned types
        // only, hence the cast.
        EXPECT_TRUE(std::has_single_bit(unsigned(canvas.m_Width)) && canvas.m_Width <= 256);
        EXPECT_TRUE(std::has_single_bit(unsigned(canvas.m_Height)) && canvas.m_Height <= 256);
        for (const auto& bytes : {democontent::ColourBitmap(canvas), democontent::AlphaBitmap(canvas)})
        {
            const SLoaded loaded(bytes);
            ASSERT_NE(loaded.m_Bitmap, nullptr);
            EXPECT_EQ(kyBitmap_Width(loaded.m_Bitmap), canvas.m_Width);
            EXPECT_EQ(kyBitmap_Height(loaded.m_Bitmap), canvas.m_Height);
        }
        EXPECT_EQ(democontent::ColourBitmap(canvas), democontent::ColourBitmap(again.at(name)));
    }
}

TEST(ScreenPictures, TheLogoHasAFramePerLanguageAndButtonsTheirHighlightBelow)
{
    const std::map<std::string, SCanvas> pictures = Pictures();
    const SCanvas& logo = pictures.at("LoadLogo");
    ASSERT_EQ(logo.m_Height, 8 * 32);
    // Texels in one frame of 32 rows; adding a multiple of it reaches the same spot in a later
    // frame.
    const size_t frame = size_t(logo.m_Width) * 32;
    // Frames 1 to 7 are compared with frame 0 in brightness only. Sampling every 97th texel keeps
    // it quick, and the odd step lands on changing columns from row to row.
    for (size_t row = 1; row < 8; ++row)
        for (size_t i = 0; i < frame; i += 97)
            EXPECT_EQ(Luminance(logo.m_Colours[i]), Luminance(logo.m_Colours[row * frame + i])) << row;
    const SCanvas& yes = pictures.at("RetryYes");
    ASSERT_EQ(yes.m_Height, 2 * 32);
    // Row 16, column 32 of the upper picture. Adding 32 rows gives the same spot in the
    // highlighted one below, which must be brighter.
    const size_t middle = size_t(16 * yes.m_Width + 32);
    EXPECT_GT(Luminance(yes.m_Colours[middle + size_t(32 * yes.m_Width)]), Luminance(yes.m_Colours[middle]));
}

TEST(ScreenPictures, EachSubLevelHasAViewOfItsOwn)
{
    const std::map<std::string, SCanvas> pictures = Pictures();
    // Views are compared by brightness, so two that differ only in tint but are equally light at
    // each texel would count as one.
    std::set<std::vector<int>> views;
    for (int level = 1; level <= 5; ++level)
    {
        const SCanvas& view = pictures.at("LoadLvl" + std::to_string(level));
        std::vector<int> light;
        for (const democontent::Colour& colour : view.m_Colours)
            light.push_back(Luminance(colour));
        views.insert(light);
    }
    EXPECT_EQ(views.size(), 5u);
}

// Where the loading screen writes its message (virtual 100..540 x 320..390 of 640 x 480) and the
// results screen its rows, the background is a dark even panel, not the wall's joints.
TEST(ScreenPictures, TextsStandOnADarkQuietPanel)
{
    const std::map<std::string, SCanvas> pictures = Pictures();
    const struct
    {
        const char* Name;
        int Left, Top, Right, Bottom; // virtual pixels
    } AREAS[] = {{"LoadBgnd", 120, 320, 520, 390}, {"DebriefBgnd", 110, 140, 540, 420}};
    for (const auto& area : AREAS)
    {
        SCOPED_TRACE(area.Name);
        const SCanvas& canvas = pictures.at(area.Name);
        int darkest = 255, lightest = 0;
        // Scales the virtual 640 x 480 area to the canvas. On one of 256 x 256, rows 320 to 390
        // become 170 to 207 and columns 120 to 520 become 48 to 207.
        for (int y = area.Top * canvas.m_Height / 480; y < area.Bottom * canvas.m_Height / 480; ++y)
            for (int x = area.Left * canvas.m_Width / 640; x < area.Right * canvas.m_Width / 640; ++x)
            {
                const int light = Luminance(canvas.m_Colours[size_t(y * canvas.m_Width + x)]);
                darkest = std::min(darkest, light);
                lightest = std::max(lightest, light);
            }
        // Two separate demands: no texel is bright, and the spread is small. An area from 10 to
        // 100 passes the first but fails the second with 90.
        EXPECT_LT(lightest, 110);
        EXPECT_LT(lightest - darkest, 70);
    }
}

TEST(Signs, AreClearAroundTheirShapesInTheTwinAndTheEngineBitmap)
{
    const democontent::SignShape SIGNS[] = {
        democontent::PotionSign, democontent::MoneyBagSign, democontent::SkullSign,
        democontent::StarSign,   democontent::CoinSign,     democontent::CrossSign,
        democontent::HeartSign,  democontent::LifeSign,     democontent::MirrorSign};
    for (size_t i = 0; i < std::size(SIGNS); ++i)
    {
        SCOPED_TRACE("sign " + std::to_string(i));
        const SCanvas canvas = democontent::SignCanvas(SIGNS[i]);
        ASSERT_EQ(canvas.m_Alpha.size(), size_t(32 * 32));
        // The four corners of the 32 x 32 square: texels 0, 31, 992 and 1023. The middle one, 528,
        // must be fully covered.
        for (const size_t corner : {size_t(0), size_t(31), size_t(31 * 32), size_t(32 * 32 - 1)})
            EXPECT_EQ(canvas.m_Alpha[corner], 0) << corner;
        EXPECT_EQ(canvas.m_Alpha[16 * 32 + 16], 255);
        const std::string engine = democontent::SignEngineBitmap(SIGNS[i]);
        const SLoaded loaded(std::vector<unsigned char>(engine.begin(), engine.end()));
        ASSERT_NE(loaded.m_Bitmap, nullptr);
        EXPECT_EQ(kyBitmap_Width(loaded.m_Bitmap), 32);
        kybm::Image image;
        ASSERT_TRUE(kybm::ImageOf(loaded.m_Bitmap, &image));
        ASSERT_NE(image.Alpha, nullptr);
        // Has to pass before front() is called, which is undefined on an empty list.
        ASSERT_FALSE(image.Alpha->Levels.empty());
        // The first level of the engine bitmap's alpha must match the twin texel by texel, so both
        // ways of drawing a sign cut out the same shape.
        EXPECT_EQ(image.Alpha->Levels.front().Pixels, canvas.m_Alpha);
    }
}
} // namespace
