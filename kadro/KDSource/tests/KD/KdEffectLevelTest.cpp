// A small level with one entity of each effect class that the factories make into
// objects: the records the engine builds from the class definitions reach the objects
// field for field; and the demo content's level of texture animators and planetoids.
#include "KdBoneBrutus.h"
#include "KdDungeonMax.h"
#include "KdEnemy.h"
#include "KdFlashEffect.h"
#include "KdGargoyle.h"
#include "KdGhost.h"
#include "KdGOFactories.h"
#include "KdItem.h"
#include "KdJesterMax.h"
#include "KdKnight.h"
#include "KdMushroomBrutus.h"
#include "KdPlant.h"
#include "KdSavePoint.h"
#include "KdSkeleton.h"
#include "KdSpider.h"
#include "KdTeleporterFX.h"
#include "KdVanishEffect.h"
#include "KdWalkers.h"
#include "KdWitch.h"

#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephButtonModel.h"
#include "ZephDoorModel.h"
#include "ZephEffectBeam.h"
#include "ZephEffectBolt.h"
#include "ZephEffectCorona.h"
#include "ZephEffectDripOoze.h"
#include "ZephEffectLiquid.h"
#include "ZephEffectMusic.h"
#include "ZephEffectPlanetoid.h"
#include "ZephEffectWeather.h"
#include "ZephElevatorModel.h"
#include "ZephEngineTest.h"
#include "ZephGame.h"
#include "ZephScrollAnimator.h"
#include "ZephTestApplication.h"
#include "ZephTextAnimator.h"
#include "ZephTriggerModel.h"

#include "PathPoints.h"

#include "crt/Compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// A test game whose registration hook installs the real game's factory table. Entities are turned
// into game objects through those factories, so the levels here yield classes such as
// CKdFlashEffect and CKdJesterMax.
class CEffectGame : public CZephTestGame
{
protected:
    void DoRegisterGOFactories() override { KdRegisterGOFactories(*this); }
};

// Handed to ZephSetApplicationFactory as a plain function. The chain runs from here to a
// CApplication, whose DoCreateGame makes the CEffectGame, whose hook later fills the factory
// table.
CZephApplication* MakeApplication()
{
    class CApplication : public CZephTestApplication
    {
    protected:
        // Only this override differs from the common test application; it decides which game
        // GetGame() gives to SetUp and to the tests.
        CZephGame* DoCreateGame() override { return new CEffectGame(); }
    };
    return new CApplication();
}

