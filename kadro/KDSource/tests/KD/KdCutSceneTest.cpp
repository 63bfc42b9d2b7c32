// The cut scene on the engine with a hero stand-in: fades, the HUD and control taken and
// given back, lines with and without their voices, and the bars on screen.
#include "KdCutScene.h"
#include "KdHUD.h"
#include "KdHudTest.h"

#include "WexIniFileSystem.h"
#include "ZephSoundTest.h"

#include "dsound/DirectSound.h"
#include "Sound/kySound.h"
#include "Sound/kySound3D.h"

#include <memory>

namespace
{
using kd_hud_test::FLOOR_Y;
using zeph_engine_test::BitmapFile;
using zeph_engine_test::IsColor;

// The bars' bitmap is filled with this colour, so a screen pixel tells whether a bar covers it.
constexpr zeph_engine_test::SColor BAR{30, 30, 150};

// Settings, language and sound files go into the game folder first, then StartScene makes the hero
// and the scene. After that a test drives the scene by hand: RunFrames moves its time on and
// Render draws it, neither doing the other's work.
class KdCutSceneTest : public kd_hud_test::CKdHudTest
{
protected:
    void SetUp() override
    {
        CKdHudTest::SetUp();
        // Done before and after each test, so that a sound module loaded by one test does not
        // carry over into the next.
        zeph_sound_test::ResetSoundModules();
        m_Game.WriteFile("Bitmaps/HUDBlack.bmp", BitmapFile(8, 8, BAR));
        // The language named here picks LanguageNL.ini, where the lines' texts stand under the
        // same keys that Say is given.
        m_Game.WriteFile("Settings/GAME.INI", "[General]\r\nLanguage=NL\r\n");
        m_Game.WriteFile("Settings/LanguageNL.ini", "[CUT Scene]\r\nHello=Goedendag\r\nBye=Dag\r\n");
    }

    void TearDown() override
    {
        // The scene was built on the hero, so it is let go before the base fixture takes its own
        // things down.
        m_Scene.reset();
        CKdHudTest::TearDown();
        zeph_sound_test::ResetSoundModules();
    }

    // The sound module in the game folder and two voices, before the engine starts.
    void InstallSound()
    {
        const auto module = zeph_sound_test::SoundModule();
        ASSERT_TRUE(std::filesystem::exists(module)) << module << " is built with the tests";
        std::filesystem::copy_file(module, m_Game.HostPath("dsound.so"));
        const sounds::Bytes wave = zeph_sound_test::ToneWave();
        for (const char* name : {"VoiceNL/Hello.wav", "VoiceNL/Bye.wav"})
            m_Game.WriteFile(name, std::string(wave.begin(), wave.end()));
    }

    // The hero stand-in with the scene, HUD in mode 3; false without a driver.
    bool StartScene()
    {
        if (!Start())
            return false;
        m_Hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
        m_Hero->EnableControl();
        // 3 is the mode to look for later: the scene sets 0 while it runs and has to bring 3 back.
        Hud()->SetDisplayMode(3);
        m_Scene = std::make_unique<CKdCutScene>(m_Hero);
        // The scene is not an object in the room, so the test hands it the sublevel itself.
        m_Scene->DoOnSubLevelChange(CKdCutScene::SubLevelPointer(), m_SubLevel);
        return true;
    }

    CKdHUD* Hud() const { return dynamic_cast<CKdHUD*>(m_Hero->GetHUD()); }

    void RunFrames(int a_Count, int a_Elapsed)
    {
        for (int i = 0; i < a_Count; ++i)
        {
            // Clock and elapsed time move together; m_Now runs on over all calls in a test.
            m_Now += a_Elapsed;
            m_Scene->DoOnFrameCall(m_Now, a_Elapsed);
        }
    }

    void Render()
    {
        ASSERT_TRUE(m_Engine->BeginFrame());
        m_Scene->DoOnRender(*m_Engine);
        ASSERT_TRUE(m_Engine->EndFrame());
    }

    CZephPlayer* m_Hero = nullptr;
    std::unique_ptr<CKdCutScene> m_Scene;
    int m_Now = 1000;
};
} // namespace

