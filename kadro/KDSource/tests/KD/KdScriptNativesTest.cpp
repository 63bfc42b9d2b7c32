// The natives of level scripts in the hero's sub level: declared in their order, reached
// from an assembled level script, and their argument tests, times, names and reports.
#include "KdHeroTest.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"

#include "WexTraceCapture.h"
#include "WSAssembler.h"
#include "ZephApplication.h"
#include "ZephCommAnimator.h"
#include "ZephCommPortrait.h"
#include "ZephCommunicator.h"
#include "ZephDebugSwitches.h"
#include "ZephGame.h"
#include "ZephScriptNatives.h"
#include "ZephTestPlayer.h"

#include "PathPoints.h"
#include "WorldFiles.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using testing::Contains;
using testing::HasSubstr;

// The natives are reached in two ways: Call takes the function from the game's link table and runs
// it directly, LoadScript has a script's OnLoad call it. Text files and portraits must be written
// before the native that reads them is called.
class KdScriptNativesTest : public kd_hero_test::CKdHeroTest
{
protected:
    // One whole second of fade for cut scenes started without a time.
    KdScriptNativesTest() { m_GameIni = "[CUT Scene]\nFadeTime=1\n"; }

    void SetUp() override
    {
        CKdHeroTest::SetUp();
        // The frame files are numbered from 0001, while the portrait's frames are counted from 0.
        for (const char* frame : {"PortraitGuide0001.bmp", "PortraitGuide0002.bmp", "PortraitGuide0003.bmp"})
            m_Game.WriteFile(std::string("Bitmaps/") + frame,
                             zeph_engine_test::BitmapFile(8, 8, {90, 60, 30}));
        // The keys in the file begin with "Text", while the tests pass the natives the bare names
        // "Hello", "Briefing" and "Forty".
        m_Game.WriteFile(
            "Settings/LanguageEN.ini",
            "[Text]\r\nTextHello=Hello there\r\nTextBriefing=Find the bell\r\nTextForty=Forty\r\n");
    }

    void TearDown() override
    {
        // The switch is a global setting that would outlast the fixture, so a test that turned it
        // on must not leave it on for the next one.
        GET_GLOBAL_SETTING_DebugScript().SetValue("0");
        CKdHeroTest::TearDown();
    }

    // The native as the game's link table holds it.
    static CWSVnt Call(const std::string& a_Name, const CWSArgs& a_Arguments)
    {
        // An unknown name fails the test and yields an empty value, so the caller goes on without
        // a null pointer being called.
        const CWSLinkItem* item =
            CZephApplication::Instance()->GetGame()->GetScriptEnv().FindGlobal(LINK_FUNCTION, a_Name);
        EXPECT_NE(item, nullptr) << a_Name;
        return item ? static_cast<const CWSLinkFunction*>(item)->GetPointer()(a_Arguments) : CWSVnt();
    }

    // The listing becomes the room's script, whose OnLoad runs as it loads.
    void LoadScript(const std::string& a_Listing)
    {
        // The assembled bytes replace the script file of the box room, and the sub level loads it
        // again from there. A listing whose script does not load fails the assertion.
        const std::vector<uint8_t> bytes = CWSAssembleBytes(a_Listing);
        m_Game.WriteFile("Levels/box.wso", std::string(bytes.begin(), bytes.end()));
        ASSERT_TRUE(m_SubLevel->LoadScript());
    }

    // No log file reads as an empty text, so a test looking for a report fails normally when
    // nothing was logged.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    // A room with the spawn points "Alpha" and "Beta" of that declaration (named when it
    // declares more than the origin), entered with the hero at the origin.
    CKDPlayer* EnterSpawnPoints(const std::vector<std::pair<std::string, std::string>>& a_Fields)
    {
        // The room entered by SetUp is left first, since m_SubLevel is about to point to the new
        // one. The hero is added after that one has become current.
        m_SubLevel->Exit();
        worldfiles::World world = worldfiles::BoxRoom();
        worldfiles::Entity alpha{{"classname", "EffectEndPoint"}, {"origin", "-40 -128 20"}};
        worldfiles::Entity beta{{"classname", "EffectEndPoint"}, {"origin", "40 -128 -20"}};
        // The entities carry a name just when the type declares a second field. With "origin"
        // alone, the world holds two points that no name can tell apart.
        if (a_Fields.size() > 1)
        {
            alpha.emplace_back("name", "Alpha");
            beta.emplace_back("name", "Beta");
        }
        world.EntData = worldfiles::WriteEntities(
            {{{"classname", "worldspawn"}}, worldfiles::Typedef("EffectEndPoint", a_Fields), alpha, beta});
        m_Game.WriteFile("Levels/spawn.bsp", worldfiles::WriteWorld(world));
        m_SubLevel = new CZephSubLevel("SubLevel1_1");
        m_SubLevel->SetWorldFileName("spawn.bsp");
        EnterAsCurrent(m_SubLevel);
        return AddHero({0.0f, FLOOR_Y, 0.0f}, 0.0f);
    }
};