// The entity list that becomes the level's entity text, in this order. Each Typedef stands before
// the first record of its class and gives the type of each field the records fill. A field whose
// type is another class, such as "end" with BoltEnd, holds the name of an entity of that class.
std::vector<worldfiles::Entity> EffectEntities()
{
    // Neighbouring limits mostly differ, so a swapped minimum and maximum shows up: corona radii 2
    // and 20, drip intervals 1 and 3. Entities looked up as objects carry "name", while ZapEnd and
    // Moon, which other records refer to, carry "%name%". ZapEnd serves both the bolt and the
    // beam, so moving it changes what is expected of both.
    return {
        {{"classname", "worldspawn"}},
        worldfiles::Typedef("EffectCoronaEntity", {{"name", "string"},
                                                   {"group", "string"},
                                                   {"origin", "point"},
                                                   {"enabled", "int"},
                                                   {"RadiusMin", "float"},
                                                   {"RadiusMax", "float"},
                                                   {"RadiusDistanceMin", "float"},
                                                   {"RadiusDistanceMax", "float"},
                                                   {"FadeTime", "float"},
                                                   {"color", "color"},
                                                   {"alphabitmapfilename", "string"}}),
        {{"classname", "EffectCoronaEntity"},
         {"name", "Glow"},
         {"origin", "1 2 3"},
         {"enabled", "1"},
         {"RadiusMin", "2"},
         {"RadiusMax", "20"},
         {"RadiusDistanceMin", "50"},
         {"RadiusDistanceMax", "500"},
         {"FadeTime", "0.5"},
         {"color", "255 128 64"},
         {"alphabitmapfilename", "Coreff_a.bmp"}},
        worldfiles::Typedef("EffectDripOoze", {{"origin", "point"},
                                               {"name", "string"},
                                               {"group", "string"},
                                               {"DropSize", "float"},
                                               {"IntervalMin", "float"},
                                               {"IntervalMax", "float"},
                                               {"bitmap", "string"},
                                               {"alphabitmap", "string"},
                                               {"enabled", "int"}}),
        {{"classname", "EffectDripOoze"},
         {"origin", "4 5 6"},
         {"name", "Slime"},
         {"DropSize", "60"},
         {"IntervalMin", "1"},
         {"IntervalMax", "3"},
         {"bitmap", "drop.bmp"},
         {"enabled", "1"}},
        worldfiles::Typedef("BoltEnd", {{"origin", "point"}}),
        {{"classname", "BoltEnd"}, {"%name%", "ZapEnd"}, {"origin", "60 0 64"}},
        worldfiles::Typedef("EffectBoltEntity", {{"name", "string"},
                                                 {"group", "string"},
                                                 {"origin", "point"},
                                                 {"enabled", "int"},
                                                 {"Randomness", "float"},
                                                 {"NumberOfSegments", "int"},
                                                 {"Segmentwidth", "int"},
                                                 {"bitmap", "string"},
                                                 {"end", "BoltEnd"},
                                                 {"DelaySecondsMin", "float"},
                                                 {"DelaySecondsMax", "float"},
                                                 {"BoltDurationSeconds", "float"},
                                                 {"DamageToPlayer", "float"},
                                                 {"flash", "string"},
                                                 {"afterflash", "string"}}),
        {{"classname", "EffectBoltEntity"},
         {"name", "Zap"},
         {"origin", "-60 0 64"},
         {"enabled", "1"},
         {"Randomness", "2"},
         {"NumberOfSegments", "12"},
         {"Segmentwidth", "6"},
         {"bitmap", "Electric.bmp"},
         {"end", "ZapEnd"},
         {"DelaySecondsMin", "1"},
         {"DelaySecondsMax", "2"},
         {"BoltDurationSeconds", "0.5"},
         {"DamageToPlayer", "3"}},
        worldfiles::Typedef("EffectBeamEntity", {{"name", "string"},
                                                 {"group", "string"},
                                                 {"sound1", "string"},
                                                 {"sound2", "string"},
                                                 {"origin", "point"},
                                                 {"end", "BoltEnd"},
                                                 {"onceonly", "int"},
                                                 {"TriggerDelay", "float"},
                                                 {"sticktowall", "int"},
                                                 {"enabled", "int"},
                                                 {"command", "string"},
                                                 {"color", "color"},
                                                 {"ColorAlpha", "int"},
                                                 {"Width", "float"},
                                                 {"Type", "int"},
                                                 {"DamagePerSecond", "float"}}),
        {{"classname", "EffectBeamEntity"},
         {"name", "Laser"},
         {"origin", "-60 10 64"},
         {"end", "ZapEnd"},
         {"TriggerDelay", "0.25"},
         {"enabled", "1"},
         {"color", "1 2 3"},
         {"ColorAlpha", "77"},
         {"Width", "5"},
         {"Type", "0"},
         {"DamagePerSecond", "9"}},
        worldfiles::Typedef("EffectWeatherEntity", {{"name", "string"},
                                                    {"group", "string"},
                                                    {"origin", "point"},
                                                    {"enabled", "int"},
                                                    {"lightning", "int"},
                                                    {"type", "int"},
                                                    {"ThunderMin", "float"},
                                                    {"ThunderMax", "float"}}),
        {{"classname", "EffectWeatherEntity"},
         {"name", "Rain"},
         {"origin", "0 120 0"},
         {"enabled", "1"},
         {"lightning", "1"},
         {"type", "1"},
         {"ThunderMin", "3"},
         {"ThunderMax", "4"}},
        {{"classname", "EffectCoronaEntity"},
         {"%name%", "Moon"},
         {"RadiusMin", "1"},
         {"RadiusMax", "3"},
         {"RadiusDistanceMin", "50"},
         {"RadiusDistanceMax", "500"},
         {"color", "10 20 30"},
         {"alphabitmapfilename", "Coreff_a.bmp"}},
        worldfiles::Typedef("EffectPlanetoid", {{"name", "string"},
                                                {"group", "string"},
                                                {"origin", "point"},
                                                {"enabled", "int"},
                                                {"RandomColor", "int"},
                                                {"Trails", "int"},
                                                {"CoronaEntity", "EffectCoronaEntity"},
                                                {"Planetoids", "int"},
                                                {"StartDistanceMin", "float"},
                                                {"StartDistanceMax", "float"},
                                                {"GravityMin", "float"},
                                                {"GravityMax", "float"},
                                                {"StartSpeedMin", "float"},
                                                {"StartSpeedMax", "float"}}),
        {{"classname", "EffectPlanetoid"},
         {"name", "Moons"},
         {"origin", "7 8 9"},
         {"enabled", "1"},
         {"CoronaEntity", "Moon"},
         {"Planetoids", "40"},
         {"StartDistanceMin", "4"},
         {"StartDistanceMax", "5"},
         {"GravityMin", "1"},
         {"GravityMax", "2"},
         {"StartSpeedMin", "3"},
         {"StartSpeedMax", "3"}},
        worldfiles::Typedef(
            "FlashEffect",
            {{"name", "string"}, {"secondname", "string"}, {"origin", "point"}, {"enabled", "int"}}),
        {{"classname", "FlashEffect"},
         {"name", "Star"},
         {"secondname", "Twin"},
         {"origin", "4 5 6"},
         {"enabled", "1"}},
    };
}

