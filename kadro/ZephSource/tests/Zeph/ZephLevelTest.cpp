/*
 * Checks how a level keeps, finds and releases its sub levels. The level holds them sorted by name
 * through counted pointers, and every lookup goes by name, index or world file over that one
 * sorted list. Adding refuses null and a name already present, which keeps lookups by name
 * unambiguous. Removing demands that the level holds the last reference, so the tests count the
 * sub levels alive in the whole process to see what was really deleted.
 */
#include "ZephLevelTest.h"

#include "ZephBuiltinNames.h"
#include "ZephLevel.h"

namespace
{
CWexRCPointer<CZephSubLevel> MakeSubLevel(const std::string& a_Name, const std::string& a_WorldFile = "")
{
    CWexRCPointer<CZephSubLevel> subLevel = new CZephSubLevel(a_Name);
    subLevel->SetWorldFileName(a_WorldFile);
    return subLevel;
}

// Walks the list of all live CWexObjects and adds 1 for each whose class name matches. The result
// covers the whole process, so a sub level left over from elsewhere would raise it too.
int LiveSubLevels()
{
    int count = 0;
    CWexLinkedListIterator<CWexObject> objects(CWexObject::GetObjectList());
    for (CWexObject* object = objects.First(); object; object = objects.Next())
        count += WexGetClassName(*object) == "CZephSubLevel";
    return count;
}

std::vector<std::string> Names(const CZephLevel& a_Level)
{
    std::vector<std::string> names;
    for (int i = 0; i < a_Level.GetSubLevelCount(); ++i)
        names.push_back(a_Level.GetSubLevel(i)->GetName());
    return names;
}
} // namespace

TEST_F(ZephLevelTest, SubLevelsSortInTheByteOrderOfTheirNames)
{
    CWexRCPointer<CZephLevel> level = new CZephLevel("Level1");
    // Added out of order on purpose. In byte order "1_10" comes before "1_2" because '1' is less
    // than '2', and "Sublevel1_3" comes last because a small 'l' follows the capital 'L'.
    for (const char* name : {"SubLevel1_2", "SubLevel1_10", "SubLevel1_2b", "SubLevel1_1", "Sublevel1_3"})
        level->AddSubLevel(MakeSubLevel(name));
    EXPECT_EQ(Names(*level), (std::vector<std::string>{"SubLevel1_1", "SubLevel1_10", "SubLevel1_2",
                                                       "SubLevel1_2b", "Sublevel1_3"}));
    // The index is the place in the sorted list, not the order of adding: "SubLevel1_2b" was added
    // third and has index 3.
    EXPECT_EQ(level->GetSubLevelIndex("SubLevel1_2b"), 3);
    EXPECT_EQ(level->GetSubLevelIndex("sublevel1_2b"), -1);
    EXPECT_EQ(level->FindSubLevelByName("SubLevel1_10")->GetName(), "SubLevel1_10");
    EXPECT_TRUE(level->FindSubLevelByName("sublevel1_1").IsNull());
    EXPECT_TRUE(level->FindSubLevelByName("SubLevel1_4").IsNull());
    EXPECT_EQ(ZephCompareLevelName("Level1", level), CR_EQUAL);
    // The result describes the name relative to the level: "level1" is greater than "Level1", as
    // small letters follow capitals.
    EXPECT_EQ(ZephCompareLevelName("level1", level), CR_GREATER);
    EXPECT_EQ(ZephCompareLevelName("Level0", level), CR_LESS);
}

