// Fixture of the in-game menu's tests.
#include "ZephMenuTest.h"

#include "ZephInput.h"
#include "ZephSubLevel.h"
#include "ZephTestApplication.h"

#include "WaveWriter.h"

#include <filesystem>

namespace zeph_menu_test
{
namespace
{
// Stands in for the keyboard: the menu action follows the MenuPressed() flag that the test sets,
// so no real key state is read.
class CMenuTestInput : public CZephTestInput
{
public:
    // Both conditions are needed: with the flag set, a query for a key other than Escape still
    // gets false.
    bool IsMenuPressed(int a_ExtraKey) override { return a_ExtraKey == VK_ESCAPE && MenuPressed(); }
};

class CMenuTestApplication : public CZephTestApplication
{
protected:
    CZephInput* DoCreateInput() override { return new CMenuTestInput(); }
};

// A free function, because SetUp() hands its address to ZephSetApplicationFactory.
CZephApplication* CreateMenuTestApplication()
{
    return new CMenuTestApplication();
}

// A top-down picture painted by a function of the pixel position.
template <typename Paint> std::string PaintedBitmap(int a_Width, int a_Height, Paint a_Paint)
{
    bmp::Image image;
    image.Width = a_Width;
    image.Height = a_Height;
    image.TopDown = true;
    // Pixels are appended row by row from the top, blue first, which is what TopDown promises;
    // swapping the loops would transpose the picture.
    for (int y = 0; y < a_Height; ++y)
        for (int x = 0; x < a_Width; ++x)
        {
            const SColor color = a_Paint(x, y);
            image.Pixels.insert(image.Pixels.end(), {color.Blue, color.Green, color.Red});
        }
    const std::vector<uint8_t> bytes = bmp::Write(image);
    return std::string(bytes.begin(), bytes.end());
}

// The first menu bitmap: top-bar thirds above row 152, the slider bars below it, the
// knobs in their own rectangle.
SColor PaintMenuBitmap1(int a_X, int a_Y)
{
    // The knob is tested first because its rows 172 to 186 also lie in the slider area. Pixel
    // (130, 180) is a knob, (10, 180) a slider bar and (130, 100) a top bar.
    if (a_Y >= 172 && a_Y < 187 && a_X >= 122 && a_X < 152)
        return KNOB_COLOR;
    return a_Y >= 152 ? SLIDER_BAR_COLOR : TOP_BAR_COLOR;
}

// A quiet tenth of a second.
std::string Wave()
{
    // 2205 samples at 22050 Hz last 0.1 s, and 16-bit mono takes two bytes a sample, hence 4410
    // zero bytes.
    const sounds::Bytes samples(2205 * 2, 0);
    const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, samples);
    return std::string(wave.begin(), wave.end());
}
} // namespace

SSetting& Setting()
{
    static SSetting setting;
    return setting;
}

void GetSetting(int* a_Value, bool* a_Enabled, int /*a_MaxValue*/)
{
    *a_Value = Setting().Value;
    *a_Enabled = Setting().Enabled;
}

void SetSetting(int a_Value, int a_MaxValue)
{
    Setting().SetCalls.emplace_back(a_Value, a_MaxValue);
    Setting().Value = a_Value;
}

bool& MenuPressed()
{
    static bool pressed = false;
    return pressed;
}

void CZephMenuTest::SetUp()
{
    CZephEngineTest::SetUp();
    // The setting and the pressed flag are function statics that outlive a test, so values left by
    // the previous one are cleared here.
    Setting() = SSetting();
    MenuPressed() = false;
    ZephSetApplicationFactory(&CreateMenuTestApplication);
}

void CZephMenuTest::TearDown()
{
    // The cursor goes first, then the game's hold on the sub level and the fixture's own, before
    // the sub levels are exited and the application is reset. The instance is looked up first
    // because a test may end without an application.
    m_Cursor.reset();
    if (CZephApplication::FindInstance())
        CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
    m_SubLevel = CZephEngine::SubLevelPointer();
    ExitEnteredSubLevels();
    ZephResetApplicationForTests();
    CZephEngineTest::TearDown();
}

bool CZephMenuTest::Start(bool a_WithSound)
{
    // The bitmaps are in the game folder before the engine starts and the cursor is made.
    m_Game.WriteFile("Bitmaps/menu_bitmap1.bmp", PaintedBitmap(256, 256, PaintMenuBitmap1));
    m_Game.WriteFile("Bitmaps/menu_bitmap2.bmp",
                     PaintedBitmap(256, 128, [](int, int) { return BOTTOM_BAR_COLOR; }));
    if (a_WithSound)
    {
        const std::filesystem::path module = testing_support::RunFolderFile("dsound.so");
        EXPECT_TRUE(std::filesystem::exists(module)) << module << " is built with the tests";
        std::filesystem::copy_file(module, m_Game.HostPath("dsound.so"));
        for (const char* name : {"OpenenRequestor.wav", "SluitenRequestor.wav", "Trin.wav"})
            m_Game.WriteFile(std::string("Sounds/") + name, Wave());
    }
    m_DefaultIni = "[Debug]\n";
    StartEngine();
    // On this path m_Cursor stays null and Open() would dereference it, so a test has to stop when
    // Start() returns false.
    if (m_Engine == nullptr)
        return false;
    m_SubLevel = EnterBoxRoom();
    ZephMakeSubLevelCurrentForTests(m_SubLevel);
    m_Cursor = std::make_unique<CZephMenuCursor>();
    // The sub level must be entered and the cursor made by now, since the bitmaps of the one are
    // added to the other.
    EXPECT_TRUE(m_SubLevel->AddBitmap(m_Cursor->GetMenuBitmap1()));
    EXPECT_TRUE(m_SubLevel->AddBitmap(m_Cursor->GetMenuBitmap2()));
    return true;
}

CZephFont::FontPointer CZephMenuTest::MenuFont() const
{
    return CZephFont::CreateAlways("Arial", 24, 0, true);
}
} // namespace zeph_menu_test
