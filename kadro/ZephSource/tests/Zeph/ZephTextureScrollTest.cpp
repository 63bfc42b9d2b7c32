// The texture animators: one per texture of a sub level, the backup made on entering and
// written back on leaving, the bitmap scroller's window over its picture, the text
// scroller's ticker, and the factories' handling of level data.
#include "ZephEngineTest.h"
#include "ZephTextureWorldTest.h"

#include "WexTraceCapture.h"
#include "ZephBitmapMgr.h"
#include "ZephScrollAnimationCell.h"
#include "ZephScrollAnimator.h"
#include "ZephTextAnimationCell.h"
#include "ZephTextAnimator.h"

#include "Engine/kyFont.h"

#include <climits>
#include <cstring>
#include <memory>

namespace
{
using zeph_engine_test::CZephEngineTest;

constexpr const char* SLIME = "Slime"; // 32 x 8
constexpr const char* SIGN = "Sign";   // 64 x 32
constexpr int SLIME_WIDTH = 32;
constexpr int SLIME_HEIGHT = 8;
constexpr int SIGN_WIDTH = 64;
// The bytes FF 00 FF read the same from either end, so the channel order does not matter. No pixel
// made by PictureFile has a channel of 255, so the value cannot be mistaken for a picture's pixel.
constexpr uint32_t SCRIBBLE = 0x00FF00FF;

// A BMP picture whose every pixel has its own colour.
std::string PictureFile(int a_Width, int a_Height)
{
    // The pictures here are at most 48 x 8, so x * 5 reaches 235 and y * 30 reaches 210. Nothing
    // wraps around in a byte, which keeps the colours distinct and a shift by one pixel visible.
    bmp::Image image;
    image.Width = a_Width;
    image.Height = a_Height;
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
            image.Pixels.insert(
                image.Pixels.end(),
                {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 30), static_cast<uint8_t>(200 - x)});
    const std::vector<uint8_t> bytes = bmp::Write(image);
    // Built from the iterators because the data contains zero bytes, at which a C string would
    // end.
    return std::string(bytes.begin(), bytes.end());
}

// Fills level 0 of a 24-bit texture with one value.
void Scribble(kyBitmap* a_Texture)
{
    kyBitmap* view = nullptr;
    ASSERT_TRUE(kyBitmap_LockForWrite(a_Texture, &view, 0, 0));
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    auto* bits = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    // Stride counts pixels, so the byte offset is i * 3, and the padding of the rows is filled as
    // well. The texture must already have been turned into 24-bit RGB by an animator's entry.
    for (int i = 0; i < info.Stride * info.Height; ++i)
        std::memcpy(bits + static_cast<size_t>(i) * 3, &SCRIBBLE, 3);
    kyBitmap_UnLock(view);
}

// A minimal kind: one cell of the default timing, which finishes after its start time.
class CTestAnimator : public CZephTextureAnimator
{
public:
    using CZephTextureAnimator::CZephTextureAnimator;
    // Tells the tests whether entering got as far as making the cells.
    int m_CellsMade = 0;

protected:
    // Adds nothing to the base cell but a class name, so that the tests see the default timing.
    class CCell : public CZephAnimationCell
    {
    public:
        CCell() : CZephAnimationCell(0) {}
        const char* GetClassName() const override { return "CCell"; }
    };
    void DoCreateCells() override
    {
        ++m_CellsMade;
        // The animation takes over ownership of the cell.
        GetAnimation().AddCell(std::make_unique<CCell>());
    }
};

// Tests call Start, put an animator into m_SubLevel and drive it by calling OnFrameCall with times
// of their own, so no real time passes. An animator that a test has removed from the sub level is
// deleted by that test.
class ZephTextureScrollTest : public CZephEngineTest
{
protected:
    void TearDown() override
    {
        if (m_SubLevel.IsNotNull())
        {
            // The sub level is parted from the world before it exits, since the world is freed
            // here by hand afterwards.
            m_SubLevel->SetWorld(nullptr);
            m_SubLevel->Exit();
        }
        m_SubLevel = nullptr;
        // Freed after the sub level has let go of it and before the base class takes the engine
        // down.
        if (m_World)
            kyWorld_Free(m_World);
        CZephEngineTest::TearDown();
    }

