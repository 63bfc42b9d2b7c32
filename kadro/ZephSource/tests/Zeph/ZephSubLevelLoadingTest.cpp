// The whole load of a sub level on the engine wrapper: objects factory by factory in
// byte order of the entity class names, the world object and its init event, the
// missing script, and world files that do not load.
#include "ZephEngineTest.h"

#include "PathPoints.h"
#include "WexTraceCapture.h"
#include "ZephApplication.h"
#include "ZephCommandTimer.h"
#include "ZephGame.h"
#include "ZephGOFactoryTemplate.h"
#include "ZephTestApplication.h"
#include "ZephTestPlayer.h"
#include "ZephWorld.h"

#include <string>
#include <vector>

namespace
{
using zeph_engine_test::CZephEngineTest;

// The class names in the order their objects were made.
std::vector<std::string> MODULE_Made;

// The least an object needs to be created: its position is fixed and setting it does nothing, as
// these tests look only at names and order.
class CLoadedGO : public CZephGO
{
public:
    using CZephGO::CZephGO;
    kyVec3d GetPosition() override { return kyVec3d{0.0f, 0.0f, 0.0f}; }
    void SetPosition(const kyVec3d&) override {}
};

// Makes one object per entity and notes the class.
class CRecordingFactory : public CZephGOFactory
{
public:
    using CZephGOFactory::CZephGOFactory;
    CZephGO* Create(CZephWayPointSystem*, void*) override
    {
        // Noted here, in the factory, so MODULE_Made shows the order of creation independently of
        // how the sub level stores its objects.
        MODULE_Made.push_back(GetEntityName().GetName());
        // The name is the class name with a number behind '#', which ObjectNames() cuts off again.
        return new CLoadedGO(CZephGO::MakeNumberedName(GetEntityName().GetName()));
    }
};

// Static, as the program's entity names are: they outlive every entity list.
const CEntityName MODULE_Names[] = {CEntityName("Trigger"), CEntityName("lowercase"),
                                    CEntityName("ButtonModel"), CEntityName("ItemCoin")};

class CLoadingGame : public CZephTestGame
{
protected:
    void DoRegisterGOFactories() override
    {
        // Registered out of order: the game keeps them sorted.
        for (const CEntityName& name : MODULE_Names)
            AddGOFactory(GOFactoryPointer(new CRecordingFactory(name)));
        // The world and the timer use the real factory template, so their entity records are
        // really read. They leave no entry in MODULE_Made.
        AddGOFactory(
            GOFactoryPointer(new CZephGOFactoryTemplate<CZephWorld, SZephWorldEntity>(ENTITY_WORLD)));
        AddGOFactory(GOFactoryPointer(
            new CZephGOFactoryTemplate<CZephCommandTimer, SZephTimerEntity>(ENTITY_ZEPH_TIMER)));
    }
};

// Passed to ZephSetApplicationFactory(), so that the application creates a CLoadingGame with the
// factories above.
CZephApplication* MakeApplication()
{
    class CApplication : public CZephTestApplication
    {
    protected:
        CZephGame* DoCreateGame() override { return new CLoadingGame(); }
    };
    return new CApplication();
}

// The keys match the fields of the type definitions in the tests: the class, the origin and the
// name.
worldfiles::Entity Named(const std::string& a_Class, const std::string& a_Name)
{
    return {{"classname", a_Class}, {"origin", "0 0 16"}, {"name", a_Name}};
}

class ZephSubLevelLoadingTest : public CZephEngineTest
{
protected:
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        MODULE_Made.clear();
        // Has to come before StartEngine(), so that the application is made by this factory.
        ZephSetApplicationFactory(MakeApplication);
        StartEngine();
        if (m_Engine == nullptr)
            return;
        // Registered by hand before any sub level is entered, since an entity whose class has no
        // factory yields no object.
        CZephApplication::Instance()->GetGame()->RegisterGOFactories();
    }

    // The sub level is left and released while application and engine still exist; only then are
    // these taken down. The check covers tests that stopped before making a sub level.
    void TearDown() override
    {
        if (m_SubLevel.IsNotNull())
            m_SubLevel->Exit();
        m_SubLevel = CZephEngine::SubLevelPointer();
        ZephResetApplicationForTests();
        CZephEngineTest::TearDown();
    }

    // Level1_1.bsp in the levels folder with these entities, entered by a bare name.
    // Class names count without regard to case in the world file.
    void Enter(const std::vector<worldfiles::Entity>& a_Entities)
    {
        worldfiles::World world = worldfiles::BoxRoom();
        world.EntData = worldfiles::WriteEntities(a_Entities);
        m_Game.WriteFile("Levels/Level1_1.bsp", worldfiles::WriteWorld(world));
        m_SubLevel = new CZephSubLevel("SubLevel1_1");
        m_SubLevel->SetWorldFileName("Level1_1.bsp");
        EnterAsCurrent(m_SubLevel);
    }

    // The object names without their numbers, oldest first.
    std::vector<std::string> ObjectNames() const
    {
        std::vector<std::string> names;
        // New objects stand at the head of the list, so each name is inserted at the front to turn
        // the order round. A name without '#' is kept whole, because substr() accepts npos as
        // length.
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
        {
            const std::string& name = node->m_Object->GetName();
            names.insert(names.begin(), name.substr(0, name.find('#')));
        }
        return names;
    }

    // A missing log reads as empty text, so a test without errors needs no special case.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    static int Count(const std::string& a_Text, const std::string& a_Part)
    {
        int count = 0;
        for (size_t at = a_Text.find(a_Part); at != std::string::npos; at = a_Text.find(a_Part, at + 1))
            ++count;
        return count;
    }

