// Actors in the box room: drawn between the driver's mesh brackets in the views their
// flags name, and left out while the leaf of their culling box's centre is hidden.
#include "ActorFixtures.h"
#include "WorldRenderFixture.h"

#include "World/kyWorldRender.h"

namespace
{
using namespace worldrender_test;

// Centred on the actor's root, so its centre is the actor's own position, inside the room.
constexpr kyExtBox AROUND_ROOT = {{-1, -1, -1}, {1, 1, 1}};
// A culling box whose centre lies beyond the +X wall when the actor stands at (110, 0, 40).
constexpr kyExtBox BEYOND_THE_WALL = {{90, -1, -1}, {92, 1, 1}};

// Keeps at most one actor in the world. The actor and its definition belong to the fixture, so the
// world must let go of the actor before it is destroyed.
class WorldRenderActorTest : public WorldRenderTest
{
protected:
    void SetUp() override
    {
        WorldRenderTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the engine is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Replaces the flags chosen by the base SetUp: actors are added and lightmapped faces are
        // left out.
        kyEngine_SetRenderFlags(KY_RENDERFLAG_UNLIT | KY_RENDERFLAG_ACTORS | KY_RENDERFLAG_MIRRORS);
        m_Def = actor_fixtures::SampleDef();
        ASSERT_NE(m_Def, nullptr);
    }
    void TearDown() override
    {
        // The actor leaves the world while both still exist; the base TearDown frees the world
        // afterwards. Either may be null when SetUp stopped early.
        if (m_World && m_Actor)
            kyWorld_RemoveActor(m_World, m_Actor.get());
        m_Actor.reset();
        WorldRenderTest::TearDown();
    }

    // Makes a fresh actor for each placement, so no flags or culling box carry over from the case
    // before.
    void Place(kyVec3d a_Position, int a_RenderFlags, const kyExtBox* a_CullBox)
    {
        if (m_Actor)
            kyWorld_RemoveActor(m_World, m_Actor.get());
        m_Actor.reset(kyActor_Create(m_Def.get()));
        ASSERT_NE(m_Actor, nullptr);
        const kyXForm3d placement = actor_fixtures::Placed(a_Position);
        kyActor_SetBoneAttachment(m_Actor.get(), nullptr, &placement);
        ASSERT_TRUE(kyWorld_AddActor(m_World, m_Actor.get(), a_RenderFlags, 0));
        // A null a_CullBox is passed on as an all-zero box, so the call is made in every case.
        const kyExtBox off = {};
        ASSERT_TRUE(kyActor_SetCullBox(m_Actor.get(), a_CullBox ? a_CullBox : &off, nullptr));
    }

    // Polygons sent between each BeginMeshes and its EndMeshes, one count per bracket.
    std::vector<int> MeshPolygons() const
    {
        std::vector<int> counts;
        for (const DriverCall& call : m_Recorder->Calls())
        {
            // A bracket without polygons still leaves a zero, so the size of the result is the
            // number of mesh brackets. Other calls starting with Begin or End are brackets too and
            // don't count as polygons.
            if (call.Op == "BeginMeshes")
                counts.push_back(0);
            else if (call.Op != "EndMeshes" && !counts.empty() && call.Op.rfind("Begin", 0) != 0 &&
                     call.Op.rfind("End", 0) != 0)
                ++counts.back();
        }
        return counts;
    }

    actor_fixtures::Def m_Def;
    actor_fixtures::Actor m_Actor;
};

TEST_F(WorldRenderActorTest, ActorsAreDrawnInTheirViewsWhileTheirCullingBoxIsInAVisibleLeaf)
{
    Load(GreenLiftRoom());
    Look({0, 0, 40}, {1, 0, 0});
    // The actor stands at X 110. The far box has its centre at X 91 from the root, which puts it
    // at 201, beyond the wall, while the actor itself is in the room.
    struct Case
    {
        const char* Name;
        int RenderFlags;
        const kyExtBox* CullBox;
        bool Drawn;
    } cases[] = {
        {"main view", KY_WORLD_ACTOR_MAIN_VIEW, nullptr, true},
        {"mirror views only", KY_WORLD_ACTOR_MIRROR_VIEWS, nullptr, false},
        {"culling box in the room", KY_WORLD_ACTOR_MAIN_VIEW, &AROUND_ROOT, true},
        {"culling box beyond the wall", KY_WORLD_ACTOR_MAIN_VIEW, &BEYOND_THE_WALL, false},
        {"drawn without the test", KY_WORLD_ACTOR_MAIN_VIEW | KY_WORLD_ACTOR_ALWAYS_VISIBLE, &BEYOND_THE_WALL,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Place({110, 0, 40}, c.RenderFlags, c.CullBox);
        // Cleared after the placement, so the counts cover this one frame.
        m_Recorder->Clear();
        ASSERT_TRUE(RenderFrame());
        const std::vector<int> meshes = MeshPolygons();
        // The brackets are sent even when the actor is left out; what changes is whether polygons
        // lie between them.
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(meshes[0] > 0, c.Drawn);
        EXPECT_EQ(m_Engine->Counters.Actors, c.Drawn ? 1 : 0) << "counted by the actor's own drawing";
    }
}

TEST_F(WorldRenderActorTest, AMirrorViewDrawsTheActorBehindTheCameraThroughItsFrustum)
{
    worldfiles::World file = GreenLiftRoom();
    // Turns the faces with this texture info into mirrors. The camera looks along +X, and one
    // mirror view is expected from the wall it faces.
    file.TexInfos[ROOM_X_WALLS].Flags |= KBSP_TEXINFO_MIRROR;
    Load(file);
    Look({100, 0, 40}, {1, 0, 0});
    Place({0, 0, 40}, KY_WORLD_ACTOR_MIRROR_VIEWS, nullptr);
    m_Recorder->Clear();
    ASSERT_TRUE(RenderFrame());
    EXPECT_EQ(kyWorld_GetRenderCounters()->MirrorViews, 1);
    const std::vector<int> meshes = MeshPolygons();
    ASSERT_EQ(meshes.size(), 2u) << "the mirror view's brackets, then the main view's";
    // The actor is behind the camera and flagged for mirror views alone, so its polygons belong to
    // the first bracket and the main view's stays empty.
    EXPECT_GT(meshes[0], 0);
    EXPECT_EQ(meshes[1], 0);
    EXPECT_EQ(m_Engine->Counters.Actors, 1);
}
} // namespace
