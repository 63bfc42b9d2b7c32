// The game's HUD and its icon list on the engine: what each display mode draws, the
// numbers the roles show, and the icon file's rules and errors.
#include "KdHUD.h"
#include "KdCutScene.h"
#include "KdDop.h"
#include "KdEnemyBody.h"
#include "KdHudIconKinds.h"
#include "KdHUDIconList.h"
#include "KdHudTest.h"
#include "KdPlayerProperties.h"

#include "WexIniFileSystem.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephScreenShot.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
using kd_hud_test::FLOOR_Y;
using zeph_engine_test::IsColor;

// A pixel of this colour is what Shown takes as proof that an icon was drawn at a point.
constexpr zeph_engine_test::SColor ICON{220, 200, 40};

// Reduces an icon to its strip cell numbers in drawing order, so a number or a bar can be compared
// as a plain list. The icon is dereferenced unchecked, so the role asked for must have one.
std::vector<int> Cells(const CKdHudIconInstance* a_Icon)
{
    std::vector<int> cells;
    for (const SKdHudCell& cell : a_Icon->GetCells())
        cells.push_back(cell.Cell);
    return cells;
}

// An enemy of kind 7 at 3 of 12 health, without a body.
class CTarget : public CKdEnemyBody
{
public:
    // The kind comes back as the cell shown by role 9.
    int GetEnemyKind() const override { return 7; }
    // 3 of 12 is a quarter, which on the six-cell enemy bar gives one full cell, one half and four
    // empty.
    int GetConfiguredHealth() const override { return 12; }
    int GetCurrentHealth() const override { return 3; }
    CZephActor* GetBody() override { return nullptr; }
    void Freeze() override {}
    void UnFreeze() override {}
};

// Draws the HUD without the room behind it, so that the tests can probe fixed screen points and
// read the icons' cells after a frame.
class KdHUDTest : public kd_hud_test::CKdHudTest
{
protected:
    // The hero's HUD, drawn alone in one frame.
    CKdHUD* RenderFrame(CZephPlayer& a_Hero)
    {
        auto* hud = dynamic_cast<CKdHUD*>(a_Hero.GetHUD());
        EXPECT_NE(hud, nullptr);
        // The loop below runs only when the frame could not begin; it copies the engine's error
        // log into the test's failures, so the cause shows up in the report.
        const bool began = m_Engine->BeginFrame();
        EXPECT_TRUE(began);
        for (int i = 0; !began && i < kyErrorLog_GetCount(); ++i)
            ADD_FAILURE() << kyErrorLog_GetEntry(i);
        hud->DoOnRender(*m_Engine);
        EXPECT_TRUE(m_Engine->EndFrame());
        return hud;
    }

    bool Shown(int a_X, int a_Y) const { return IsColor(ScreenPixel(a_X, a_Y), ICON); }

    // Path for tests that build a CKdHUDIconList directly, without a hero; it has to name the same
    // file they write as Settings/HudIcon.INI.
    std::string IconListFile() const { return ZEPH_SETTINGS_FOLDER.GetPath() + "\\HudIcon.INI"; }
};
} // namespace

// Draws one frame per mode and probes one point in each of the five icon groups, then checks the
// stepping between modes and the case without an enemy.
TEST_F(KdHUDTest, EachDisplayModeDrawsItsGroups)
{
    if (!Start())
        return;
    CZephPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    CTarget target;
    // The target is set before the loop because mode 1 can show the enemy group only while there
    // is one.
    dynamic_cast<CKdHUD*>(hero->GetHUD())->SetTargetEnemy(&target);
    // Lives, health picture, score, potions, enemy.
    const struct
    {
        // Modes 0 and 5 both draw nothing; 1 draws the lot, and 2 to 4 drop groups step by step.
        int Mode;
        bool Lives, Health, Score, Potions, Enemy;
    } rows[] = {{0, false, false, false, false, false}, {1, true, true, true, true, true},
                {2, true, true, true, false, false},    {3, false, true, true, false, false},
                {4, false, true, false, false, false},  {5, false, false, false, false, false}};
    for (const auto& row : rows)
    {
        dynamic_cast<CKdHUD*>(hero->GetHUD())->SetDisplayMode(row.Mode);
        RenderFrame(*hero);
        EXPECT_EQ(Shown(14, 14), row.Lives) << row.Mode;
        EXPECT_EQ(Shown(104, 34), row.Health) << row.Mode;
        EXPECT_EQ(Shown(504, 14), row.Score) << row.Mode;
        EXPECT_EQ(Shown(14, 454), row.Potions) << row.Mode;
        EXPECT_EQ(Shown(504, 454), row.Enemy) << row.Mode;
    }

    CKdHUD* hud = dynamic_cast<CKdHUD*>(hero->GetHUD());
    // Stepping on from 4 wraps to 0, so mode 5 is not reached this way. The second step leaves the
    // HUD in mode 1, which the check without a target below relies on.
    hud->SetDisplayMode(4);
    hud->DoNextDisplayMode();
    EXPECT_EQ(hud->GetDisplayMode(), 0);
    hud->DoNextDisplayMode();
    EXPECT_EQ(hud->GetDisplayMode(), 1);
    EXPECT_EQ(hud->ChangeCrosshairRadius(1.0f), 0.0f);

    // Without a target the enemy group is skipped even in mode 1.
    hud->SetTargetEnemy(nullptr);
    // The potions still being drawn shows that the HUD is in a drawing mode, so the empty enemy
    // corner comes from the missing target.
    RenderFrame(*hero);
    EXPECT_TRUE(Shown(14, 454));
    EXPECT_FALSE(Shown(504, 454));
}