TEST_F(ZephLevelTest, WorldFilesAreFoundWithoutRegardToCase)
{
    CWexRCPointer<CZephLevel> level = new CZephLevel("Level1");
    level->AddSubLevel(MakeSubLevel("SubLevel1_1", "Level1_1.bsp"));
    level->AddSubLevel(MakeSubLevel("SubLevel1_1b", "LEVEL1_1.BSP"));
    level->AddSubLevel(MakeSubLevel("SubLevel1_2", "Level1_2.BSP"));
    struct SCase
    {
        const char* m_FileName;
        const char* m_SubLevel; // null for none
    };
    // Two sub levels share one world file when case is ignored, so the first two rows tell the two
    // searches apart. "level1_2" has no direct match and is found as "level1_2.BSP".
    const SCase cases[] = {
        {"Level1_1.bsp", "SubLevel1_1b"}, // the last match of the name
        {"Level1_1", "SubLevel1_1"},      // the first match with ".BSP" appended
        {"level1_2", "SubLevel1_2"},      {"Level1_3", nullptr}, {"", nullptr},
    };
    for (const SCase& c : cases)
    {
        CWexRCPointer<CZephSubLevel> found = level->FindSubLevelByWorldFile(c.m_FileName);
        if (c.m_SubLevel)
            EXPECT_EQ(found.IsNotNull() ? found->GetName() : "none", c.m_SubLevel) << c.m_FileName;
        else
            EXPECT_TRUE(found.IsNull()) << c.m_FileName;
    }
}

TEST_F(ZephLevelTest, AnEmptyLevelFindsNothing)
{
    CWexRCPointer<CZephLevel> level = new CZephLevel("ad-hoc level");
    EXPECT_EQ(level->GetName(), "ad-hoc level");
    EXPECT_EQ(level->GetSubLevelCount(), 0);
    EXPECT_EQ(level->GetSubLevelIndex("SubLevel1_1"), -1);
    EXPECT_TRUE(level->FindSubLevelByName("SubLevel1_1").IsNull());
    EXPECT_TRUE(level->FindSubLevelByWorldFile("Level1_1.bsp").IsNull());
    EXPECT_FALSE(level->GetIsLastLevelOfRun());
    EXPECT_WEXASSERT(level->GetSubLevel(0), "(a_Index >= 0) && (a_Index<m_SubLevels.Count())");
}

TEST_F(ZephLevelTest, SubLevelNamesAreUniqueAndPresent)
{
    CWexRCPointer<CZephLevel> level = new CZephLevel("Level1");
    level->AddSubLevel(MakeSubLevel("SubLevel1_1"));
    EXPECT_WEXASSERT(level->AddSubLevel(CWexRCPointer<CZephSubLevel>()), "a_SubLevel != 0");
    EXPECT_WEXASSERT(level->AddSubLevel(MakeSubLevel("SubLevel1_1")),
                     "FindSubLevelByName( a_SubLevel->GetName() )== 0");
    // The refused calls must leave the list as it was.
    EXPECT_EQ(level->GetSubLevelCount(), 1);
}

TEST_F(ZephLevelTest, TheLevelDeletesItsSubLevelsAndRefusesWhenOneIsStillHeld)
{
    CWexRCPointer<CZephLevel> level = new CZephLevel("Level1");
    level->AddSubLevel(MakeSubLevel("SubLevel1_1"));
    level->AddSubLevel(MakeSubLevel("SubLevel1_2"));
    // A second reference beside the level's own, which brings the use count to 2.
    CWexRCPointer<CZephSubLevel> held = level->FindSubLevelByName("SubLevel1_2");
    EXPECT_EQ(LiveSubLevels(), 2);
    try
    {
        level->RemoveSubLevels();
        ADD_FAILURE() << "a held sub level was deleted";
    }
    catch (const CWexTestAssertion& e)
    {
        EXPECT_EQ(e.GetExpression(), "m_SubLevels[ i ]->GetUseCount()==1");
        EXPECT_EQ(e.GetMessage(), "sublevel SubLevel1_2 is still in use");
    }
    // Removal runs in index order: SubLevel1_1 was deleted before the check on SubLevel1_2 threw,
    // so one is left.
    EXPECT_EQ(LiveSubLevels(), 1);
    EXPECT_EQ(held.Get()->GetUseCount(), 2);
    // Released before the level, so that the level holds the only reference when it goes and can
    // delete the sub level.
    held = CWexRCPointer<CZephSubLevel>();
    level = CWexRCPointer<CZephLevel>();
    EXPECT_EQ(LiveSubLevels(), 0);
}
