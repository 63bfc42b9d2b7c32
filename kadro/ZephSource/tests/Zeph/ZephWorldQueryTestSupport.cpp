#include "ZephWorldQueryTest.h"

#include "ZephSampleActorDef.h"

#include "World/kyWorld.h"

namespace
{
// Addresses that stand for framework actors.
std::array<char, 32> MODULE_ActorTokens;
} // namespace

CZephBoxPlayer::CZephBoxPlayer(const kyVec3d& a_Position, const kyExtBox& a_Box)
    : CZephTestGO("Player"), m_Box(CWexRCPointer<CZephSubLevel>(), a_Box)
{
    m_Position = a_Position;
}

void CZephWorldQueryTest::SetUp()
{
    CZephWayPointLevelTest::SetUp();
    CZephBoundingBox::ResetForTests();
    m_SubLevel = EnterLevel({});
    m_ActorDef = ZephCreateSampleActorDef();
    ASSERT_NE(m_ActorDef, nullptr);
}

void CZephWorldQueryTest::TearDown()
{
    // Each actor leaves the world before it is destroyed, and the shared definition goes after the
    // last of them.
    for (kyActor* actor : m_Actors)
    {
        kyWorld_RemoveActor(m_SubLevel->GetKyrrexWorld(), actor);
        kyActor_Destroy(&actor);
    }
    // The sub level holds a plain pointer, so it is cleared before the player is destroyed.
    m_SubLevel->SetPlayer(nullptr);
    m_Player.reset();
    m_SubLevel = nullptr;
    // Null when SetUp stopped early.
    if (m_ActorDef)
        kyActor_DefDestroy(&m_ActorDef);
    CZephBoundingBox::ResetForTests();
    CZephWayPointLevelTest::TearDown();
}

CZephActor* CZephWorldQueryTest::FrameworkActor(int a_Index)
{
    // Indices 0 to 31 are valid; at() throws for others, including negative ones, which turn into
    // huge sizes.
    return reinterpret_cast<CZephActor*>(&MODULE_ActorTokens.at(static_cast<size_t>(a_Index)));
}

kyActor* CZephWorldQueryTest::AddActor(const kyVec3d& a_Position, int a_Index, int a_UserFlags)
{
    kyActor* actor = kyActor_Create(m_ActorDef);
    EXPECT_NE(actor, nullptr);
    if (!actor)
        return nullptr;
    // Recorded at once, so TearDown destroys the actor even if a later step fails.
    m_Actors.push_back(actor);
    kyXForm3d placement;
    kyXForm3d_SetIdentity(&placement);
    placement.Translation = a_Position;
    kyActor_SetBoneAttachment(actor, nullptr, &placement);
    kyActor_SetUserData(actor, FrameworkActor(a_Index));
    EXPECT_TRUE(kyWorld_AddActor(m_SubLevel->GetKyrrexWorld(), actor,
                                 KY_WORLD_ACTOR_MAIN_VIEW | KY_WORLD_ACTOR_COLLIDES, a_UserFlags));
    EXPECT_TRUE(kyActor_SetExtBox(actor, &ACTOR_BOX, nullptr));
    return actor;
}

CZephGO* CZephWorldQueryTest::SetPlayer(std::unique_ptr<CZephGO> a_Player)
{
    m_Player = std::move(a_Player);
    m_SubLevel->SetPlayer(m_Player.get());
    return m_Player.get();
}

kyWorld_Model* CZephWorldQueryTest::Lift() const
{
    return kyWorld_GetModel(m_SubLevel->GetKyrrexWorld(), 1);
}