// Gives a fresh hero known properties for each game type, draws one frame and reads the cells each
// role chose.
TEST_F(KdHUDTest, TheNumbersShowLivesScoreHealthPotionsAndTheEnemy)
{
    if (!Start())
        return;
    // The properties get a total of 1200 and a level score of 35. Types 0 and 2 show the sum,
    // 1235; type 1 shows just the 35.
    const struct
    {
        const char* GameType;
        int Score;
    } rows[] = {{"0", 1235}, {"1", 35}, {"2", 1235}};
    for (const auto& row : rows)
    {
        m_Game.WriteFile("Settings/Player1.ini",
                         std::string("[General]\r\nGameType=") + row.GameType + "\r\n");
        m_Game.WriteFile("Settings/GAME.INI", "[SubLevel1_1]\r\nNrPotions=5\r\n");
        // Drops the ini files already read, so that the hero made next sees this row's GameType
        // and potion count. It must come after the writes and before AddHero.
        CWexIniFileSystem::DeleteInstance();
        CZephPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
        auto* properties = dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties());
        // Brings the lives to -1 whatever the start value: with 3 lives it adds -4. The HUD must
        // then show cell 0 and not a negative number.
        properties->AddLives(-properties->GetLives() - 1);
        ASSERT_EQ(properties->GetLives(), -1);
        properties->AddTotalScore(1200);
        properties->AddScore(35);
        properties->SetHealth(7.0f);
        properties->AddMagicPotions(3);
        CTarget target;
        CKdHUD* hud = dynamic_cast<CKdHUD*>(hero->GetHUD());
        hud->SetTargetEnemy(&target);
        RenderFrame(*hero);

        EXPECT_EQ(Cells(hud->GetDefine(1)), std::vector<int>{0});
        std::vector<int> score;
        // One cell per decimal digit, the highest first: 1235 becomes 1, 2, 3, 5.
        for (char digit : std::to_string(row.Score))
            score.push_back(digit - '0');
        EXPECT_EQ(Cells(hud->GetDefine(4)), score) << row.GameType;
        // Health 7 of 10: three full, one half, one empty.
        EXPECT_EQ(Cells(hud->GetDefine(2)), (std::vector<int>{0, 0, 0, 1, 2}));
        // The sub level's potion total is the number and the count's maximum.
        EXPECT_EQ(Cells(hud->GetDefine(8)), std::vector<int>{5});
        const auto* count = dynamic_cast<CKdHudIconContainer*>(hud->GetDefine(6));
        EXPECT_EQ(count->GetMaximum(), 5);
        EXPECT_EQ(count->GetValue(), 3);
        // Enemy kind 7; its bar 3 of 12.
        EXPECT_EQ(Cells(hud->GetDefine(9)), std::vector<int>{7});
        EXPECT_EQ(Cells(hud->GetDefine(10)), (std::vector<int>{0, 1, 2, 2, 2, 2}));
        // The target lives on this pass's stack, so the HUD lets go of it first. The hero then
        // leaves the sub level before it is deleted, as the next row adds another.
        hud->SetTargetEnemy(nullptr);
        m_SubLevel->RemoveGameObject(hero);
        delete hero;
    }
}