TEST_F(KdScriptNativesTest, TheGameDeclaresAllNativesAndEachFindsItsFunction)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "no driver";
    const CWSLinkTable& table = CZephApplication::Instance()->GetGame()->GetScriptEnv();
    // The name of the item found is compared as well, so a lookup that lands on another native's
    // entry fails too.
    for (const char* name : ZEPH_SCRIPT_NATIVES)
    {
        const CWSLinkItem* item = table.FindGlobal(LINK_FUNCTION, name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->GetName(), name);
    }
}

TEST_F(KdScriptNativesTest, TheLevelScriptLoadsThePortraitFramesAndStartsTheCutSceneWithoutAnIntegerTime)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "no driver";
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    // Arguments are pushed in the order of the declaration, and MOV SINK drops the result. The 2
    // is pushed as an integer on purpose: StartCutScene does not take it as two seconds.
    LoadScript("program void LoadCommPortrait(string name, int frames)\n"
               "program void StartCutScene(int seconds)\n"
               "function void OnLoad()\n"
               "    PUSH \"Guide\"\n"
               "    PUSH 3\n"
               "    MOV SINK, CALL LoadCommPortrait\n"
               "    PUSH 2\n"
               "    MOV SINK, CALL StartCutScene\n"
               "    RET\n"
               "end\n");
    const CZephCommunicator& communicator = *hero->GetCommunicator();
    const CZephCommPortrait& portrait = *communicator.GetPortrait(communicator.GetPortraitIndex("Guide"));
    ASSERT_EQ(portrait.GetFrameCount(), 3);
    // Frame 0 must come from PortraitGuide0001 and frame 2 from PortraitGuide0003, so a shift by
    // one in the numbering is caught.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_THAT(portrait.GetFrame(frame)->GetName(),
                    HasSubstr("PortraitGuide000" + std::to_string(frame + 1)));
    EXPECT_EQ(hero->GetCutScene().GetPhase(), CKdCutScene::PHASE_FADING_IN);
    EXPECT_EQ(hero->GetCutScene().GetDuration(), 1000) << "an integer time counts 0: the settings' fade";

    // The first scene is stopped with a fade of 0 and given 60 frames before the next start. This
    // time the seconds are a double, so 2.0 becomes 2000 ms and 0.5 becomes 500 ms.
    hero->GetCutScene().Stop(0.0f);
    RunFrames(*hero, 60);
    Call("StartCutScene", {CWSVnt(2.0)});
    EXPECT_EQ(hero->GetCutScene().GetDuration(), 2000);
    Call("StopCutScene", {CWSVnt(0.5)});
    EXPECT_EQ(hero->GetCutScene().GetDuration(), 500);
}

TEST_F(KdScriptNativesTest, WrongArgumentListsFailTheirTestsAndAReversedSoundRangeIsReported)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "no driver";
    AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    // The expected texts quote the conditions in the natives, down to the missing spaces around ==
    // in the last one. Rewording such a condition means changing its text here.
    EXPECT_WEXASSERT(Call("KillPlayer", {CWSVnt(1)}), "args.size() == 0");
    EXPECT_WEXASSERT(Call("CutSceneSay", {CWSVnt(3)}), "(args.size() == 1) && (args[0].IsStr())");
    EXPECT_WEXASSERT(Call("Say", {}), "(args.size()==1) && (args[0].IsStr())");

    // The first number may not exceed the second: 5 to 2 loads nothing and is logged, with both
    // numbers in the message.
    Call("LoadCommSounds", {CWSVnt(5), CWSVnt(2)});
    EXPECT_THAT(ErrorLog(),
                HasSubstr("Script::LoadCommSounds : No sounds loaded since first argument (5) is larger then "
                          "second (2)."));
}