    // The engine with the debug switches given, the pictures and a sub level of the
    // textures' world. False (the test skipped) without the driver.
    bool Start(const std::string& a_Debug = std::string())
    {
        m_Game.WriteFile("Bitmaps/Wide.bmp", PictureFile(48, 8));
        m_Game.WriteFile("Bitmaps/Small.bmp", PictureFile(16, 4));
        // The picture a bitmap scroller falls back on when its entity names none.
        m_Game.WriteFile("Bitmaps/Text_scl.bmp", PictureFile(SLIME_WIDTH, SLIME_HEIGHT));
        m_DefaultIni = "[Debug]\n" + a_Debug;
        StartEngine();
        // A skipped or failed start does not leave this function by itself, so it is tested here
        // and passed on to the caller.
        if (m_Engine == nullptr || IsSkipped() || HasFatalFailure())
            return false;
        CZephApplication::Instance()->GetGame()->CreateScriptEnv();
        // The two sizes matter to the tests: Slime is narrower than Wide.bmp and wider than
        // Small.bmp, which leads to the two ways of scrolling a bitmap.
        m_World = CreateTextureWorld({{SLIME, SLIME_WIDTH, SLIME_HEIGHT}, {SIGN, SIGN_WIDTH, 32}});
        EXPECT_TRUE(m_World);
        m_SubLevel = new CZephSubLevel("SubLevel1_1");
        m_SubLevel->SetWorld(m_World);
        return m_World != nullptr;
    }

    kyBitmap* Texture(const char* a_Name) const { return kyWorld_GetBitmapByName(m_World, a_Name); }

    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    SZephTextureBitmapScrollerEntity BitmapEntity(const char* a_Picture, float a_PeriodX, float a_PeriodY,
                                                  int a_DestinationX = 0, int a_DestinationY = 0) const
    {
        // The values go by position, so they must follow the order of the entity's fields.
        return {"Scroll1",
                "Walls",
                {1.0f, 2.0f, 3.0f},
                a_DestinationX,
                a_DestinationY,
                a_PeriodX,
                a_PeriodY,
                0,
                SLIME,
                a_Picture,
                0,
                1,
                0};
    }

    SZephTextureTextScrollerEntity TextEntity(const char* a_Font, int a_StepX, int a_StepY) const
    {
        // Here too the order is that of the fields. The steps are whole pixels per firing, unlike
        // the bitmap scroller's periods in seconds.
        return {"Ticker1", "Walls", {4.0f, 5.0f, 6.0f}, 0, 0, a_StepX, a_StepY, 0, SIGN, a_Font, "Kadro", 0,
                1,         0};
    }

    // What the texture shows after the picture was copied from the offset to the
    // destination over the backed-up pixels.
    static std::vector<uint32_t> Window(const std::vector<uint32_t>& a_Backup,
                                        const std::vector<uint32_t>& a_Picture, int a_PictureWidth,
                                        int a_PictureHeight, int a_DestinationX, int a_DestinationY,
                                        int a_OffsetX, int a_OffsetY)
    {
        // Starts from the backup, so pixels that the picture does not reach keep showing it. With
        // Small (16 wide) at destination 4 and offset 3, column 4 shows picture column 3 and
        // column 16 shows column 15; from column 17 on the backup remains.
        std::vector<uint32_t> expected = a_Backup;
        for (int y = a_DestinationY; y < SLIME_HEIGHT; ++y)
            for (int x = a_DestinationX; x < SLIME_WIDTH; ++x)
            {
                const int sourceX = x - a_DestinationX + a_OffsetX;
                const int sourceY = y - a_DestinationY + a_OffsetY;
                if (sourceX < a_PictureWidth && sourceY < a_PictureHeight)
                    expected[y * SLIME_WIDTH + x] = a_Picture[sourceY * a_PictureWidth + sourceX];
            }
        return expected;
    }

