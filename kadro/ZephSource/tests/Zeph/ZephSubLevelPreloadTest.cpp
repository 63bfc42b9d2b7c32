// Placeholders that keep the actor definitions of a sub level loaded.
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
    void SetUp() override
    {
        CZephActorWorldTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        EnterRoom();
    }

    std::vector<const CZephPreLoadedActor*> Placeholders() const
    {
        std::vector<const CZephPreLoadedActor*> found;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (const auto* placeholder = dynamic_cast<const CZephPreLoadedActor*>(node->m_Object))
                found.push_back(placeholder);
        return found;
    }
};

TEST_F(ZephSubLevelPreloadTest, ActorsOfOneDefinitionShareOnePlaceholderFarOutside)
{
    if (m_SubLevel.IsNull())
        return;
    CZephActor* first = AddActor(NewActor("First"), {60, 60, 64});
    AddActor(NewActor("Second"), {-60, 60, 64});
    const std::vector<const CZephPreLoadedActor*> placeholders = Placeholders();
    ASSERT_EQ(placeholders.size(), 1u);
    const CZephPreLoadedActor* placeholder = placeholders[0];
    EXPECT_EQ(placeholder->GetActorDef().Get(), first->GetActorDef().Get());
    EXPECT_EQ(placeholder->GetName().rfind("preloaded-" + first->GetActorDef()->GetName() + "#", 0), 0u);
    EXPECT_EQ(const_cast<CZephPreLoadedActor*>(placeholder)->GetPosition().X, 9999.0f);
    EXPECT_TRUE(m_SubLevel->IsActorPreloaded(first->GetActorDef()));

    EXPECT_TRUE(m_SubLevel->PreloadActorByName("Figure.act"));
    EXPECT_EQ(Placeholders().size(), 1u) << "preloaded already";
    EXPECT_FALSE(m_SubLevel->PreloadActorByName("Missing.act"));
}
} // namespace