TEST_F(KdScriptNativesTest, ScriptTextIsNeverAFormatAndScriptFileNamesStayInTheirFolders)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "no driver";
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    GET_GLOBAL_SETTING_DebugScript().SetValue("1");
    CWexTraceCapture capture;
    // Were the text used as a format, %s would read an argument that was not passed and %n would
    // write through one. It has to appear in the trace unchanged.
    Call("DebugMessage", {CWSVnt("100%s done %n")});
    EXPECT_THAT(capture.Lines(), Contains(HasSubstr("100%s done %n")));

    // Three ways out of a folder: up with a backslash, up with a slash, and a drive letter without
    // a slash. Each must leave the hero without a sound and the cut scene without a voice, and the
    // name must show up in the log.
    for (const char* name : {"..\\Settings\\GAME.INI", "../x.wav", "C:evil.wav"})
    {
        Call("PlayWavSound", {CWSVnt(name)});
        EXPECT_TRUE(hero->GetSoundWrapper().GetSoundDef().IsNull()) << name;
        Call("CutSceneSay", {CWSVnt(name)});
        EXPECT_FALSE(hero->GetCutScene().HasVoice()) << name;
        EXPECT_THAT(ErrorLog(), HasSubstr(name));
    }
    // A refused portrait is not registered under its name either, so the search gives -1.
    Call("LoadCommPortrait", {CWSVnt("..\\x"), CWSVnt(1)});
    EXPECT_EQ(hero->GetCommunicator()->FindPortrait("..\\x"), -1);
}

TEST_F(KdScriptNativesTest, MissionsAreSaidThroughTheHerosCommunicatorOnlyWhenKnownAndEnabled)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "no driver";
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    CZephCommunicator& communicator = *hero->GetCommunicator();
    // The messages waiting for the panel.
    const auto messageCells = [&] { return communicator.GetAnimator().GetQueueCount(); };
    Call("LoadCommPortrait", {CWSVnt("Guide"), CWSVnt(1)});
    // Both calls use mission number 1. The second adds a message to that mission instead of
    // replacing the first, which is why showing it below queues two.
    Call("AddMission", {CWSVnt(1), CWSVnt("Hello"), CWSVnt("Guide"), CWSVnt(-1)});
    Call("AddMission", {CWSVnt(1), CWSVnt("Briefing"), CWSVnt("Guide"), CWSVnt(-1)});

    // Number 7 was never added: the queue stays empty and no request to open is made.
    Call("ShowMission", {CWSVnt(7)});
    EXPECT_EQ(messageCells(), 0);
    EXPECT_FALSE(communicator.GetOpenRequest()) << "an unknown mission opens nothing";
    Call("ShowMission", {CWSVnt(1)});
    EXPECT_EQ(messageCells(), 2) << "one mission, both messages";
    EXPECT_TRUE(communicator.GetOpenRequest());

    Call("CommunicatorEnable", {CWSVnt(0)});
    EXPECT_FALSE(communicator.GetEnabled());
    // The two messages queued earlier stay when the communicator is disabled; the count of 2 shows
    // that the third was not added to them.
    Call("CommunicatorSay", {CWSVnt("Forty"), CWSVnt("Guide"), CWSVnt(-1)});
    EXPECT_EQ(messageCells(), 2) << "a disabled communicator says nothing new";
}