TEST_F(KdCutSceneTest, AFadeLastsTheGivenSecondsElseTheWholeSecondsOfTheSettings)
{
    // Seconds given to Start win over the settings, even over a negative FadeTime. With 0 the
    // settings decide: none gives 2000 ms, "2.5" loses its fraction and gives 2000, "0.7" becomes
    // 0, and "-3" counts as 0.
    const struct
    {
        const char* FadeTime;
        float Seconds;
        int Duration;
    } rows[] = {{nullptr, 0.0f, 2000}, {nullptr, 0.5f, 500}, {"2.5", 0.0f, 2000},
                {"0.7", 0.0f, 0},      {"-3", 1.25f, 1250},  {"-3", 0.0f, 0}};
    if (!Start())
        return;
    m_Hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    for (const auto& row : rows)
    {
        m_Game.WriteFile("Settings/GAME.INI",
                         row.FadeTime ? std::string("[CUT Scene]\r\nFadeTime=") + row.FadeTime + "\r\n" : "");
        // The settings were just rewritten; without this the new scene could still get the values
        // of the previous row.
        CWexIniFileSystem::DeleteInstance();
        CKdCutScene scene(m_Hero);
        scene.Start(row.Seconds);
        EXPECT_EQ(scene.GetDuration(), row.Duration) << row.Seconds;
        EXPECT_EQ(scene.GetPhase(), CKdCutScene::PHASE_FADING_IN);
        // A fade of no length has no halfway point, so the steps below do not apply.
        if (row.Duration == 0)
            continue;
        // Three steps add up to the duration, for 1250 ms 625, 624 and 1. Half way alpha is 255 /
        // 2, one millisecond before the end the scene still fades, and the last millisecond
        // completes it.
        scene.DoOnFrameCall(0, row.Duration / 2);
        EXPECT_FLOAT_EQ(scene.GetAlpha(), 127.5f) << row.Seconds;
        scene.DoOnFrameCall(0, row.Duration / 2 - 1);
        EXPECT_EQ(scene.GetPhase(), CKdCutScene::PHASE_FADING_IN);
        scene.DoOnFrameCall(0, 1);
        EXPECT_EQ(scene.GetPhase(), CKdCutScene::PHASE_SHOWN);
        EXPECT_FLOAT_EQ(scene.GetAlpha(), 255.0f);
    }
}

// Control and HUD are held back for the whole fade out, not just until Stop is called, and are
// returned together in the frame that ends it.
TEST_F(KdCutSceneTest, TheHUDModeAndControlComeBackAfterTheFadeOut)
{
    if (!StartScene())
        return;
    // A second start while the scene runs keeps the mode of the first.
    for (int starts = 1; starts <= 2; ++starts)
    {
        Hud()->SetDisplayMode(3);
        for (int i = 0; i < starts; ++i)
        {
            // The second Start finds the HUD already at mode 0. Were that stored as the mode to
            // return to, the HUD would stay off after the scene.
            m_Scene->Start(0.0f);
            EXPECT_EQ(Hud()->GetDisplayMode(), 0);
            EXPECT_FALSE(m_Hero->IsControlEnabled());
            RunFrames(1, 500);
        }
        // 2000 ms more, a whole fade by the settings, so the scene is shown even if the second
        // Start began the fade anew.
        RunFrames(4, 500);
        EXPECT_EQ(m_Scene->GetPhase(), CKdCutScene::PHASE_SHOWN);
        m_Scene->Stop(1.0f);
        EXPECT_FLOAT_EQ(m_Scene->GetAlpha(), 255.0f);
        // One millisecond short of the 1000 that Stop was given: nothing may have come back yet.
        RunFrames(1, 999);
        EXPECT_EQ(Hud()->GetDisplayMode(), 0);
        EXPECT_FALSE(m_Hero->IsControlEnabled());
        RunFrames(1, 1);
        EXPECT_EQ(m_Scene->GetPhase(), CKdCutScene::PHASE_OFF) << starts;
        EXPECT_EQ(Hud()->GetDisplayMode(), 3) << starts;
        EXPECT_TRUE(m_Hero->IsControlEnabled());
        // The next fade takes the settings' time again.
        EXPECT_EQ(m_Scene->GetDuration(), 2000);
    }
}

TEST_F(KdCutSceneTest, StopWhileFadingInFadesOutFromFull)
{
    if (!StartScene())
        return;
    m_Scene->Start(2.0f);
    RunFrames(1, 400);
    // 400 of 2000 ms is a fifth of 255.
    EXPECT_FLOAT_EQ(m_Scene->GetAlpha(), 51.0f);
    m_Scene->Stop(2.0f);
    EXPECT_EQ(m_Scene->GetPhase(), CKdCutScene::PHASE_FADING_OUT);
    // Alpha jumps from 51 to 255 instead of going on from where the fade in was; after 500 of 2000
    // ms a quarter is gone, leaving 191.25.
    EXPECT_FLOAT_EQ(m_Scene->GetAlpha(), 255.0f);
    RunFrames(1, 500);
    EXPECT_FLOAT_EQ(m_Scene->GetAlpha(), 191.25f);

    // A scene may be made without a player, but starting or stopping it raises the assertion.
    CKdCutScene orphan(nullptr);
    EXPECT_WEXASSERT(orphan.Start(1.0f), "m_Player != 0");
    EXPECT_WEXASSERT(orphan.Stop(1.0f), "m_Player != 0");
}

