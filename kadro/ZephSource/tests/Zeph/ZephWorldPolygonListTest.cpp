/*
 * Checks the shared list that gathers debug polygons while they are drawn into a world. The first
 * request creates the list and installs it as the current debug list; freeing it uninstalls it and
 * takes its polygons out of the world it is given. The list is global to the program, so the
 * fixture resets it before and after each test.
 */
#include "ZephWorldPolygonList.h"
#include "ZephTest.h"

#include "Engine/kyExtBox.h"
#include "World/kyUser.h"
#include "World/kyWorld.h"

namespace
{
class ZephWorldPolygonListTest : public CZephTest
{
protected:
    void SetUp() override
    {
        CZephTest::SetUp();
        ZephResetWorldObjectListForTests();
        // An empty world: one leaf in a box from -1000 to 1000.
        m_World = kyWorld_Create(nullptr);
        ASSERT_TRUE(m_World);
    }
    void TearDown() override
    {
        // Comes before the world is freed, so that no list outlives the world its polygons belong
        // to.
        ZephResetWorldObjectListForTests();
        kyWorld_Free(m_World);
        CZephTest::TearDown();
    }

    // Names no list: the polygons reach whichever debug list is installed at the time.
    void DrawBox() { WexDrawDebugBoxRGB(m_World, {0, 0, 0}, kyExtBox{{-1, -1, -1}, {1, 1, 1}}, 255, 0, 0); }

    kyWorld* m_World = nullptr;
};
} // namespace

TEST_F(ZephWorldPolygonListTest, TheListCollectsDebugPolygonsUntilItIsFreedFromTheWorld)
{
    EXPECT_FALSE(ZephWorldObjectListExists());
    CWexDebugPolyList& list = ZephGetWorldObjectList();
    EXPECT_TRUE(ZephWorldObjectListExists());
    EXPECT_EQ(&ZephGetWorldObjectList(), &list);
    EXPECT_EQ(list.Count(), 0);

    DrawBox();
    // Twelve edges of three quadrilaterals each.
    EXPECT_EQ(list.Count(), 36);
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 36);

    ZephFreeWorldObjectList(m_World);
    EXPECT_FALSE(ZephWorldObjectListExists());
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 0);
    EXPECT_EQ(WexGetDebugPolyList(), nullptr);

    // The next list starts empty.
    EXPECT_EQ(ZephGetWorldObjectList().Count(), 0);
}

TEST_F(ZephWorldPolygonListTest, FreeingWithoutAListOrWithoutAWorldTouchesNoWorld)
{
    ZephFreeWorldObjectList(m_World);
    EXPECT_FALSE(ZephWorldObjectListExists());

    ZephGetWorldObjectList();
    DrawBox();
    ZephFreeWorldObjectList(nullptr);
    EXPECT_FALSE(ZephWorldObjectListExists());
    EXPECT_EQ(kyWorld_GetNumUserPolys(m_World), 36) << "the polygons stay with their world";
    EXPECT_EQ(WexGetDebugPolyList(), nullptr);
}

TEST_F(ZephWorldPolygonListTest, AnotherDebugListInstalledLaterIsLeftAlone)
{
    ZephGetWorldObjectList();
    CWexDebugPolyList other;
    WexSetDebugPolyList(&other);
    ZephFreeWorldObjectList(m_World);
    EXPECT_EQ(WexGetDebugPolyList(), &other);
    // The list is a local variable, so it must be uninstalled before it goes out of scope.
    WexSetDebugPolyList(nullptr);
}
