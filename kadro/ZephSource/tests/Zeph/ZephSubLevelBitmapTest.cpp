// Sub levels hold the counted references of the bitmaps in their world; a bitmap only
// points back at them, and no back-pointer outlives its sub level.
#include "ZephEngineTest.h"

#include "ZephBitmapMgr.h"
#include "ZephLevel.h"
#include "ZephSubLevel.h"

#include "World/kyWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using BitmapPointer = CZephBitmapMgr::BitmapPointer;
using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

// Counts over the global object list, so objects left behind by anything run earlier in the
// process count as well. Each comparison adds 0 or 1.
int LiveObjectsOfClass(const char* a_ClassName)
{
    int count = 0;
    CWexLinkedListIterator<CWexObject> objects(CWexObject::GetObjectList());
    for (CWexObject* object = objects.First(); object; object = objects.Next())
        count += WexGetClassName(*object) == a_ClassName;
    return count;
}

// Keeps the order in which the bitmap lists its sub levels, so the expectations check the sorting
// as well as the members.
std::vector<std::string> SubLevelNames(const BitmapPointer& a_Bitmap)
{
    std::vector<std::string> names;
    for (CZephSubLevel* subLevel : a_Bitmap->GetSubLevels())
        names.push_back(subLevel->GetName());
    return names;
}

// A sub level with an empty world of its own.
SubLevelPointer SubLevelWithWorld(const std::string& a_Name)
{
    SubLevelPointer subLevel = new CZephSubLevel(a_Name);
    // The world is set before the sub level is handed out, because the tests add bitmaps to it
    // straight away.
    subLevel->SetWorld(kyWorld_Create(nullptr));
    return subLevel;
}

class ZephSubLevelBitmapTest : public CZephTest
{
protected:
    void SetUp() override
    {
        CZephTest::SetUp();
        for (const char* name : {"Bitmaps/Spark_01.bmp", "Bitmaps/bn0.bmp"})
            m_Game.WriteFile(name, zeph_engine_test::BitmapFile(2, 2, {90, 90, 90}));
    }
};

TEST_F(ZephSubLevelBitmapTest, BitmapsListTheSubLevelsHoldingThemByName)
{
    auto manager = std::make_unique<CZephBitmapMgr>();
    const BitmapPointer bitmap = manager->GetOrAddBitmapFromFile("Spark_01.bmp");
    {
        // The sub level with the later name is made and filled first, so the expected order 1_1,
        // 1_2 cannot come from the order of adding.
        const SubLevelPointer second = SubLevelWithWorld("SubLevel1_2");
        const SubLevelPointer first = SubLevelWithWorld("SubLevel1_1");
        EXPECT_TRUE(second->AddBitmap(bitmap));
        // The other letter case still yields the bitmap already added, so the assertion against
        // adding twice has to fire.
        EXPECT_WEXASSERT(second->AddBitmap(manager->GetOrAddBitmapFromFile("SPARK_01.bmp")),
                         "! GetBitmapHasBeenAdded( a_Bitmap )");
        EXPECT_TRUE(first->AddBitmap(bitmap));
        EXPECT_TRUE(bitmap->GetIsAddedToWorld());
        EXPECT_TRUE(first->GetBitmapHasBeenAdded(bitmap));
        EXPECT_EQ(SubLevelNames(bitmap), (std::vector<std::string>{"SubLevel1_1", "SubLevel1_2"}));
        // The sub levels hold the counted references; the bitmap holds none of them.
        EXPECT_EQ(bitmap->GetUseCount(), 4);
        // Only the local pointer counts here. A counted back-pointer in the bitmap would make this
        // 2 and keep the sub level alive with its bitmap.
        EXPECT_EQ(first->GetUseCount(), 1);

        second->RemoveBitmap(bitmap);
        EXPECT_EQ(SubLevelNames(bitmap), (std::vector<std::string>{"SubLevel1_1"}));
        EXPECT_FALSE(second->GetBitmapHasBeenAdded(bitmap));
        EXPECT_WEXASSERT(second->RemoveBitmap(bitmap), "GetBitmapHasBeenAdded( a_Bitmap )");
    }
    // The first sub level still held the bitmap when the block ended, so its destruction alone
    // must have cleared the back-pointer.
    EXPECT_FALSE(bitmap->GetIsAddedToWorld());
    // Of the four references the two of the sub levels are gone; the local pointer and the
    // manager's remain.
    EXPECT_EQ(bitmap->GetUseCount(), 2);
}

TEST_F(ZephSubLevelBitmapTest, NoBitmapOrSubLevelIsLeftHoweverTheSubLevelGoes)
{
    enum class EEnd
    {
        Left,
        ForcedOutByItsLevel,
        Released,
    };
    for (const EEnd end : {EEnd::Left, EEnd::ForcedOutByItsLevel, EEnd::Released})
    {
        SCOPED_TRACE(static_cast<int>(end));
        auto manager = std::make_unique<CZephBitmapMgr>();
        {
            CWexRCPointer<CZephLevel> level = new CZephLevel("Level1");
            SubLevelPointer subLevel = SubLevelWithWorld("SubLevel1_1");
            for (const char* name : {"Spark_01.bmp", "bn0.bmp"})
                EXPECT_TRUE(subLevel->AddBitmap(manager->GetOrAddBitmapFromFile(name)));
            // A sub level to be released joins no level, so the local pointer is its only owner
            // and clearing it below destroys it.
            if (end != EEnd::Released)
                level->AddSubLevel(subLevel);
            if (end == EEnd::Left)
            {
                // Leaving has to empty the bitmap list while the level and the local pointer still
                // keep the sub level alive.
                subLevel->Exit();
                EXPECT_EQ(subLevel->GetBitmapCount(), 0);
                EXPECT_FALSE(manager->FindBitmap("bn0.bmp")->GetIsAddedToWorld());
            }
            // For the two cases with a level this hands sole ownership to the level, which then
            // drops the sub level in RemoveSubLevels() or at the end of the block.
            subLevel = SubLevelPointer();
            if (end == EEnd::ForcedOutByItsLevel)
                level->RemoveSubLevels();
        }
        // Checked outside the block, once the level and its references are gone.
        EXPECT_EQ(LiveObjectsOfClass("CZephSubLevel"), 0);
        EXPECT_NO_THROW(manager->CheckNoneInUse());
        // The manager keeps bitmaps that no sub level uses, so it has to go before the live
        // bitmaps are counted.
        manager.reset();
        EXPECT_EQ(LiveObjectsOfClass("CZephBitmap"), 0);
    }
}
} // namespace