TEST_F(KdCutSceneTest, TheBarsFadeInAtTheTopAndBottom)
{
    if (!StartScene())
        return;
    // Drawn before the start, to show that the colour is not there without the scene.
    Render();
    EXPECT_FALSE(IsColor(ScreenPixel(320, 30), BAR));
    m_Scene->Start(1.0f);
    // The whole fade in one frame, since a half transparent bar would blend with the room and not
    // match the colour.
    RunFrames(1, 1000);
    Render();
    // The bars cover rows 0 to 64 and 416 to 480 of the 480. Rows 30 and 460 lie inside them, 70
    // and 410 just outside.
    EXPECT_TRUE(IsColor(ScreenPixel(320, 30), BAR));
    EXPECT_TRUE(IsColor(ScreenPixel(320, 460), BAR));
    EXPECT_FALSE(IsColor(ScreenPixel(320, 240), BAR));
    // Bars 64 virtual pixels high.
    EXPECT_FALSE(IsColor(ScreenPixel(320, 70), BAR));
    EXPECT_FALSE(IsColor(ScreenPixel(320, 410), BAR));
}

// The line is cleared by drawing, not by time: a render while the scene is fully shown drops the
// text if no voice is playing.
TEST_F(KdCutSceneTest, WithoutSoundALineVanishesOnTheFirstShownFrame)
{
    if (!StartScene())
        return;
    m_Scene->Start(1.0f);
    m_Scene->Say("Hello");
    EXPECT_EQ(m_Scene->GetText(), "Goedendag");
    EXPECT_FALSE(m_Scene->HasVoice());
    // During the fade the line stays.
    Render();
    EXPECT_EQ(m_Scene->GetText(), "Goedendag");
    RunFrames(1, 1000);
    Render();
    EXPECT_EQ(m_Scene->GetText(), "");
    // An unknown line has no text.
    m_Scene->Say("Nobody");
    EXPECT_EQ(m_Scene->GetText(), "");
}

TEST_F(KdCutSceneTest, ALineStaysWhileItsVoicePlaysAndTheNextStopsIt)
{
    // Comes before StartScene because the sound module has to be in the game folder when the
    // engine starts.
    InstallSound();
    if (!StartScene())
        return;
    ASSERT_TRUE(m_Engine->GetSoundSystem()->IsInitialized());
    m_Scene->Start(0.1f);
    // Ends the fade, so that from here on only the playing voice keeps the line from being cleared
    // by Render.
    RunFrames(1, 100);
    m_Scene->Say("Hello");
    ASSERT_TRUE(m_Scene->HasVoice());
    Render();
    EXPECT_EQ(m_Scene->GetText(), "Goedendag");
    m_Scene->Say("Bye");
    EXPECT_TRUE(m_Scene->HasVoice());
    EXPECT_EQ(m_Scene->GetText(), "Dag");
    // A failed load also gives up the voice that was there: HasVoice turns false although "Bye"
    // had one.
    EXPECT_FALSE(m_Scene->LoadSound("Missing.wav"));
    EXPECT_FALSE(m_Scene->HasVoice());
    // A name that leaves the voices folder loads nothing, though the file is there.
    m_Game.WriteFile("Sounds/Hello.wav", m_Game.ReadFile("VoiceNL/Hello.wav").value_or(""));
    // One name climbs out at its start with backslashes, the other has its ".." in the middle
    // between slashes; both are refused.
    for (const char* name : {"..\\Sounds\\Hello", "Sounds/../VoiceNL/Hello"})
    {
        m_Scene->Say(name);
        EXPECT_FALSE(m_Scene->HasVoice()) << name;
    }
}

TEST_F(KdCutSceneTest, OutOfRangeSettingsAreClamped)
{
    // Written before StartScene, where the scene is made and takes its layout from the settings.
    m_Game.WriteFile("Settings/GAME.INI", "[CUT Scene]\r\nBoxHeight=-5\r\nFontSize=100\r\nTextWidth=900\r\n");
    if (!StartScene())
        return;
    const SKdCutSceneLayout& layout = m_Scene->GetLayout();
    // A height of -5 becomes 0, so both bars vanish: the top one ends at 0 and the bottom one
    // starts at 480 / 480, the lower edge.
    EXPECT_FLOAT_EQ(layout.TopBar.m_Bottom, 0.0f);
    EXPECT_FLOAT_EQ(layout.BottomBar.m_Top, 480.0f * 0.0020833334f);
    EXPECT_FLOAT_EQ(layout.FontSize, 0.1f);
    // 900 is wider than the 640 of the screen, so the text box is held to the full width, from 0
    // to 1.
    EXPECT_FLOAT_EQ(layout.TextBox.m_Left, 0.0f);
    EXPECT_FLOAT_EQ(layout.TextBox.m_Right, 1.0f);
    EXPECT_NE(ErrorLog().find("Value out of range"), std::string::npos);
}