// Feeds the list one file with an empty definition, out-of-range values, a disabled icon, an
// unusable type and a gap, and checks what is left.
TEST_F(KdHUDTest, TheIconListReadsDefinitionsAndIconsUntilTheFirstGap)
{
    m_Game.WriteFile("Settings/HudIcon.INI",
                     "[IconList]\r\nCount=4\r\nico0=A\r\nico1=\r\nico2=B\r\nico3=C\r\n"
                     "[A]\r\nType=1\r\nTotalPerLine=10\r\nSizeX=-5\r\n[B]\r\nType=5\r\n[C]\r\nType=9\r\n"
                     "[Icon0]\r\nName=One\r\nIcon=a\r\nX=700\r\nY=-3\r\n"
                     "[Icon1]\r\nName=Off\r\nIcon=B\r\nDisable=1\r\n"
                     "[Icon2]\r\nName=Bad\r\nIcon=C\r\n"
                     "[Icon3]\r\nName=Two\r\nIcon=B\r\n"
                     "[Icon4]\r\nName=\r\nIcon=B\r\n"
                     "[Icon5]\r\nName=Late\r\nIcon=B\r\n"
                     "[Icon16]\r\nName=Never\r\nIcon=B\r\n");
    const CKdHUDIconList list(IconListFile());
    // Count is 4, but the empty ico1 is skipped and the rest close up, so B moves from place 2 to
    // index 1.
    ASSERT_EQ(list.GetDefinitions().size(), 3u);
    EXPECT_EQ(list.GetDefinitions()[1].m_Name, "B");
    // A negative size is clamped to 0, a position to the virtual screen.
    EXPECT_EQ(list.GetDefinitions()[0].m_SizeX, 0);
    // "Off" is disabled, "Bad" of type 9 makes no icon, "Late" lies past the gap.
    EXPECT_EQ(list.GetIconCount(), 2);
    // Names are matched without regard to case, here for the icon and in the file for its
    // definition, where Icon=a finds A. X=700 comes back as 640 and Y=-3 as 0.
    ASSERT_NE(list.FindIcon("one"), nullptr);
    EXPECT_EQ(list.FindIcon("ONE")->GetX(), 640);
    EXPECT_EQ(list.FindIcon("ONE")->GetY(), 0);
    EXPECT_NE(dynamic_cast<CKdHudIconContainer*>(list.FindIcon("Two")), nullptr);
    for (const char* missing : {"Off", "Bad", "Late", "Never"})
        EXPECT_EQ(list.FindIcon(missing), nullptr) << missing;
}

// The first row has a definition but the icon asks for another; in the second, Count=0 leaves no
// definitions, so even A is unknown.
TEST_F(KdHUDTest, AnIconOfAnUnknownDefinitionIsFatal)
{
    const struct
    {
        const char* File;
        const char* Name;
    } rows[] = {{"[IconList]\r\nCount=1\r\nico0=A\r\n[Icon0]\r\nName=X\r\nIcon=Nope\r\n", "Nope"},
                {"[IconList]\r\nCount=0\r\n[Icon0]\r\nName=X\r\nIcon=A\r\n", "A"}};
    for (const auto& row : rows)
    {
        m_Game.WriteFile("Settings/HudIcon.INI", row.File);
        // Without this the second row could be answered from the first row's file, which has the
        // same path.
        CWexIniFileSystem::DeleteInstance();
        EXPECT_WEXASSERT(CKdHUDIconList list(IconListFile()), "false");
        EXPECT_NE(ErrorLog().find(std::string("Unknown icon name [") + row.Name + "]"), std::string::npos)
            << ErrorLog();
    }
}

// Follows the bitmaps through both ends of their life: loaded with their alpha and added to the
// sub level when the hero enters, released when the new sub level is null.
TEST_F(KdHUDTest, EnteringTheSubLevelLoadsTheStripsAndRegistersTheBitmaps)
{
    if (!Start())
        return;
    CZephPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    auto* hud = dynamic_cast<CKdHUD*>(hero->GetHUD());
    for (const CKdHudIconDef& def : hud->GetIconList().GetDefinitions())
    {
        ASSERT_TRUE(def.m_Bitmap.IsNotNull()) << def.m_Name;
        EXPECT_TRUE(def.m_Bitmap->GetAlphaBitmap().IsNotNull()) << def.m_Name;
        EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(def.m_Bitmap)) << def.m_Name;
    }
    // Leaving drops them.
    hud->DoOnSubLevelChange(m_SubLevel, CZephEngine::SubLevelPointer());
    for (const CKdHudIconDef& def : hud->GetIconList().GetDefinitions())
        EXPECT_TRUE(def.m_Bitmap.IsNull()) << def.m_Name;
}

TEST_F(KdHUDTest, TheFadeBitmapsMustLoad)
{
    if (!Start())
        return;
    // Taken away after Start, so that the file is missing by the time the hero initialises. The
    // hero is made by hand here to put Init itself inside the assertion check.
    std::filesystem::remove(m_Game.HostPath("Bitmaps/HUDWhite.bmp"));
    const auto hero = std::make_unique<kd_hud_test::CKdHudTestHero>();
    EXPECT_WEXASSERT(hero->Init(CZephPlayer::GetRaisedPosition({80.0f, FLOOR_Y, 64.0f}), 0.0f),
                     "result.IsNotNull()");
}

