/*
 * Builds the world that the player tests run in and drives the player through it. SetUp clears
 * static state, lays out the files and starts the engine; a test then enters a room, which writes
 * a level file, loads it and adds it to the engine, and only after that can a player be created
 * from the room's entities. Frames run on a clock kept in the fixture, so successive runs continue
 * in time. TearDown lets go of the room before the engine is taken down.
 */
#include "ZephPlayerTest.h"

#include "ZephActorSettings.h"
#include "ZephBoundingBox.h"
#include "ZephLoadUpdater.h"
#include "ZephTestApplication.h"

#include "RunFolder.h"

#include "ActorFiles.h"
#include "World/kyWorld.h"

#include <filesystem>

namespace zeph_player_test
{
void CZephPlayerTest::SetUp()
{
    CZephEngineTest::SetUp();
    CZephBoundingBox::ResetForTests();
    CZephActorSettings::ResetForTests();
    CZephLoadSteps::ResetForTests();
    CZephGO::ResetNameCounterForTests();
    m_Game.WriteFile("Actors/Figure.act", actorfiles::WriteActor(actorfiles::SampleActor()));
    // The player's voices play through the sound module.
    std::filesystem::copy_file(testing_support::RunFolderFile("dsound.so"), m_Game.HostPath("dsound.so"),
                               std::filesystem::copy_options::overwrite_existing);
    // The engine starts last, when the figure and the sound module are already in the run folder.
    StartEngine();
}

void CZephPlayerTest::TearDown()
{
    // A test that never entered a room has no sub level to leave. Otherwise it must exit and be
    // released while the engine still exists, before the base class tears that down.
    if (m_SubLevel.IsNotNull())
    {
        m_SubLevel->Exit();
        m_SubLevel = nullptr;
    }
    CZephBoundingBox::ResetForTests();
    CZephActorSettings::ResetForTests();
    CZephLoadSteps::ResetForTests();
    CZephEngineTest::TearDown();
    ZephResetApplicationForTests();
}

// m_MoreBlocks and m_LiftMotion are read here, so a test has to set them before this call.
void CZephPlayerTest::EnterRoomWith(const std::vector<worldfiles::Entity>& a_Entities,
                                    const kyVec3d& a_LiftOffset)
{
    worldfiles::World world = worldfiles::BoxRoom();
    if (!m_MoreBlocks.empty())
    {
        // The lift is listed first again, with the room's own motion, so that it stays model 1 and
        // the added blocks follow from 2. The lookup of model 1 below depends on this order.
        std::vector<worldfiles::Block> blocks = {{{-32, -32, 0}, {32, 32, 16}, world.Motions.front().Bytes}};
        blocks.insert(blocks.end(), m_MoreBlocks.begin(), m_MoreBlocks.end());
        world = worldfiles::BoxRoomWith(blocks);
    }
    std::vector<worldfiles::Entity> entities = {{{"classname", "worldspawn"}}};
    entities.insert(entities.end(), a_Entities.begin(), a_Entities.end());
    world.EntData = worldfiles::WriteEntities(entities);
    // This replaces the whole motion list with a single entry for model 1, the lift.
    if (!m_LiftMotion.empty())
        world.Motions = {{1, m_LiftMotion}};
    m_Game.WriteFile("Levels/Room.bsp", worldfiles::WriteWorld(world));
    m_SubLevel = new CZephSubLevel("SubLevel1_1");
    m_SubLevel->SetWorldFileName(".\\Levels\\Room.bsp");
    // The game's current sub level while it loads, as in the game: the player made in it
    // puts the communicator's glyph sheet into its world.
    ZephMakeSubLevelCurrentForTests(m_SubLevel);
    ASSERT_TRUE(m_SubLevel->CreateWorldFromFile());
    CZephApplication::Instance()->GetGame()->CreateScriptEnv();
    m_Engine->AddSubLevel(m_SubLevel);

    kyWorld* kyrrexWorld = m_SubLevel->GetKyrrexWorld();
    kyWorld_Model* lift = kyWorld_GetModel(kyrrexWorld, 1);
    ASSERT_NE(lift, nullptr);
    kyXForm3d xform;
    // The transform starts as identity because only its translation is set afterwards; the lift is
    // shifted from its built place without being turned.
    kyXForm3d_SetIdentity(&xform);
    xform.Translation = a_LiftOffset;
    ASSERT_TRUE(kyWorld_SetModelXForm(kyrrexWorld, lift, &xform));
}

// The typedef comes first and the entity last, an order that callers use when they take only the
// back. The values are written as text, as in a level file.
std::vector<worldfiles::Entity> CZephPlayerTest::PlayerStart(const kyVec3d& a_Origin, float a_Heading,
                                                             int a_Version)
{
    const std::string origin =
        std::to_string(a_Origin.X) + " " + std::to_string(a_Origin.Y) + " " + std::to_string(a_Origin.Z);
    return {worldfiles::Typedef(
                "PlayerStart",
                {{"origin", "point"}, {"spawnflags", "int"}, {"angle", "float"}, {"Version1011", "int"}}),
            {{"classname", "PlayerStart"},
             {"origin", origin},
             {"spawnflags", "0"},
             {"angle", std::to_string(a_Heading)},
             {"Version1011", std::to_string(a_Version)}}};
}

// The result is null if the game made a player of another type; the room has taken the player in
// by then either way.
CTestPlayer* CZephPlayerTest::CreatePlayer()
{
    CZephPlayer* player = CZephPlayer::CreateFromEntity(m_SubLevel);
    m_SubLevel->AddGameObject(player);
    return dynamic_cast<CTestPlayer*>(player);
}

void CZephPlayerTest::RunFrames(CZephPlayer& a_Player, int a_Count)
{
    for (int frame = 0; frame < a_Count; ++frame)
    {
        // m_Now starts at 1000 and is never reset within a test, so the first frame is at 1040 and
        // a later call goes on from where the last one stopped.
        m_Now += FRAME_MS;
        a_Player.OnFrameCall(m_Now, FRAME_MS);
    }
}

// Each state is read after its frame, so the state before the first frame is not in the list.
std::vector<int> CZephPlayerTest::StatesOfFrames(CZephPlayer& a_Player, int a_Count)
{
    std::vector<int> states;
    for (int frame = 0; frame < a_Count; ++frame)
    {
        RunFrames(a_Player, 1);
        states.push_back(a_Player.GetMoveState());
    }
    return states;
}
} // namespace zeph_player_test