    CZephEngine::SubLevelPointer m_SubLevel;
};

TEST_F(ZephSubLevelLoadingTest, ObjectsAreMadeFactoryByFactoryInByteOrderOfTheClassNames)
{
    if (m_Engine == nullptr)
        return;
    // The entities stand in an order unlike the expected one, and two ButtonModels show that one
    // factory makes all its objects before the next begins. "Unknown" has a type definition but no
    // factory.
    Enter({{{"classname", "worldspawn"}},
           worldfiles::Typedef("Trigger", {{"origin", "point"}, {"name", "string"}}),
           worldfiles::Typedef("ButtonModel", {{"origin", "point"}, {"name", "string"}}),
           worldfiles::Typedef("lowercase", {{"origin", "point"}, {"name", "string"}}),
           worldfiles::Typedef("ItemCoin", {{"origin", "point"}, {"name", "string"}}),
           worldfiles::Typedef("Unknown", {{"origin", "point"}}),
           worldfiles::WorldTypedef(),
           Named("Trigger", "T1"),
           Named("lowercase", "l1"),
           Named("World", "World"),
           Named("ItemCoin", "C1"),
           Named("ButtonModel", "B1"),
           Named("ButtonModel", "B2"),
           {{"classname", "Unknown"}, {"origin", "0 0 0"}}});
    // In byte order capitals come before small letters, so "lowercase" follows "Trigger". World is
    // absent because its factory does not record.
    EXPECT_EQ(MODULE_Made,
              (std::vector<std::string>{"ButtonModel", "ButtonModel", "ItemCoin", "Trigger", "lowercase"}));
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"Player", "ButtonModel", "ButtonModel", "ItemCoin",
                                                       "Trigger", "World", "lowercase"}))
        << "the player first, and no object of a class without factory";
    EXPECT_NE(dynamic_cast<CTestPlayer*>(m_SubLevel->GetPlayer()), nullptr) << "the game's player";
    EXPECT_TRUE(m_Engine->HasSubLevel(m_SubLevel)) << "then the engine wrapper has it";
    EXPECT_EQ(m_SubLevel->GetWorldFilePath(), ".\\Levels\\Level1_1.bsp");
}

TEST_F(ZephSubLevelLoadingTest, ExtraWorldEntitiesAreReportedAndEveryWorldObjectFiresItsInitEvent)
{
    if (m_Engine == nullptr)
        return;
    // Three world entities share one name, so the test covers both the surplus entities and the
    // name clash.
    Enter({{{"classname", "worldspawn"}},
           worldfiles::WorldTypedef(),
           Named("World", "World"),
           Named("World", "World"),
           Named("World", "World")});
    const std::string log = ErrorLog();
    // The first world entity is accepted silently; the second and the third are each reported
    // once, with their own ordinal.
    EXPECT_EQ(Count(log, "Found 2nd world entity where there should be no more than one."), 1);
    EXPECT_EQ(Count(log, "Found 3rd world entity where there should be no more than one."), 1);
    EXPECT_EQ(Count(log, "Can't call script event 'OnInitCommand'"), 3) << "each one fires, without a script";
    // The clash is reported once, although three objects carry the name.
    EXPECT_EQ(Count(log, "WexName 'World' is NOT unique"), 1);
    EXPECT_EQ(Count(log, "Can't find script file '.\\Levels\\Level1_1.wso'"), 1);
    EXPECT_EQ(m_SubLevel->GetWSUnit(), nullptr);
    EXPECT_TRUE(m_Engine->HasSubLevel(m_SubLevel)) << "loading goes on without a script";
}

TEST_F(ZephSubLevelLoadingTest, AWorldRecordTooShortMakesNoObject)
{
    if (m_Engine == nullptr)
        return;
    // This definition gives World only an origin and a name. Its records are 24 bytes long where
    // the world factory needs 72, so the factory refuses to read them.
    Enter({{{"classname", "worldspawn"}},
           worldfiles::Typedef("World", {{"origin", "point"}, {"name", "string"}}),
           Named("World", "World")});
    // The refused record costs only its own object; the player is still made and the load runs to
    // its end.
    EXPECT_EQ(ObjectNames(), std::vector<std::string>{"Player"});
    EXPECT_NE(ErrorLog().find("Entity 0 of class World has 24 bytes of data, 72 needed"), std::string::npos);
}

TEST_F(ZephSubLevelLoadingTest, ADamagedWorldFileEndsTheLoadWithItsReason)
{
    if (m_Engine == nullptr)
        return;
    m_Game.WriteFile("Levels/Level1_1.bsp", "IBSP but nothing more");
    // Built by hand, because the fixture's Enter() would replace the damaged file with a valid
    // one.
    m_SubLevel = new CZephSubLevel("SubLevel1_1");
    m_SubLevel->SetWorldFileName("Level1_1.bsp");
    // The failed assertion arrives as an exception in the tests. Reaching the line after Enter()
    // means that the load went on with a damaged file.
    try
    {
        m_SubLevel->Enter();
        ADD_FAILURE() << "no assertion failed";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "result");
        EXPECT_EQ(assertion.GetMessage(), "CreateWorldFromFile() fails");
    }
    EXPECT_NE(ErrorLog().find("Cannot create world from file .\\Levels\\Level1_1.bsp"), std::string::npos);
    EXPECT_FALSE(m_SubLevel->HasKyrrexWorld());
    // The engine wrapper gets a sub level only after a complete load, so a failed one must not be
    // found there.
    EXPECT_FALSE(m_Engine->HasSubLevel(m_SubLevel));
}
} // namespace
