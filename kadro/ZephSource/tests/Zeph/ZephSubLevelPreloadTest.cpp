// Preloaded actors that keep the actor definitions of a sub level loaded.
#include "ZephActorWorldTest.h"

#include "ZephGO.h"
#include "ZephPreLoadedActor.h"

#include <string>
#include <vector>

namespace
{
class ZephSubLevelPreloadTest : public CZephActorWorldTest
{
protected:
    // A skip or fatal failure raised in the base set-up merely returns from that function, so it
    // has to be asked for here before the room is entered.
    void SetUp() override
    {
        CZephActorWorldTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        EnterRoom();
    }

    // Walks the sub level's linked list of objects and keeps those whose dynamic type matches, in
    // list order.
    std::vector<const CZephPreLoadedActor*> PreloadedActors() const
    {
        std::vector<const CZephPreLoadedActor*> found;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (const auto* preloaded = dynamic_cast<const CZephPreLoadedActor*>(node->m_Object))
                found.push_back(preloaded);
        return found;
    }
};

TEST_F(ZephSubLevelPreloadTest, ActorsOfOneDefinitionShareOnePreloadedActorFarOutside)
{
    // Without a sub level the test ends here instead of calling through a null pointer.
    if (m_SubLevel.IsNull())
        return;
    CZephActor* first = AddActor(NewActor("First"), {60, 60, 64});
    AddActor(NewActor("Second"), {-60, 60, 64});
    const std::vector<const CZephPreLoadedActor*> preloadedActors = PreloadedActors();
    // Has to be an ASSERT, because element 0 is read next.
    ASSERT_EQ(preloadedActors.size(), 1u);
    const CZephPreLoadedActor* preloaded = preloadedActors[0];
    EXPECT_EQ(preloaded->GetActorDef().Get(), first->GetActorDef().Get());
    // With a start position of 0, rfind can match at the very beginning alone, so this is a prefix
    // test; whatever follows the # is left open.
    EXPECT_EQ(preloaded->GetName().rfind("preloaded-" + first->GetActorDef()->GetName() + "#", 0), 0u);
    EXPECT_EQ(const_cast<CZephPreLoadedActor*>(preloaded)->GetPosition().X, 9999.0f);
    EXPECT_TRUE(m_SubLevel->IsActorPreloaded(first->GetActorDef()));

    EXPECT_TRUE(m_SubLevel->PreloadActorByName("Figure.act"));
    EXPECT_EQ(PreloadedActors().size(), 1u) << "preloaded already";
    EXPECT_FALSE(m_SubLevel->PreloadActorByName("Missing.act"));
}
} // namespace
