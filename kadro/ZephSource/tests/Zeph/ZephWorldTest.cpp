/*
 * Checks how a world object takes its name, position and respawn handling from an entity record,
 * and that firing the init event stays quiet in a sub level that has no such object. Records come
 * from a helper that fixes the origin at (1, 2, 3).
 */
#include "ZephGOTest.h"

#include "ZephWorld.h"

#include <string>

namespace
{
using ZephWorldTest = ZephGOTest;

SZephWorldEntity Entity(const char* a_Name, const char* a_RespawnText)
{
    SZephWorldEntity entity{};
    entity.m_Origin = kyVec3d{1.0f, 2.0f, 3.0f};
    entity.m_Name = a_Name;
    entity.m_RespawnText = a_RespawnText;
    return entity;
}

TEST_F(ZephWorldTest, TheWorldObjectIsNamedAfterItsEntityAndKnowsWhetherTheScriptHandlesRespawns)
{
    // The order of the rows matters: the number after # runs on from object to object, even when
    // the name changes. A null name gives the object the name World but leaves the Wex name empty,
    // and both null and empty respawn text mean no handler.
    const struct
    {
        const char* m_Name;
        const char* m_RespawnText;
        const char* m_ObjectName;
        const char* m_WexName;
        bool m_HasRespawnHandler;
    } rows[] = {
        {"Castle", "Respawned", "Castle#0", "Castle", true},
        {"Castle", "", "Castle#1", "Castle", false},
        {nullptr, nullptr, "World#2", "", false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_ObjectName);
        const SZephWorldEntity entity = Entity(row.m_Name, row.m_RespawnText);
        CZephGO* object = CZephWorld::CreateFromEntity(&entity);
        auto* world = dynamic_cast<CZephWorld*>(object);
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->GetName(), row.m_ObjectName);
        EXPECT_EQ(world->GetWexName(), row.m_WexName);
        EXPECT_EQ(world->GetHasRespawnHandler(), row.m_HasRespawnHandler);
        EXPECT_FALSE(world->GetEnabled()) << "no frame calls";
        world->SetPosition(kyVec3d{9.0f, 9.0f, 9.0f});
        EXPECT_EQ(world->GetPosition().Z, 3.0f) << "the entity's origin";
        delete object;
    }
}

TEST_F(ZephWorldTest, ASubLevelWithoutWorldEntityFiresNothing)
{
    Add(new CZephTestGO("Door"));
    const std::string before = ErrorLog();
    CZephWorld::FireWorldInitEvent(m_Owner.Get());
    EXPECT_EQ(ErrorLog(), before);
}
} // namespace