// Brings up an engine with the test application, and leaves it to each test to write and enter a
// level. A test that needs the engine must first check m_Engine, because SetUp can end early
// without one.
class KdEffectLevelTest : public zeph_engine_test::CZephEngineTest
{
protected:
    // The order matters: the base class prepares the fixture, the bitmaps are written, the
    // settings list is cleared, the application factory is set before the engine starts, and the
    // object factories are registered before any test enters a level.
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        // Small plain pictures for the effects of the hand-made level. Its records name only
        // Coreff_a, drop and Electric; the other files are there for effects whose bitmaps no
        // record names. The content is the same 4 by 4 picture each time, as the tests look at
        // values and not at pixels.
        for (const char* name : {"Coreff",      "Coreff_a",    "drop",        "Electric",    "beam",
                                 "beam_a",      "Raindrop1",   "Raindrop1_a", "Raindrop2",   "Raindrop2_a",
                                 "Raindrop3",   "Raindrop3_a", "Raindrop4",   "Raindrop4_a", "Raindrop5",
                                 "Raindrop5_a", "Lightning",   "Lightning_a", "kaboom2",     "kaboom2_a"})
            m_Game.WriteFile(std::string("Bitmaps/") + name + ".bmp",
                             zeph_engine_test::BitmapFile(4, 4, {90, 90, 90}));
        // The settings list an earlier test's game left behind is made anew.
        CZephActorSettings::ResetForTests();
        // This has to come before StartEngine, so that the engine starts with an application whose
        // game is a CEffectGame.
        ZephSetApplicationFactory(MakeApplication);
        StartEngine();
        // Returning here does not stop the test body, which runs next and does its own check of
        // m_Engine. The factories are then not registered.
        if (m_Engine == nullptr)
            return;
        // Reaches DoRegisterGOFactories of CEffectGame. Without it no entity class would have a
        // factory, and the lookups by name in the tests would find no objects.
        CZephApplication::Instance()->GetGame()->RegisterGOFactories();
    }

    // Undoes SetUp from the inside out: the level is left while engine and application still
    // exist, then the pointer is dropped, then the shared settings and the application are reset,
    // and the base class goes last.
    void TearDown() override
    {
        // Set only when a test stopped before leaving its level, or never leaves it itself, as the
        // first two tests do. Tests that leave a level clear the pointer, so Exit is not called
        // twice.
        if (m_SubLevel.IsNotNull())
            m_SubLevel->Exit();
        m_SubLevel = CZephEngine::SubLevelPointer();
        // The actors of the levels filled the settings cache, which a later run must find empty.
        CZephActorSettings::ResetForTests();
        ZephResetApplicationForTests();
        CZephEngineTest::TearDown();
    }

    // The demo content in the game folder, without the levels' scripts, which call the
    // game's own natives that this test game lacks. Skips the test when its writer is not
    // built; false when it fails.
    bool WriteDemoContent() const
    {
        testing_support::SkipTestUnlessBuilt("democontent");
        // False reaches the tests' ASSERT_TRUE, which ends them before they try to enter levels
        // that were not written.
        if (!testing_support::WriteDemoContentInto(m_Game.Path()))
            return false;
        // Covers Level1_1.wso to Level1_5.wso. Removing a file that does not exist is no error for
        // std::filesystem::remove, so a level without a script needs no special case.
        for (int number = 1; number <= 5; ++number)
            std::filesystem::remove(m_Game.HostPath("Levels") /
                                    ("Level1_" + std::to_string(number) + ".wso"));
        return true;
    }

    // The demo content's sub level a_Number entered; false after a failure.
    bool EnterDemoLevel(int a_Number)
    {
        // The number goes into both names: 3 gives the sub level "SubLevel1_3" with the world file
        // "Level1_3.bsp".
        m_SubLevel = new CZephSubLevel("SubLevel1_" + std::to_string(a_Number));
        m_SubLevel->SetWorldFileName("Level1_" + std::to_string(a_Number) + ".bsp");
        try
        {
            EnterAsCurrent(m_SubLevel);
        }
        catch (const CWexException& e)
        {
            // ADD_FAILURE records the error and goes on, and unlike FAIL it may stand in a
            // function that returns a value. The caller's loop can therefore still try the
            // remaining levels.
            ADD_FAILURE() << e.GetText();
            return false;
        }
        return true;
    }

    // How many of the sub level's objects each test names.
    std::map<std::string, int> CountKinds() const
    {
        // Walks the object list once and tests each object against every kind. The kinds are not
        // exclusive: an exit is also counted as a trigger, so one exit and two other triggers give
        // "exit" 1 and "trigger" 3.
        std::map<std::string, int> counts;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
        {
            CZephGO* object = node->m_Object;
            // These two casts are kept in variables because their rows need more than the type:
            // the trigger's target and the music's name.
            const auto* trigger = dynamic_cast<const CZephTriggerModel*>(object);
            const auto* music = dynamic_cast<const CZephEffectMusic*>(object);
            const std::pair<const char*, bool> kinds[] = {
                {"door", dynamic_cast<CZephDoorModel*>(object) != nullptr},
                {"elevator", dynamic_cast<CZephElevatorModel*>(object) != nullptr},
                {"button", dynamic_cast<CZephButtonModel*>(object) != nullptr},
                {"trigger", trigger != nullptr},
                {"exit", trigger != nullptr && trigger->GetTriggerEntity()->m_SubLevel != nullptr &&
                             std::string(trigger->GetTriggerEntity()->m_SubLevel) == "next"},
                {"item", dynamic_cast<CKdItem*>(object) != nullptr},
                {"enemy", dynamic_cast<CKdEnemy*>(object) != nullptr},
                {"muziek", music != nullptr && music->GetWexName() == "muziek"},
                {"save point", dynamic_cast<CKdSavePoint*>(object) != nullptr},
                {"teleporter", dynamic_cast<CKdTeleporterFX*>(object) != nullptr}};
            for (const auto& [kind, is] : kinds)
                counts[kind] += is ? 1 : 0;
        }
        return counts;
    }

    // Finds an object by its name and checks its class in one step. An object of another class
    // gives null, and so does a null search result, so one comparison with nullptr in a test
    // covers both the name and the type.
    template <class T> T* Object(const std::string& a_WexName) const
    {
        return dynamic_cast<T*>(m_SubLevel->FindGameObjectByWexName(a_WexName));
    }

    // The level now entered, or null between levels. It is a member so that TearDown can still
    // leave the level when an ASSERT ends the test body early.
    CZephEngine::SubLevelPointer m_SubLevel;
};
} // namespace

