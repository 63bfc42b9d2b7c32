// The engine's table of worlds, without a driver.
#include "EngineFixture.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <vector>

namespace
{
using engine_test::EngineTest;
using engine_test::ErrorLogMentions;

// The fixture keeps the creator's reference to each world made by NewWorld. A RefCount of 1
// therefore means that the engine holds no reference, and 2 means that it holds one.
class EngineWorldTest : public EngineTest
{
protected:
    EngineWorldTest() { Create(); }
    ~EngineWorldTest() override
    {
        for (kyWorld* world : m_Worlds)
            kyWorld_Free(world);
    }

    kyWorld* NewWorld()
    {
        m_Worlds.push_back(kyWorld_Create(nullptr));
        return m_Worlds.back();
    }

    // Copies the used part of the engine's array, so one comparison checks the number of worlds
    // and their order.
    std::vector<kyWorld*> FrameWorlds() const
    {
        return {m_Engine->FrameWorlds, m_Engine->FrameWorlds + m_Engine->NumFrameWorlds};
    }

    std::vector<kyWorld*> m_Worlds; // the creator's references
};

TEST_F(EngineWorldTest, AWorldAddedTwiceNeedsTwoRemovalsAndTheEngineHoldsOneReference)
{
    kyWorld* world = NewWorld();
    // Both flags are cleared first; otherwise a true value below would not prove that adding the
    // world set it.
    m_Engine->TexturesChanged = false;
    world->BitmapsChanged = false;
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, world));
    EXPECT_EQ(world->RefCount, 2);
    EXPECT_TRUE(world->BitmapsChanged);
    EXPECT_TRUE(m_Engine->TexturesChanged);
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, world));
    // The second add is counted without another reference: one for the creator and one for the
    // engine make 2.
    EXPECT_EQ(world->RefCount, 2);

    // This undoes only one of the two adds, so the world must still be listed.
    EXPECT_TRUE(kyEngine_RemoveWorld(m_Engine, world));
    EXPECT_EQ(FrameWorlds(), std::vector<kyWorld*>{world});
    EXPECT_TRUE(kyEngine_RemoveWorld(m_Engine, world));
    EXPECT_EQ(world->RefCount, 1);
    EXPECT_TRUE(FrameWorlds().empty());
    EXPECT_FALSE(kyEngine_RemoveWorld(m_Engine, world));
    EXPECT_TRUE(ErrorLogMentions("not in the engine"));
}

TEST_F(EngineWorldTest, ANinthWorldIsRefusedAndFreedSlotsAreTakenInOrder)
{
    for (int i = 0; i < KY_ENGINE_MAX_WORLDS; ++i)
        ASSERT_TRUE(kyEngine_AddWorld(m_Engine, NewWorld()));
    kyWorld* ninth = NewWorld();
    EXPECT_FALSE(kyEngine_AddWorld(m_Engine, ninth));
    EXPECT_TRUE(ErrorLogMentions("no free world slot"));
    // A refused add must not keep a reference, or the world would outlive its creator.
    EXPECT_EQ(ninth->RefCount, 1);

    // Slots 2 and 5 become free. The ninth world takes slot 2 and slot 5 stays empty, so the list
    // has seven worlds.
    ASSERT_TRUE(kyEngine_RemoveWorld(m_Engine, m_Worlds[2]));
    ASSERT_TRUE(kyEngine_RemoveWorld(m_Engine, m_Worlds[5]));
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, ninth));
    std::vector<kyWorld*> expected = {m_Worlds[0], m_Worlds[1], ninth,      m_Worlds[3],
                                      m_Worlds[4], m_Worlds[6], m_Worlds[7]};
    EXPECT_EQ(FrameWorlds(), expected) << "slot order, the new world in the first free slot";
}

TEST_F(EngineWorldTest, FreeingTheEngineReleasesItsWorlds)
{
    kyWorld* world = NewWorld();
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, world));
    ASSERT_TRUE(kyEngine_AddWorld(m_Engine, world));
    // Two adds are still outstanding, yet only the engine's single reference may be dropped,
    // taking RefCount from 2 to 1.
    kyEngine_Free(m_Engine);
    m_Engine = nullptr;
    EXPECT_EQ(world->RefCount, 1);
}

TEST_F(EngineWorldTest, NullWorldsAreRefused)
{
    EXPECT_FALSE(kyEngine_AddWorld(m_Engine, nullptr));
    EXPECT_FALSE(kyEngine_RemoveWorld(m_Engine, nullptr));
    EXPECT_EQ(m_Engine->NumFrameWorlds, 0);
}
} // namespace