    kyWorld* m_World = nullptr;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
};
} // namespace

TEST_F(ZephTextureScrollTest, AnAnimatorLocksItsTextureAndRemovesItselfWhenItsAnimationIsFinished)
{
    if (!Start())
        return;
    auto* animator = new CTestAnimator("Animator1", SLIME, 0, 0);
    m_SubLevel->AddGameObject(animator);
    EXPECT_EQ(animator->GetTextureBitmap(), Texture(SLIME));
    EXPECT_EQ(animator->m_CellsMade, 1);
    // LockTexture answers false when the name is already locked.
    EXPECT_FALSE(m_SubLevel->LockTexture(SLIME)) << "locked by the animator";
    EXPECT_FALSE(animator->GetBackup().HasBackup()) << "no backup unless asked";
    kyBitmap_Info info{};
    kyBitmap_GetInfo(Texture(SLIME), &info, nullptr);
    EXPECT_EQ(info.MaximumMip, info.MinimumMip) << "only the first level is left";

    // This animator was not told to use a backup, so a blit that relies on one is refused.
    EXPECT_WEXASSERT(animator->BlitBitmapToTexture("Small.bmp", 0, 0, 0, 0, 0, 0, true),
                     "m_TextureBackup!=NULL");

    // The start time is 0 and the clock already stands at 1000, so the one cell is done in this
    // first frame.
    animator->OnFrameCall(1000, 0);
    EXPECT_TRUE(animator->GetScheduledForDestroy()) << "in the frame call whose cells are all finished";
    // Finishing merely schedules the removal; here the test carries it out itself.
    m_SubLevel->RemoveGameObject(animator);
    EXPECT_TRUE(m_SubLevel->LockTexture(SLIME)) << "unlocked on leaving";
    // The successful check above took the lock, so it is given back.
    m_SubLevel->UnlockTexture(SLIME);
    delete animator;

    EXPECT_WEXASSERT(CTestAnimator("Animator2", "", 0, 0), "!m_TextureName.empty()");
}

TEST_F(ZephTextureScrollTest, AnAnimatorOnATextureTheWorldLacksFailsOnEnteringOnly)
{
    if (!Start())
        return;
    // A texture name is looked up among the world's textures and not opened as a file, so names
    // that look like paths fail in the same way as an unknown one.
    for (const char* name : {"NoSuch", "..\\..\\..\\etc\\passwd", "/etc/passwd", "C:\\x.bsp"})
    {
        auto* animator = new CTestAnimator("Animator1", name, 0, 0);
        // With the backup asked for, leaving would normally restore the texture, which is the case
        // that the removal below has to survive.
        animator->SetUseBackup(true);
        EXPECT_WEXASSERT(m_SubLevel->AddGameObject(animator), "m_TextureBitmap");
        // Leaving, as the sub level's end makes it do, has no backup to put back.
        m_SubLevel->RemoveGameObject(animator);
        delete animator;
    }
}

TEST_F(ZephTextureScrollTest, ASecondAnimatorOnTheSameTextureFails)
{
    if (!Start())
        return;
    const SZephTextureBitmapScrollerEntity entity = BitmapEntity("Small", 1.0f, 0.0f);
    // This animator takes the lock on Slime and stays in the sub level until the end of the test.
    m_SubLevel->AddGameObject(CZephTextureBitmapScrollAnimator::CreateFromEntity(&entity));
    auto* second = new CTestAnimator("Animator2", SLIME, 0, 0);
    // The assertion names the result of the lock, which is the step that fails.
    EXPECT_WEXASSERT(m_SubLevel->AddGameObject(second), "result");
    // The lock comes before the cells, so a refused animator has made none.
    EXPECT_EQ(second->m_CellsMade, 0);
    // The failed entry left the object in: its leaving takes the first one's lock.
    m_SubLevel->RemoveGameObject(second);
    delete second;
    EXPECT_TRUE(m_SubLevel->LockTexture(SLIME));
}