// Writes a box room whose entity text comes from EffectEntities(), enters it as the current level
// and compares each object's getters with the record it was made from. The expected numbers below
// are those of the records, some of them converted, so the two places must be changed together.
TEST_F(KdEffectLevelTest, EachEffectEntityBecomesItsObjectWithTheEntitysValues)
{
    // Without an engine SetUp has not registered the factories, so there is nothing to enter a
    // level with, and the test is skipped rather than failed.
    if (m_Engine == nullptr)
        GTEST_SKIP() << "the Glide driver is not built";
    worldfiles::World world = worldfiles::BoxRoom();
    // Only the entity text of the ready-made room is replaced; its geometry stays. The file has to
    // be written before the level is entered, as entering reads it.
    world.EntData = worldfiles::WriteEntities(EffectEntities());
    m_Game.WriteFile("Levels/Level1_1.bsp", worldfiles::WriteWorld(world));
    m_SubLevel = new CZephSubLevel("SubLevel1_1");
    m_SubLevel->SetWorldFileName("Level1_1.bsp");
    try
    {
        EnterAsCurrent(m_SubLevel);
    }
    catch (const CWexException& e)
    {
        // FAIL returns from the test at once, so the lookups below do not run on a level that was
        // not fully entered. The exception's text becomes the failure message.
        FAIL() << e.GetText();
    }

    const auto* corona = Object<CZephEffectCorona>("Glow");
    ASSERT_NE(corona, nullptr);
    EXPECT_EQ(corona->GetCorona().m_RadiusMax, 20.0f);
    EXPECT_EQ(corona->GetCorona().m_RadiusDistanceMax, 500.0f);
    EXPECT_EQ(corona->GetCorona().m_FadeTime, 0.5f);
    // The middle number of "255 128 64", which shows that the colour keeps its 0 to 255 scale and
    // its order.
    EXPECT_EQ(corona->GetCorona().m_Vertex.G, 128.0f);
    EXPECT_TRUE(corona->GetEnabled());

    auto* ooze = Object<CZephEffectDripOoze>("Slime");
    ASSERT_NE(ooze, nullptr);
    // The last number of "4 5 6", so the whole point was read and its parts were not mixed up.
    EXPECT_EQ(ooze->GetPosition().Z, 6.0f);
    // The second limit comes from IntervalMax, 3, and not from IntervalMin, 1.
    EXPECT_EQ(ooze->GetSecondLimit(), 3.0f);
    EXPECT_TRUE(ooze->HasDropBitmap());

    const auto* bolt = Object<CZephEffectBolt>("Zap");
    ASSERT_NE(bolt, nullptr);
    // The record holds only the name "ZapEnd". An X of 60 shows that the name was resolved to that
    // entity and its origin taken.
    EXPECT_EQ(bolt->GetBolt().m_End.X, 60.0f) << "the end entity's origin";
    // Derived and not in the record: the bolt runs from X -60 to X 60 with equal Y and Z, so it is
    // 120 long, and 12 segments make 10 each. Moving either end or changing NumberOfSegments
    // changes this value.
    EXPECT_EQ(bolt->GetBolt().m_SegmentLength, 10);
    EXPECT_EQ(bolt->GetBolt().m_SegmentWidth, 6.0f);
    // The record's field is called DamageToPlayer; its 3 arrives in the bolt's damage per second.
    EXPECT_EQ(bolt->GetBolt().m_DamagePerSecond, 3.0f);

    const auto* beam = Object<CZephEffectBeam>("Laser");
    ASSERT_NE(beam, nullptr);
    // The alpha comes from the separate field ColorAlpha, since "color" has just three parts.
    EXPECT_EQ(beam->GetColor().A, 77.0f);
    EXPECT_EQ(beam->GetWidth(), 5.0f);
    // The record gives 0.25 seconds and the object keeps whole milliseconds: 0.25 times 1000 is
    // 250.
    EXPECT_EQ(beam->GetTriggerDelay(), 250);
    // The same ZapEnd that the bolt uses; one end entity can serve several effects.
    EXPECT_EQ(beam->GetEnd().X, 60.0f);

    const auto* weather = Object<CZephEffectWeather>("Rain");
    ASSERT_NE(weather, nullptr);
    // ThunderMin and ThunderMax become the limits of the pause.
    EXPECT_EQ(weather->GetPauseMin(), 3.0f);
    EXPECT_EQ(weather->GetPauseMax(), 4.0f);

    auto* swarm = Object<CZephEffectPlanetoid>("Moons");
    ASSERT_NE(swarm, nullptr);
    EXPECT_EQ(swarm->GetPosition().Z, 9.0f);
    // The record asks for 40 planetoids and the object takes 32, so the number is capped. This is
    // the count still to be added, read before the first frame call.
    EXPECT_EQ(swarm->GetPlanetoidsToAdd(), 32);
    // The planetoids are made in a frame call and not while the level loads. One call adds the
    // full 32, and GetPlanetoid may be used only after it.
    swarm->OnFrameCall(1000, 0);
    // An ASSERT, because index 31 below, the last of the 32, needs them all to exist.
    ASSERT_EQ(swarm->GetPlanetoidCount(), 32);
    const CZephEffectCorona& moon = *swarm->GetPlanetoid(31).m_Corona;
    EXPECT_EQ(moon.GetCorona().m_RadiusMax, 3.0f) << "made from the referenced corona entity";
    EXPECT_EQ(moon.GetCorona().m_Vertex.B, 30.0f);
    // StartSpeedMin and StartSpeedMax are both 3, which leaves the speed's length no room to vary.
    // Its direction is not tested, and the length comes from a square root, so the comparison
    // allows for rounding.
    EXPECT_FLOAT_EQ(kyVec3d_Length(&swarm->GetPlanetoid(31).m_Speed), 3.0f);
    auto* flash = Object<CKdFlashEffect>("Star");
    ASSERT_NE(flash, nullptr);
    // The owner's name is taken from "secondname", "Twin", and not from the effect's own name,
    // "Star".
    EXPECT_EQ(flash->GetOwnerName(), "Twin");
    EXPECT_TRUE(flash->GetEnabled()) << "fired at once";
    EXPECT_EQ(flash->GetPosition().Y, 5.0f);

    // Values can match while the log still tells of a bad field, so the log is searched too. A log
    // that was never written reads as an empty string and passes; otherwise its text is printed on
    // failure.
    EXPECT_EQ(m_Game.ReadFile("ZephError01.log").value_or("").find("Invalid"), std::string::npos)
        << m_Game.ReadFile("ZephError01.log").value_or("");
}

