// The target list in the box room: enemies of the sample figure and plain points as
// buttons, seen from an enemy that stands in for the hero's body.
#include "KdTargetList.h"
#include "KdEnemyDouble.h"
#include "KdHeroTest.h"

#include "WexUtils.h"
#include "ZephActor.h"

#include "World/kyWorld.h"

#include <numbers>

namespace
{
using kd_hero_test::CPoint;

// An enemy serves as the origin of the searches, and targets are placed by their distance from its
// eye. The list is a single shared instance that remembers its last answer, so a test that wants a
// fresh search has to remove an entry or move the clock on.
class KdTargetListTest : public kd_hero_test::CKdHeroTest
{
protected:
    void SetUp() override
    {
        CKdHeroTest::SetUp();
        if (IsSkipped())
            return;
        m_Origin = AddEnemy({100.0f, FLOOR_Y, 64.0f});
        m_Eye = m_Origin->GetPosition();
        // The eye sits at 0.8 of the height of the box's top above the position. Targets placed at
        // this height are at their exact distance from it, which the range cases depend on.
        m_Eye.Y += 0.8f * m_Origin->GetCollisionBox().Max.Y;
    }

    // The eye moved along -X: what the tests aim at.
    kyVec3d Ahead(float a_Distance) const { return {m_Eye.X - a_Distance, m_Eye.Y, m_Eye.Z}; }
    // The heading is taken from the angle function instead of being written as a number, so the
    // tests keep to its convention for zero and direction.
    float Heading() const { return WexGetAngleXZ(kyVec3d{-1.0f, 0.0f, 0.0f}); }

    int Find(float a_Range, CZephActor*& a_Actor, CZephGO*& a_Button, float a_Heading)
    {
        // The angle passed is the full width of the cone: pi means half of pi to either side of
        // the heading.
        return CKdTargetList::Instance().FindTarget(m_Origin, a_Heading, std::numbers::pi_v<float>, a_Range,
                                                    a_Actor, a_Button);
    }
    int Find(float a_Range, CZephActor*& a_Actor, CZephGO*& a_Button)
    {
        return Find(a_Range, a_Actor, a_Button, Heading());
    }

    CKdEnemyDouble* m_Origin = nullptr;
    kyVec3d m_Eye = {};
};
} // namespace

TEST_F(KdTargetListTest, AnEnemyBeatsANearerButtonAndButtonsReachNineTimesTheRange)
{
    CKdTargetList& list = CKdTargetList::Instance();
    CKdEnemyDouble* enemy = AddEnemy(Ahead(100.0f));
    CPoint button("Button", Ahead(50.0f));
    list.AddActor(enemy);
    list.AddButton(&button);

    CZephActor* actor = nullptr;
    // It starts out as the button, not as null, so that the search has something to clear.
    CZephGO* found = &button;
    EXPECT_EQ(Find(150.0f, actor, found), CKdTargetList::TARGET_ACTOR);
    EXPECT_EQ(actor, enemy);
    EXPECT_EQ(found, nullptr) << "both outputs cleared first";

    // Out of the actor's range the button is found, as far as nine times the range.
    list.RemoveActor(enemy);
    // With a range of 10 buttons are searched up to 90, and this one lies at 50. The clock has not
    // moved since the first search; the removal above is what makes the list look again.
    EXPECT_EQ(Find(10.0f, actor, found), CKdTargetList::TARGET_BUTTON);
    EXPECT_EQ(found, &button);
    EXPECT_EQ(actor, nullptr);
    list.RemoveButton(&button);
    EXPECT_EQ(Find(10.0f, actor, found), CKdTargetList::TARGET_NONE);
    EXPECT_EQ(found, nullptr);
}