TEST_F(KdScriptNativesTest, RespawnPlayerPutsTheHeroBackAtItsSavePointAndSkillsPlayTheHarp)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "no driver";
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 64.0f}, 0.0f);
    auto& properties = dynamic_cast<CKdPlayerProperties&>(*hero->GetGameProperties());
    // The save point is set directly in the properties, away from the hero's place at X 80 and Z
    // 64. The new position is checked right after the call, with no frame run in between.
    properties.SetSavePoint({-40.0f, FLOOR_Y, 20.0f}, 0.0f);
    Call("RespawnPlayer", {CWSVnt("anything")});
    EXPECT_TRUE(hero->IsRespawning());
    EXPECT_NEAR(hero->GetPosition().X, -40.0f, 1e-3f);
    EXPECT_NEAR(hero->GetPosition().Z, 20.0f, 1e-3f);

    // A number that is no skill gives the integer 0 and leaves the skills at 0. The type is
    // asserted before GetInt reads the value.
    const CWSVnt result = Call("KdEnableSkill", {CWSVnt(7)});
    ASSERT_TRUE(result.IsInt());
    EXPECT_EQ(result.GetInt(), 0);
    EXPECT_EQ(properties.GetSkills(), 0) << "no skill 7";
    const CWSVnt potions = Call("KdHasAllPotions", {CWSVnt(9)});
    ASSERT_TRUE(potions.IsInt());
    EXPECT_EQ(potions.GetInt(), 0);
}

// Spawn points are found by their own name, without regard to case: "beta" is the
// second of "Alpha" and "Beta", not the first name that sorts before it. Both lie on the
// floor, and the hero stands on it there, shown at one as respawned at the other.
TEST_F(KdScriptNativesTest, TheHeroIsShownAtTheSpawnPointOfThatNameAndSavesThere)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "no driver";
    CKDPlayer* hero = EnterSpawnPoints({{"origin", "point"}, {"name", "string"}});
    // The points lie on the floor at Y -128, but a player's position is higher than its feet. The
    // expected height is therefore the floor point raised the way players are placed.
    const float standing = CZephPlayer::GetRaisedPosition({0.0f, FLOOR_Y, 0.0f}).Y;

    Call("KdShowAtSpawnPoint", {CWSVnt("beta"), CWSVnt(0)});
    EXPECT_NEAR(hero->GetPosition().X, 40.0f, 1e-3f);
    EXPECT_NEAR(hero->GetPosition().Y, standing, 1e-3f) << "the eye above the floor point";
    EXPECT_NEAR(hero->GetPosition().Z, -20.0f, 1e-3f);

    // Setting the save point does not replace the move: the respawn after it takes the hero from X
    // 40 at "Beta" to X -40 at "Alpha".
    Call("KdSetSavePoint", {CWSVnt("ALPHA"), CWSVnt(0)});
    Call("RespawnPlayer", {CWSVnt("anything")});
    EXPECT_NEAR(hero->GetPosition().X, -40.0f, 1e-3f);
    EXPECT_NEAR(hero->GetPosition().Y, standing, 1e-3f);
    EXPECT_NEAR(hero->GetPosition().Z, 20.0f, 1e-3f);
}

TEST_F(KdScriptNativesTest, SpawnPointsDeclaredWithoutTheirNamesAreReportedAndNotRead)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "no driver";
    // With the name undeclared, an entity's data is just its origin, the 12 bytes that the report
    // mentions. The hero stays at X 0, where it was added.
    CKDPlayer* hero = EnterSpawnPoints({{"origin", "point"}});
    Call("KdShowAtSpawnPoint", {CWSVnt("beta"), CWSVnt(0)});
    EXPECT_NEAR(hero->GetPosition().X, 0.0f, 1e-3f);
    EXPECT_NE(ErrorLog().find("Entity 0 of class EffectEndPoint has 12 bytes of data"), std::string::npos);
}

TEST_F(KdScriptNativesTest, RespawnPlayerLeavesAPlayerWithoutTheGamesPropertiesAlone)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "no driver";
    // The hero is replaced by a plain test player, whose properties are not the game's.
    ZephRemovePlayerForTests(*m_SubLevel);
    auto* player = new CTestPlayer();
    player->Init(CZephPlayer::GetRaisedPosition({80.0f, FLOOR_Y, 64.0f}), 0.0f);
    player->SetEnabled(true);
    m_SubLevel->AddGameObject(player);
    const kyVec3d before = player->GetPosition();
    // A health of 10 serves as a marker: a respawn that restored the player would change it, even
    // if the position happened to stay the same.
    player->Properties().m_Health = 10.0f;
    Call("RespawnPlayer", {CWSVnt("anything")});
    EXPECT_FLOAT_EQ(player->GetPosition().X, before.X);
    EXPECT_FLOAT_EQ(player->GetPosition().Z, before.Z);
    EXPECT_FLOAT_EQ(player->Properties().GetHealth(), 10.0f) << "not put back with full health";
}
} // namespace