// The demo content's second level: its end walls run a text, its floor and ceiling slide
// a picture, its side walls ripple, a swarm of twelve planetoids with trails circles
// above the lift, a plant guards a corner and a zombie walks the path points.
TEST_F(KdEffectLevelTest, TheDemoContentsSecondLevelAnimatesItsTexturesAndHasASwarm)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "the Glide driver is not built";
    ASSERT_TRUE(WriteDemoContent());
    m_SubLevel = new CZephSubLevel("SubLevel1_2");
    m_SubLevel->SetWorldFileName("Level1_2.bsp");
    // There is no try block here: an exception from entering is caught by GoogleTest, which
    // reports it as a failure of this test, and TearDown still runs.
    EnterAsCurrent(m_SubLevel);

    EXPECT_NE(Object<CZephTextureBitmapScrollAnimator>("SlidingFloor"), nullptr);
    EXPECT_NE(Object<CZephTextureTextScrollAnimator>("Marquee"), nullptr);
    const auto* liquid = Object<CZephEffectLiquid>("RipplingWalls");
    ASSERT_NE(liquid, nullptr);
    // Finding the object shows only that it was made; this shows that its setup was also
    // completed.
    EXPECT_TRUE(liquid->GetInitialized());
    auto* swarm = Object<CZephEffectPlanetoid>("Swarm");
    ASSERT_NE(swarm, nullptr);
    // As in the hand-made level, the swarm is empty until a frame call. Twelve lies below the cap
    // of 32, so the number comes through unchanged.
    swarm->OnFrameCall(1000, 0);
    ASSERT_EQ(swarm->GetPlanetoidCount(), 12);
    // The trail is a thing of its own inside the planetoid, and it must have been placed in this
    // same sub level.
    EXPECT_EQ(swarm->GetPlanetoid(0).GetTrail().GetSubLevel(), m_SubLevel);
    auto* plant = Object<CKdPlant>("Plant1");
    ASSERT_NE(plant, nullptr);
    EXPECT_TRUE(plant->GetActor().TestSubLevel());
    EXPECT_EQ(plant->GetActor().GetPosition().X, -96.0f);
    EXPECT_EQ(plant->GetHealth(), 3) << "the demo's Normal";
    auto* zombie = Object<CKdZombie>("Zombie1");
    ASSERT_NE(zombie, nullptr);
    EXPECT_TRUE(zombie->GetActor().TestSubLevel());
    // The zombie's start point is a reference to a path point; it is valid only if that name was
    // found in the level.
    EXPECT_TRUE(zombie->GetStartWayPoint().IsValid());

    EXPECT_EQ(m_Game.ReadFile("ZephError01.log").value_or("").find("Invalid"), std::string::npos)
        << m_Game.ReadFile("ZephError01.log").value_or("");
}