TEST_F(ZephTextureScrollTest, ABitmapScrollerSlidesAWindowOverItsPictureAndRestoresTheTextureOnLeaving)
{
    if (!Start())
        return;
    const struct
    {
        const char* Picture;
        int PictureWidth;
        int PictureHeight;
        int DestinationX;
        int DestinationY;
        float PeriodX;
        float PeriodY;
        // A step is cut down to whole pixels. For Small it is 16 / 0.5 s x 0.1 s = 3.2, so 3, and
        // 15 + 3 = 18 wraps at 16 to 2. Down it is 4 / 0.2 s x 0.1 s = 2, which wraps at 4 and so
        // alternates between 2 and 0.
        std::vector<int> OffsetsX; // before each firing, 100 ms apart
        std::vector<int> OffsetsY;
    } cases[] = {
        // Wider than the texture: 16 pixels of travel in 1 s, one pixel per 100 ms, from
        // the left edge to the right, then again.
        // The first firing comes with the animation's first step, 0.
        {"Wide", 48, 8, 0, 0, 1.0f, 0.0f, {0, 0, 1, 2}, {0, 0, 0, 0}},
        // Narrower: the whole picture size per period; the rest shows the backup.
        {"Small", 16, 4, 4, 2, 0.5f, 0.2f, {0, 0, 3, 6, 9, 12, 15, 2}, {0, 0, 2, 0, 2, 0, 2, 0}},
        // A destination from level data outside the texture copies nothing.
        {"Small", 16, 4, INT_MAX, INT_MIN, 0.5f, 0.0f, {0, 0, 3}, {0, 0, 0}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << test.Picture << " periods " << test.PeriodX << ", " << test.PeriodY);
        // Two readings are kept: the one before entering is what leaving must bring back, and the
        // one after entering is what the drawing starts from.
        const std::vector<uint32_t> original = TexturePixels(Texture(SLIME));
        const SZephTextureBitmapScrollerEntity entity =
            BitmapEntity(test.Picture, test.PeriodX, test.PeriodY, test.DestinationX, test.DestinationY);
        auto* scroller = static_cast<CZephTextureBitmapScrollAnimator*>(
            CZephTextureBitmapScrollAnimator::CreateFromEntity(&entity));
        m_SubLevel->AddGameObject(scroller);
        const std::vector<uint32_t> backup = TexturePixels(Texture(SLIME));
        kyBitmap_Info info{};
        kyBitmap_GetInfo(Texture(SLIME), &info, nullptr);
        EXPECT_EQ(info.Format, KY_PIXELFORMAT_24BIT_RGB);
        ASSERT_EQ(scroller->GetAnimation().GetCellCount(), 1);
        const auto* cell =
            static_cast<const CZephTextureBitmapScrollAnimationCell*>(scroller->GetAnimation().GetCell(0));
        // Taken from the bitmap manager and not from PictureFile, so the comparison uses the
        // pixels as the engine loaded them.
        const std::vector<uint32_t> picture =
            TexturePixels(m_Engine->GetBitmapMgr()
                              ->GetOrAddBitmapFromFile(std::string(test.Picture) + ".bmp")
                              ->GetKyrrexBitmap());

        for (size_t firing = 0; firing < test.OffsetsX.size(); ++firing)
        {
            // Checked before the frame call, because a firing draws with the current offset and
            // then moves it on for the next one.
            EXPECT_EQ(cell->GetOffsetX(), test.OffsetsX[firing]) << "firing " << firing;
            EXPECT_EQ(cell->GetOffsetY(), test.OffsetsY[firing]) << "firing " << firing;
            // With the texture spoiled before each firing, a match proves that the firing rewrote
            // the whole texture, backup part included.
            Scribble(Texture(SLIME));
            scroller->OnFrameCall(2000 + static_cast<int>(firing) * 100, 100);
            // Such a destination leaves just the backup to be seen. Window is not asked for it,
            // since its rows would start at INT_MIN.
            const bool outside = test.DestinationX >= SLIME_WIDTH || test.DestinationY < 0;
            EXPECT_EQ(TexturePixels(Texture(SLIME)),
                      outside
                          ? backup
                          : Window(backup, picture, test.PictureWidth, test.PictureHeight, test.DestinationX,
                                   test.DestinationY, test.OffsetsX[firing], test.OffsetsY[firing]))
                << "firing " << firing;
        }
        EXPECT_FALSE(scroller->GetScheduledForDestroy()) << "a scroller never finishes";
        m_SubLevel->RemoveGameObject(scroller);
        delete scroller;
        EXPECT_EQ(TexturePixels(Texture(SLIME)), original) << "leaving gives the texture its pixels back";
        // Leaving brings back the pixels but leaves the texture in the format that entering gave
        // it.
        kyBitmap_GetInfo(Texture(SLIME), &info, nullptr);
        EXPECT_EQ(info.Format, KY_PIXELFORMAT_24BIT_RGB);
    }
}