TEST_F(KdTargetListTest, OnlyWhatLiesInsideTheRangeAndTheConeIsFound)
{
    CKdTargetList& list = CKdTargetList::Instance();
    CKdEnemyDouble* enemy = AddEnemy(Ahead(100.0f));
    list.AddActor(enemy);
    struct SCase
    {
        const char* What;
        float Range;
        float Heading;
        int Kind;
    };
    // Half the cone's width, so the two edge cases lie 0.001 inside and 0.001 outside it.
    constexpr float HALF_PI = std::numbers::pi_v<float> / 2.0f;
    const float ahead = Heading();
    // The range itself is excluded: an enemy at 100 is missed with a range of 100 and found with
    // 100.01.
    const SCase cases[] = {
        {"exactly at the range", 100.0f, ahead, CKdTargetList::TARGET_NONE},
        {"just inside the range", 100.01f, ahead, CKdTargetList::TARGET_ACTOR},
        {"inside the cone's edge", 200.0f, ahead + HALF_PI - 0.001f, CKdTargetList::TARGET_ACTOR},
        {"outside the cone's edge", 200.0f, ahead + HALF_PI + 0.001f, CKdTargetList::TARGET_NONE},
        {"behind", 200.0f, ahead + 2.0f * HALF_PI, CKdTargetList::TARGET_NONE},
    };
    for (const SCase& test : cases)
    {
        // The clock stands still between the cases, so without this removal the answer of the case
        // before would be given again, whatever the new range or heading.
        list.RemoveActor(enemy);
        list.AddActor(enemy);
        CZephActor* actor = nullptr;
        CZephGO* button = nullptr;
        EXPECT_EQ(Find(test.Range, actor, button, test.Heading), test.Kind) << test.What;
    }
}

TEST_F(KdTargetListTest, TheNearestVisibleEnemyInRegistrationOrderOfEqualDistances)
{
    CKdTargetList& list = CKdTargetList::Instance();
    CKdEnemyDouble* far = AddEnemy(Ahead(150.0f));
    // This enemy and the next are mirror images about the line of sight, both sqrt(60 * 60 + 30 *
    // 30) = 67.08 from the eye, so distance cannot decide between them.
    CKdEnemyDouble* first = AddEnemy({m_Eye.X - 60.0f, m_Eye.Y, m_Eye.Z + 30.0f});
    CKdEnemyDouble* second = AddEnemy({m_Eye.X - 60.0f, m_Eye.Y, m_Eye.Z - 30.0f});
    CKdEnemyDouble* off = AddEnemy(Ahead(20.0f));
    // At 20 units it would win by distance if disabled actors counted.
    off->SetEnabled(false);
    // The second goes in before the first, although it was made later, so that the order of
    // registration is tested and not that of creation.
    for (CZephActor* actor : {static_cast<CZephActor*>(far), static_cast<CZephActor*>(second),
                              static_cast<CZephActor*>(first), static_cast<CZephActor*>(off)})
        list.AddActor(actor);
    CZephActor* actor = nullptr;
    CZephGO* button = nullptr;
    EXPECT_EQ(Find(200.0f, actor, button), CKdTargetList::TARGET_ACTOR);
    EXPECT_EQ(actor, second) << "registered before the other at the same distance; the disabled one skipped";
}

TEST_F(KdTargetListTest, AnEnemyHiddenBehindTheLiftLosesToAFartherVisibleOne)
{
    CKdTargetList& list = CKdTargetList::Instance();
    CKdEnemyDouble* near = AddEnemy({m_Eye.X - 100.0f, FLOOR_Y, m_Eye.Z});
    // At the same height as the near one and sqrt(120 * 120 + 60 * 60) = 134 away on the floor
    // plan, so it is the farther of the two yet inside the range of 200.
    CKdEnemyDouble* far = AddEnemy({m_Eye.X - 120.0f, FLOOR_Y, m_Eye.Z + 60.0f});
    list.AddActor(near);
    list.AddActor(far);
    CZephActor* actor = nullptr;
    CZephGO* button = nullptr;
    EXPECT_EQ(Find(200.0f, actor, button), CKdTargetList::TARGET_ACTOR);
    EXPECT_EQ(actor, near) << "in sight, the nearer one";

    // The lift block (x -32..32, z 0..16 about its place, 32 high) moves between the
    // origin and the near enemy.
    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    kyXForm3d place;
    kyXForm3d_SetIdentity(&place);
    // The block now covers x 10 to 74 and 8 units to either side of the eye's z, across the
    // straight line to the near enemy. The line to the far one has already drifted 13 units
    // sideways at x 74 (26 / 120 * 60) and passes beside it.
    place.Translation = {42.0f, FLOOR_Y, m_Eye.Z - 8.0f};
    kyWorld_SetModelXForm(world, kyWorld_GetModel(world, 1), &place);
    // Without a full interval on the clock the search could return the near enemy from its cache
    // and would not look at the moved block.
    Now() += CKdTargetList::SEARCH_INTERVAL;
    EXPECT_EQ(Find(200.0f, actor, button), CKdTargetList::TARGET_ACTOR);
    EXPECT_EQ(actor, far);
}