namespace
{
// The enemies that the adventure's levels place, by name, with the kind that the factory
// made of each: the spiders' three tiers, the skeleton and the statues, and the five bosses.
struct SPlacedEnemy
{
    // Compared with the number of the level just entered, so a row is checked only while its level
    // is current.
    int m_Level;
    const char* m_Name;
    // What GetEnemyKind() must return for the object of that name.
    int m_Kind;
};

// Levels 1 and 2 have no rows, so for them the test checks only that at least one enemy exists. A
// new row needs the number of its level and the enemy's name exactly as the level data has it.
const SPlacedEnemy PLACED_ENEMIES[] = {
    {3, "Spider1", 6},
    {3, "Spider2", 7},
    {3, "Spider3", CKdShootSpider::KIND},
    {3, "Ghost1", CKdTouchGhost::KIND},
    {4, "Skeleton1", CKdSkeleton::KIND},
    {4, "Knight1", CKdKnight::KIND},
    {4, "Gargoyle1", CKdGargoyle::KIND},
    {5, "RaviVavuvo1", CKdBoneBrutus::KIND},
    {5, "DungeonMax1", CKdDungeonMax::KIND},
    {5, "MushroomBrutus1", CKdMushroomBrutus::KIND},
    {5, "Witch1", CKdWitch::KIND},
    {5, "JesterMax1", CKdJesterMax::KIND},
};
} // namespace