TEST_F(ZephTextureScrollTest, WithoutPeriodsThePictureIsDrawnAtTheOriginEvery100Ms)
{
    if (!Start())
        return;
    const SZephTextureBitmapScrollerEntity entity = BitmapEntity("Wide", 0.0f, 0.0f);
    CZephGO* scroller = CZephTextureBitmapScrollAnimator::CreateFromEntity(&entity);
    m_SubLevel->AddGameObject(scroller);
    const std::vector<uint32_t> picture =
        TexturePixels(m_Engine->GetBitmapMgr()->GetOrAddBitmapFromFile("Wide.bmp")->GetKyrrexBitmap());
    const std::vector<uint32_t> backup = TexturePixels(Texture(SLIME));
    // At offset 0 the 48 x 8 picture covers the whole 32 x 8 texture, so nothing of the backup
    // shows in a drawn frame.
    const std::vector<uint32_t> drawn = Window(backup, picture, 48, 8, 0, 0, 0, 0);
    std::vector<int> fired;
    // The frames come every 40 ms and do not fall on the 100 ms marks. A firing happens in the
    // first frame at or after its mark: 100 is served at 120, 200 at 200, 300 at 320 and 400 at
    // 400. The delay is not carried along, or the firing after 120 would come at 240.
    for (int time = 0; time <= 400; time += 40)
    {
        Scribble(Texture(SLIME));
        scroller->OnFrameCall(3000 + time, 40);
        const std::vector<uint32_t> pixels = TexturePixels(Texture(SLIME));
        // A frame either draws the picture completely or leaves the scribble alone; a mixture
        // fails in the other branch.
        if (pixels == drawn)
            fired.push_back(time);
        else
            EXPECT_EQ(pixels, std::vector<uint32_t>(pixels.size(), SCRIBBLE)) << time;
    }
    EXPECT_EQ(fired, (std::vector<int>{0, 120, 200, 320, 400}));
}