TEST_F(KdTargetListTest, SearchesWithin500msAgreeUntilARemovalMakesTheCacheStale)
{
    CKdTargetList& list = CKdTargetList::Instance();
    CKdEnemyDouble* enemy = AddEnemy(Ahead(100.0f));
    CKdEnemyDouble* other = AddEnemy(Ahead(120.0f));
    list.AddActor(enemy);
    list.AddActor(other);
    CZephActor* actor = nullptr;
    CZephGO* button = nullptr;
    ASSERT_EQ(Find(150.0f, actor, button), CKdTargetList::TARGET_ACTOR);
    ASSERT_EQ(actor, enemy);

    // Out of the cone, yet 100 ms later the answer is the cached one.
    enemy->SetPosition({m_Eye.X + 100.0f, m_Eye.Y, m_Eye.Z});
    // The enemy now stands behind the origin, so a fresh search would give the other one; getting
    // the old answer proves that the cache was used.
    Now() += 100;
    EXPECT_EQ(Find(150.0f, actor, button), CKdTargetList::TARGET_ACTOR);
    EXPECT_EQ(actor, enemy);
    // 500 ms after the search the list looks again.
    Now() += 400;
    // 100 + 400 is exactly the interval, which already counts as over.
    EXPECT_EQ(Find(150.0f, actor, button), CKdTargetList::TARGET_ACTOR);
    EXPECT_EQ(actor, other);
    // A removal of any entry searches at once.
    enemy->SetPosition(Ahead(50.0f));
    CPoint gone("Gone", kyVec3d{});
    // This button was never added. The removal still drops the cached answer, and as the clock has
    // not moved, nothing else can explain that the enemy is found again at 50.
    list.RemoveButton(&gone);
    EXPECT_EQ(Find(150.0f, actor, button), CKdTargetList::TARGET_ACTOR);
    EXPECT_EQ(actor, enemy);
}

TEST_F(KdTargetListTest, FreezingReachesOnlyEnabledEnemyBodies)
{
    CKdTargetList& list = CKdTargetList::Instance();
    CKdEnemyDouble* awake = AddEnemy(Ahead(100.0f));
    CKdEnemyDouble* off = AddEnemy(Ahead(120.0f));
    off->SetEnabled(false);
    // An actor that is no enemy: the freeze has to pass over it although it is in the same list.
    auto* plain = new CZephActor(CZephGO::MakeNumberedName("Plain"), "Figure.act");
    m_SubLevel->AddGameObject(plain);
    // The casts give the braced list one element type; with mixed pointer types the loop could not
    // deduce it.
    for (CZephActor* actor : {static_cast<CZephActor*>(awake), static_cast<CZephActor*>(off), plain})
        list.AddActor(actor);

    list.FreezeEnemies();
    EXPECT_TRUE(awake->IsFrozen());
    EXPECT_FALSE(off->IsFrozen());
    list.UnFreezeEnemies();
    EXPECT_FALSE(awake->IsFrozen());
}

TEST_F(KdTargetListTest, NullEntriesFailTheirAssertions)
{
    CKdTargetList& list = CKdTargetList::Instance();
    EXPECT_WEXASSERT(list.AddActor(nullptr), "a_Actor");
    EXPECT_WEXASSERT(list.RemoveActor(nullptr), "a_Actor");
    EXPECT_WEXASSERT(list.AddButton(nullptr), "a_Button");
    EXPECT_WEXASSERT(list.RemoveButton(nullptr), "a_Button");
    // The refused calls left nothing behind in either list.
    EXPECT_EQ(list.GetActorCount() + list.GetButtonCount(), 0);
}