// Each of the adventure's five levels holds doors, an elevator, a button, triggers, items,
// enemies, the music "muziek", a save point and a teleporter, and one exit that asks for
// the next sub level; none reports an error while it loads.
TEST_F(KdEffectLevelTest, EachOfTheDemoContentsFiveLevelsHoldsItsFurnitureEnemiesAndExit)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "the Glide driver is not built";
    ASSERT_TRUE(WriteDemoContent());
    for (int number = 1; number <= 5; ++number)
    {
        // Adds the level's name to any failure inside the loop, which would otherwise not tell
        // which of the five it came from.
        SCOPED_TRACE("Level1_" + std::to_string(number));
        // EnterDemoLevel has already recorded the failure, so the loop only moves on to the next
        // level.
        if (!EnterDemoLevel(number))
            continue;
        const std::map<std::string, int> counts = CountKinds();
        // "exit" is left out of this list because it must be exactly one, which the line after the
        // loop checks.
        for (const char* kind :
             {"door", "elevator", "button", "trigger", "item", "enemy", "muziek", "save point", "teleporter"})
            EXPECT_GT(counts.at(kind), 0) << kind;
        EXPECT_EQ(counts.at("exit"), 1);
        for (const SPlacedEnemy& placed : PLACED_ENEMIES)
            if (placed.m_Level == number)
            {
                const auto* enemy = Object<CKdEnemy>(placed.m_Name);
                // With -1 for a missing enemy no null pointer is followed, and the other rows of
                // the level are still checked.
                EXPECT_EQ(enemy ? enemy->GetEnemyKind() : -1, placed.m_Kind) << placed.m_Name;
            }
        if (number == 5)
        {
            // His own place and the level's two JesterMaxPoint entities.
            const auto* jester = Object<CKdJesterMax>("JesterMax1");
            EXPECT_EQ(jester ? jester->GetPoints().Count() : 0, 3);
        }
        // Each level is left and its pointer cleared before the next one is entered. The clearing
        // also keeps TearDown from leaving the last level a second time.
        m_SubLevel->Exit();
        m_SubLevel = CZephEngine::SubLevelPointer();
    }
    // Read once after the loop, where the trace with the level's name has ended; the messages
    // therefore print the whole log to show where an error belongs.
    const std::string errors = m_Game.ReadFile("ZephError01.log").value_or("");
    EXPECT_EQ(errors.find("Invalid"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Unknown"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("declared twice"), std::string::npos) << errors;
}

// Across the adventure's five levels every entity class that the game has a factory for
// is placed, and none reports an error while its level loads.
TEST_F(KdEffectLevelTest, TheDemoContentsLevelsTogetherPlaceEveryClassOfTheFactoryTable)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "the Glide driver is not built";
    ASSERT_TRUE(WriteDemoContent());
    CZephGame& game = *CZephApplication::Instance()->GetGame();
    // Starts with a 0 for the class name of every registered factory. A class that no level places
    // keeps its 0 and is named in a failure at the end.
    std::map<std::string, int> placed;
    for (int i = 0; i < game.GetGOFactoryCount(); ++i)
        placed[game.GetGOFactory(i)->GetEntityName().GetName()] = 0;
    // The map merges equal names, so this is the number of different class names. It also keeps
    // the test from passing on an empty table. Adding a factory for a new class means raising this
    // number and placing the class in one of the levels.
    ASSERT_EQ(placed.size(), 37u);
    for (int number = 1; number <= 5; ++number)
    {
        SCOPED_TRACE("Level1_" + std::to_string(number));
        if (!EnterDemoLevel(number))
            continue;
        // Bound by reference, so that the sums stay in the map. One level need not hold every
        // class: counts of 0, 2, 0, 0 and 1 make 3, and only a total of 0 fails.
        for (auto& [name, count] : placed)
            count += m_SubLevel->GetEntityCount(CEntityName(name));
        m_SubLevel->Exit();
        m_SubLevel = CZephEngine::SubLevelPointer();
    }
    for (const auto& [name, count] : placed)
        EXPECT_GT(count, 0) << name;
    const std::string errors = m_Game.ReadFile("ZephError01.log").value_or("");
    // An entity can be placed, and so be counted above, while its object failed to set itself up;
    // only the log shows that.
    EXPECT_EQ(errors.find("Init() failed"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Invalid"), std::string::npos) << errors;
}

// The demo content holds the files of the effects: bitmaps with their alpha twins, the
// bullet holes, the beams' sounds and the actors that beams and broken actors place.
TEST_F(KdEffectLevelTest, TheDemoContentHoldsTheEffectsFiles)
{
    // The only test here that does not look at m_Engine: it compares file names on disk and enters
    // no level, so it can run without the driver.
    ASSERT_TRUE(WriteDemoContent());
    // Files with no twin of the "_a" form in this list are written out in full: 13 here. The pairs
    // are built below from their base names.
    std::vector<std::string> files = {
        "Bitmaps/smoke_05.bmp",          "Bitmaps/a_smk05.bmp",           "Bitmaps/ririziv_trail3.bmp",
        "Sounds/pickupweaponpart.wav",   "Sounds/loopbzzt.wav",           "Actors/particle.act",
        "Actors/trip_bomb.act",          "Actors/trip_detect.act",        "Bitmaps/bullethole_wall.bmp",
        "Bitmaps/bullethole_wall2.bmp",  "Bitmaps/bullethole3D_wall.bmp", "Bitmaps/bullethole3D_wall2.bmp",
        "Bitmaps/bullethole3D_wall3.bmp"};
    std::vector<std::string> twins = {"TrailNeutral", "smoke_green", "Electric", "Electricwave", "spark",
                                      "beam",         "Lightning",   "Splash",   "PTrail"};
    // Gives Explosie01 to Explosie08 and Expl_sup01 to Expl_sup08, 16 names on top of the 9 above.
    // The five raindrops bring it to 30.
    for (int i = 1; i <= 8; ++i)
        for (const char* name : {"Explosie0", "Expl_sup0"})
            twins.push_back(name + std::to_string(i));
    for (int i = 1; i <= 5; ++i)
        twins.push_back("Raindrop" + std::to_string(i));
    // Each name gives two files, "beam" for example "Bitmaps/beam.bmp" and "Bitmaps/beam_a.bmp".
    // The 30 names make 60 files, 73 with those listed above.
    for (const std::string& twin : twins)
        for (const char* ending : {".bmp", "_a.bmp"})
            files.push_back("Bitmaps/" + twin + ending);
    // The game finds its files in any letter case.
    std::vector<std::string> written;
    // Paths are taken relative to the game folder and with forward slashes on any platform, so
    // that they can be compared with the list. Folders are also collected, which does no harm, as
    // the listed names are all files.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Game.Path()))
        written.push_back(std::filesystem::relative(entry.path(), m_Game.Path()).generic_string());
    // EXPECT and not ASSERT, so one run names every missing file and not just the first.
    for (const std::string& file : files)
        EXPECT_TRUE(std::any_of(written.begin(), written.end(),
                                [&](const std::string& a_Written)
                                { return crt::EqualNoCase(a_Written, file); }))
            << file;
}

// Bosses from level data: Jester Max as a "StandingEnemy" of type 4 with his places from
// two "JesterMaxPoint" entities, Mushroom Brutus and the witch as "MovingEnemy" entities
// of types 7 and 9 on path points of their own.
TEST_F(KdEffectLevelTest, BossEntitiesBecomeTheBossesAndJesterMaxPointsHisPlaces)
{
    if (m_Engine == nullptr)
        GTEST_SKIP() << "the Glide driver is not built";
    // None of the demo levels is entered here; the level of this test is written further down,
    // into the same game folder.
    ASSERT_TRUE(WriteDemoContent());
    std::vector<worldfiles::Entity> entities = {
        {{"classname", "worldspawn"}},
        worldfiles::Typedef("StandingEnemy", {{"origin", "point"},
                                              {"name", "string"},
                                              {"group", "string"},
                                              {"direction", "float"},
                                              {"enabled", "int"},
                                              {"scale", "float"},
                                              {"type", "int"}}),
        {{"classname", "StandingEnemy"},
         {"name", "Jester"},
         {"origin", "-60 -128 64"},
         {"direction", "3"},
         {"enabled", "1"},
         {"scale", "1"},
         {"type", "4"}},
        worldfiles::Typedef("JesterMaxPoint", {{"origin", "point"}}),
        {{"classname", "JesterMaxPoint"}, {"origin", "60 -128 30"}},
        {{"classname", "JesterMaxPoint"}, {"origin", "60 -128 100"}},
        worldfiles::Typedef("MovingEnemy", {{"origin", "point"},
                                            {"name", "string"},
                                            {"group", "string"},
                                            {"startpoint", "RirizivPathPoint"},
                                            {"walkout", "int"},
                                            {"direction", "float"},
                                            {"enabled", "int"},
                                            {"scale", "float"},
                                            {"type", "int"},
                                            {"subtype", "int"}}),
    };
    // The two enemies differ only in name, start point and type. Both have the same origin, but
    // Brutus starts at Path1, at height 8, and the witch at Path3, at height 96.
    for (const auto& [name, start, type] :
         {std::tuple{"Brutus", "Path1", "7"}, std::tuple{"Witch", "Path3", "9"}})
        entities.push_back({{"classname", "MovingEnemy"},
                            {"name", name},
                            {"origin", "0 -96 8"},
                            {"startpoint", start},
                            {"walkout", "0"},
                            {"direction", "3"},
                            {"enabled", "1"},
                            {"scale", "1"},
                            {"type", type},
                            {"subtype", "0"}});
    // The links go both ways, Path1 to Path2 and Path2 to Path3, so both starts belong to one
    // connected path. The points follow the enemies in the entity text, although the enemies'
    // "startpoint" fields name them.
    for (worldfiles::Entity& entity :
         worldfiles::PathPointEntities({{"Path1", {-96, -96, 8}, 0, 0, {"Path2"}},
                                        {"Path2", {96, -96, 8}, 0, 0, {"Path1", "Path3"}},
                                        {"Path3", {96, -96, 96}, 0, 0, {"Path2"}}},
                                       1))
        entities.push_back(std::move(entity));
    worldfiles::World world = worldfiles::BoxRoom();
    world.EntData = worldfiles::WriteEntities(entities);
    m_Game.WriteFile("Levels/Bosses.bsp", worldfiles::WriteWorld(world));
    // The sub level's name and its world file need not match: "SubLevel1_9" loads "Bosses.bsp".
    m_SubLevel = new CZephSubLevel("SubLevel1_9");
    m_SubLevel->SetWorldFileName("Bosses.bsp");
    EnterAsCurrent(m_SubLevel);

    auto* jester = Object<CKdJesterMax>("Jester");
    ASSERT_NE(jester, nullptr);
    // An ASSERT, because the indexes 1 and 2 below exist only when there are three places: the two
    // JesterMaxPoint entities and his own.
    ASSERT_EQ(jester->GetPoints().Count(), 3);
    // The points keep the order of the entity text: index 0 is the one at height 30, index 1 the
    // one at height 100.
    EXPECT_EQ(jester->GetPoints()[1].Z, 100.0f);
    EXPECT_EQ(jester->GetPoints()[2].X, -60.0f) << "his start comes last";
    EXPECT_TRUE(jester->GetEffect().TestSubLevel());
    auto* brutus = Object<CKdMushroomBrutus>("Brutus");
    ASSERT_NE(brutus, nullptr);
    // "Path1" was resolved to a path point, though its entity comes later in the text than Brutus.
    EXPECT_TRUE(brutus->GetStartWayPoint().IsValid());
    auto* witch = Object<CKdWitch>("Witch");
    ASSERT_NE(witch, nullptr);
    EXPECT_TRUE(witch->GetActor().TestSubLevel());
    // A static value of the class and not of one boss, so it has to be read while the level with
    // the bosses is still entered.
    EXPECT_TRUE(CKdEnemy::GetSpecialMusic());
    const std::string log = m_Game.ReadFile("ZephError01.log").value_or("");
    EXPECT_EQ(log.find("Unknown"), std::string::npos) << log;
    // The level is left here and not in TearDown, because the next check is about what leaving
    // does to the shared value.
    m_SubLevel->Exit();
    m_SubLevel = CZephEngine::SubLevelPointer();
    EXPECT_FALSE(CKdEnemy::GetSpecialMusic()) << "leaving lets go of it";
    // Static data of CKdEnemy outlives the level and the fixture, so it is reset for the tests
    // that follow in the same process.
    CKdEnemy::ResetForTests();
}