TEST_F(ZephTextureScrollTest, ScrollOffsetsMoveInWholePixelsAndWrap)
{
    // A picture wider than the texture travels the difference in a period, (48 - 32) x 0.1 / 1 =
    // 1.6, cut to 1; a narrower one travels its own width. At 15 + 1 = 16 the offset wraps to 0,
    // and a period of 0 keeps it where it is.
    const struct
    {
        int Offset, Texture, Picture;
        float Period, Seconds;
        int Expected;
    } bitmapCases[] = {
        {0, 32, 48, 1.0f, 0.1f, 1},
        {0, 32, 48, 1.0f, 0.05f, 0},
        {15, 32, 48, 1.0f, 0.1f, 0},
        {10, 32, 48, 0.0f, 0.1f, 10},
        {0, 32, 16, 0.5f, 0.1f, 3},
        {15, 32, 16, 0.5f, 0.1f, 2},
        {0, 32, 48, 1e-30f, 0.1f, 1000000000 - 16},
        {0, 32, 16, -1.0f, 0.1f, -1},
    };
    // The extreme rows fix the limits: a tiny period has its step held at 1000000000, from which
    // the travel of 16 is taken off once, and a negative period moves the offset below 0 without a
    // wrap.
    for (const auto& test : bitmapCases)
        EXPECT_EQ(CZephTextureBitmapScrollAnimationCell::ScrollOffset(test.Offset, test.Texture, test.Picture,
                                                                      test.Period, test.Seconds),
                  test.Expected)
            << test.Offset << " " << test.Texture << " " << test.Picture << " " << test.Period;

    // The offset runs from -Texture up to Text - 1, and leaving that range shifts it by Text +
    // Texture = 84: 15 + 5 = 20 becomes -64, and -64 - 1 = -65 becomes 19.
    const struct
    {
        int Offset, Step, Text, Texture, Expected;
    } textCases[] = {
        {0, 5, 20, 64, 5},
        {15, 5, 20, 64, -64},
        {-64, -1, 20, 64, 19},
        {0, 0, 20, 64, 0},
        {19, 0, 20, 64, 19},
        {0, INT_MAX, 20, 64, 1 << 28},
        {-64, INT_MIN, 20, 64, -(1 << 28)},
    };
    // With the extreme steps the result is held at 2^28 on either side, also where the plain sum,
    // -64 + INT_MIN, would not fit an int.
    for (const auto& test : textCases)
        EXPECT_EQ(CZephTextureTextScrollAnimationCell::ScrollOffset(test.Offset, test.Step, test.Text,
                                                                    test.Texture),
                  test.Expected)
            << test.Offset << " + " << test.Step;
}

TEST_F(ZephTextureScrollTest, ATextScrollerRunsItsTextAcrossTheTexture)
{
    if (!Start())
        return;
    // Made with steps of 0 just to get at its font; it does not enter the sub level and can be
    // deleted directly.
    SZephTextureTextScrollerEntity entity = TextEntity("Arial", 0, 0);
    auto* probe = static_cast<CZephTextureTextScrollAnimator*>(
        CZephTextureTextScrollAnimator::CreateFromEntity(&entity));
    ASSERT_NE(probe, nullptr);
    // Measured with the font the animator itself uses, since the width of the text differs between
    // fonts and machines.
    const int textWidth = kyFont_GetStringPixelWidth(probe->GetFont()->GetKyrrexFont(), "Kadro");
    delete probe;
    ASSERT_GT(textWidth, 0);

    // One step of the text's width: drawn at 0, then wrapped to the texture's right edge.
    entity.m_ScrollStepX = textWidth;
    CZephGO* ticker = CZephTextureTextScrollAnimator::CreateFromEntity(&entity);
    const std::vector<uint32_t> original = TexturePixels(Texture(SIGN));
    m_SubLevel->AddGameObject(ticker);
    const std::vector<uint32_t> backup = TexturePixels(Texture(SIGN));
    auto& animation = static_cast<CZephTextureAnimator*>(ticker)->GetAnimation();
    const auto* cell = static_cast<const CZephTextureTextScrollAnimationCell*>(animation.GetCell(0));

    // The frame draws at offset 0 first and then moves on by the text's width, which is the first
    // offset past the range and so wraps.
    ticker->OnFrameCall(1000, 0);
    EXPECT_EQ(cell->GetOffsetX(), -SIGN_WIDTH) << "offset TW wraps to TW - W - TW";
    EXPECT_EQ(cell->GetOffsetY(), 0);
    const std::vector<uint32_t> withText = TexturePixels(Texture(SIGN));
    int white = 0;
    // Pixels that were white in the backup are left out, so the count covers what the text added.
    for (size_t i = 0; i < withText.size(); ++i)
        white += withText[i] == 0xFFFFFF && backup[i] != 0xFFFFFF ? 1 : 0;
    EXPECT_GT(white, 10) << "the text is drawn in white";

    Scribble(Texture(SIGN));
    // Drawn at offset -64, which is one texture width to the right, so no part of the text is
    // visible.
    ticker->OnFrameCall(1100, 100);
    EXPECT_EQ(TexturePixels(Texture(SIGN)), backup) << "beyond the right edge only the backup shows";
    // From -64 the same step leads to the text's width less 64, which is still within the range,
    // so this time there is no wrap.
    EXPECT_EQ(cell->GetOffsetX(), textWidth - SIGN_WIDTH);

    m_SubLevel->RemoveGameObject(ticker);
    delete ticker;
    EXPECT_EQ(TexturePixels(Texture(SIGN)), original);
}