// The demo content's icon file, strips and fade bitmaps as the game reads them: every role
// has its icon; frames of the room with the HUD, then with a cut scene's bars, are saved
// for a person to look at ("/tmp/kd-hud-demo.png", "/tmp/kd-cut-demo.png").
TEST_F(KdHUDTest, TheDemoContentGivesEveryRoleItsIcon)
{
    const std::filesystem::path writer = testing_support::RunFolderFile("democontent");
    if (writer.empty() || !std::filesystem::exists(writer))
        GTEST_SKIP() << "democontent is not built";
    // Cleared before the writer runs, so that none of these three found afterwards is a leftover
    // of the set-up.
    for (const char* file : {"Settings/HudIcon.INI", "Bitmaps/HUDBlack.bmp", "Bitmaps/HUDWhite.bmp"})
        std::filesystem::remove(m_Game.HostPath(file));
    // The writer gets no path argument, so it is run from inside the game folder. A non-zero exit
    // status ends the test.
    const std::string command =
        "cd '" + m_Game.Path().string() + "' && '" + writer.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Written after the writer has run, so this text is the one in place when Say looks up
    // "Intro"; the end of the test compares it word for word.
    m_Game.WriteFile("Settings/LanguageNL.ini", "[CUT Scene]\r\nIntro=Daar is de toren van de tovenaar.\r\n");
    CWexIniFileSystem::DeleteInstance();
    if (!Start())
        return;
    CZephPlayer* hero = AddHero({80.0f, FLOOR_Y, 10.0f}, 0.0f);
    auto* hud = dynamic_cast<CKdHUD*>(hero->GetHUD());
    for (int role = 0; role < CKdHUD::NR_DEFINES; ++role)
        EXPECT_NE(hud->GetDefine(role), nullptr) << role;
    auto* properties = dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties());
    properties->AddScore(305);
    properties->SetHealth(7.0f);
    properties->AddMagicPotions(3);
    CTarget target;
    hud->SetTargetEnemy(&target);

    hero->EnableControl();
    auto* camera = new CKdDop(hero, SKdHeroCameraView{});
    m_SubLevel->AddGameObject(camera);
    camera->OnFrameCall(1000, 100);
    CKdCutScene scene(hero);
    scene.DoOnSubLevelChange(CKdCutScene::SubLevelPointer(), m_SubLevel);
    // Half way through the fade-in a line without a voice is still shown.
    scene.Start(1.0f);
    // 500 ms into a fade of 1.0 second puts the bars at half strength, which the last check
    // depends on.
    scene.DoOnFrameCall(1100, 500);
    scene.Say("Intro");
    const auto saveFrame = [&](bool a_WithScene, const std::string& a_Name)
    {
        ASSERT_TRUE(m_Engine->BeginFrame());
        // Back to front: the room, the HUD over it, then the scene's bars and text on top.
        m_Engine->RenderWorld(m_SubLevel);
        hud->DoOnRender(*m_Engine);
        if (a_WithScene)
            scene.DoOnRender(*m_Engine);
        ASSERT_TRUE(m_Engine->EndFrame());
        const std::filesystem::path shot = m_Game.HostPath(a_Name);
        EXPECT_TRUE(zeph_testing::WriteFramePng(m_Host->GetLastFrame(), shot));
        // With an error code the copy does not throw, and the code is not looked at, so a failed
        // copy to /tmp does not fail the test.
        std::error_code error;
        std::filesystem::copy_file(shot, std::filesystem::path("/tmp") / a_Name,
                                   std::filesystem::copy_options::overwrite_existing, error);
    };
    hud->SetDisplayMode(1);
    saveFrame(false, "kd-hud-demo.png");
    // The lives picture is the green head; the score reads 305 in gold.
    EXPECT_GT((ScreenPixel(32, 28) >> 8) & 0xFF, 150u) << std::hex << ScreenPixel(32, 28);
    saveFrame(true, "kd-cut-demo.png");
    EXPECT_EQ(scene.GetText(), "Daar is de toren van de tovenaar.");
    // Half-black bars over the room.
    const uint32_t bar = ScreenPixel(320, 20);
    // Both points are read from the last frame, the one with the scene. Half-black bars let the
    // room through, so the test asks for less blue than in the open middle and not for pure black.
    EXPECT_LT(bar & 0xFF, ScreenPixel(320, 200) & 0xFF);
}