TEST_F(ZephTextureScrollTest, TheFactoriesTakeTheEntityAndRefuseWhatIsNoBareName)
{
    if (!Start())
        return;
    // The names below carry a running number, which is predictable only when the counter starts
    // again at 0.
    CZephGO::ResetNameCounterForTests();
    SZephTextureBitmapScrollerEntity bitmap = BitmapEntity("Wide", 2.0f, -1.0f, 3, 4);
    auto* scroller = static_cast<CZephTextureBitmapScrollAnimator*>(
        CZephTextureBitmapScrollAnimator::CreateFromEntity(&bitmap));
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->GetName(), "Scroll1#0");
    EXPECT_EQ(scroller->GetWexName(), "Scroll1");
    EXPECT_EQ(scroller->GetGroupName(), "Walls");
    EXPECT_EQ(scroller->GetPosition().Z, 3.0f);
    EXPECT_TRUE(scroller->GetUseBackup());
    EXPECT_TRUE(scroller->GetEnabled());
    EXPECT_EQ(scroller->GetBitmapFileName(), "Wide.bmp");
    EXPECT_EQ(scroller->GetScrollPeriodX(), 2.0f);
    // The other period is taken over as it is, so one bad value does not spoil the entity; the log
    // tells the level's maker about it.
    EXPECT_EQ(scroller->GetScrollPeriodY(), 0.0f) << "a negative period is taken as 0";
    EXPECT_NE(
        ErrorLog().find("CZephTextureBitmapScrollAnimator::CreateFromEntity( 'Scroll1' ): negative scroll "
                        "period Y -1.000000, taken as 0"),
        std::string::npos);
    int destinationX = 0;
    int destinationY = 0;
    scroller->GetDestination(destinationX, destinationY);
    EXPECT_EQ(destinationY, 4);
    delete scroller;

    // An entity without a picture is accepted and gets the default file, unlike one without a
    // texture name, which is refused below.
    bitmap = BitmapEntity(nullptr, 0.0f, 0.0f);
    bitmap.m_Enabled = 0;
    scroller = static_cast<CZephTextureBitmapScrollAnimator*>(
        CZephTextureBitmapScrollAnimator::CreateFromEntity(&bitmap));
    EXPECT_EQ(scroller->GetBitmapFileName(), "Text_scl.bmp");
    EXPECT_FALSE(scroller->GetEnabled());
    delete scroller;

    // The cast gives both elements the same type, without which the list's type could not be
    // deduced.
    for (const char* texture : {"", static_cast<const char*>(nullptr)})
    {
        bitmap.m_TextureName = texture;
        EXPECT_EQ(CZephTextureBitmapScrollAnimator::CreateFromEntity(&bitmap), nullptr);
    }
    // A valid texture is put back, so that the picture's name is the one reason left for the
    // refusals below.
    bitmap.m_TextureName = SLIME;
    // One name for each way of leaving the bitmap directory: a backslash, a slash and a drive
    // letter's colon.
    for (const char* picture : {"..\\Settings\\GAME", "sub/Wide", "C:Wide"})
    {
        bitmap.m_BitmapName = picture;
        EXPECT_EQ(CZephTextureBitmapScrollAnimator::CreateFromEntity(&bitmap), nullptr) << picture;
        EXPECT_NE(ErrorLog().find(std::string("picture '") + picture + "' is not a bare file name"),
                  std::string::npos)
            << picture;
    }
    // The picture's name is still the refused "C:Wide" here, so the assertion also shows that the
    // entity's own name is checked earlier.
    bitmap.m_WexName = "";
    EXPECT_WEXASSERT(CZephTextureBitmapScrollAnimator::CreateFromEntity(&bitmap),
                     "strlen(a_Entity->WexName) > 0");

    SZephTextureTextScrollerEntity text = TextEntity("Arial", 3, -2);
    auto* ticker =
        static_cast<CZephTextureTextScrollAnimator*>(CZephTextureTextScrollAnimator::CreateFromEntity(&text));
    ASSERT_NE(ticker, nullptr);
    // The two scrollers took 0 and 1. The number 2 shows that the refused entities in between did
    // not use up any.
    EXPECT_EQ(ticker->GetName(), "Ticker1#2");
    EXPECT_EQ(ticker->GetWexName(), "Ticker1");
    EXPECT_EQ(ticker->GetText(), "Kadro");
    EXPECT_EQ(ticker->GetPosition().X, 4.0f);
    EXPECT_TRUE(ticker->GetUseBackup());
    delete ticker;
    for (const char* font : {"..\\Fonts\\Arial", "Fonts/Arial", "C:Arial"})
    {
        text.m_FontName = font;
        EXPECT_EQ(CZephTextureTextScrollAnimator::CreateFromEntity(&text), nullptr) << font;
        EXPECT_NE(ErrorLog().find(std::string("font '") + font + "' is not a bare name"), std::string::npos)
            << font;
    }
    // The font is made valid again before the texture name is emptied, so that each refusal has a
    // single cause.
    text.m_FontName = "Arial";
    text.m_TextureName = "";
    EXPECT_EQ(CZephTextureTextScrollAnimator::CreateFromEntity(&text), nullptr);
    text.m_TextureName = SIGN;
    // A null name meets the same assertion as the empty one above.
    text.m_WexName = nullptr;
    EXPECT_WEXASSERT(CZephTextureTextScrollAnimator::CreateFromEntity(&text),
                     "strlen(a_Entity->WexName) > 0");
}

TEST_F(ZephTextureScrollTest, WithoutFontsTheTextFactoryAnswersNullWithoutAnAssertion)
{
    if (!Start("DebugSkipFonts=1\nDebugFont=1\n"))
        return;
    // Set up before the call, so that it catches the message the factory traces.
    CWexTraceCapture trace;
    const SZephTextureTextScrollerEntity text = TextEntity("Arial", 1, 0);
    EXPECT_EQ(CZephTextureTextScrollAnimator::CreateFromEntity(&text), nullptr);
    EXPECT_NE(
        trace.Text().find(
            "CZephTextureTextScrollAnimator::CreateFromEntity(): not allowed to create font; return NULL"),
        std::string::npos);
    // The constructor treats the missing fonts as an error of its caller, which is why the factory
    // has to look at the setting before it constructs anything.
    EXPECT_WEXASSERT(CZephTextureTextScrollAnimator("Ticker", SIGN, "Kadro", "Arial", 1, 0, 0, 0),
                     "! (bool) GET_GLOBAL_SETTING_DebugSkipFonts()");
}
