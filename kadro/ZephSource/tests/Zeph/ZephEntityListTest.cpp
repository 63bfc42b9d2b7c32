/*
 * Checks how a list manager collects a world's entities by class name. Each test makes worlds in
 * memory through the fixture, hands one to a CZephEntityListMgr and asks it for lists:
 * GetEntityList builds a list on first use, while FindEntityList only looks. The lists point into
 * the current world's records, so a change of world ends them.
 */
#include "ZephEntityListTest.h"

#include "ZephEntityList.h"

#include "Entities/kyEntity.h"

namespace
{
const CEntityName ITEM("Item");
const CEntityName ITEM_UPPER("ITEM");
const CEntityName DOOR("Door");
const CEntityName LAMP("Lamp");
const CEntityName NOTHING("Nothing");

// Laid over the entity's record to read its number, so it has to match the single int field that
// CreateItemWorld declares for "Item".
struct SItemRecord
{
    int32_t m_Number;
};

class ZephEntityListTest : public CZephEntityWorldTest
{
protected:
    // A world with one "Item" per number, and one "Door".
    kyWorld* CreateItemWorld(const std::vector<int>& a_Numbers)
    {
        std::vector<worldfiles::Entity> entities = {Typedef("Item", {{"number", "int"}}),
                                                    Typedef("Door", {})};
        for (const int number : a_Numbers)
            entities.push_back({{"classname", "Item"}, {"number", std::to_string(number)}});
        entities.push_back({{"classname", "Door"}});
        return CreateWorld(entities);
    }

    static std::vector<int> Numbers(const CZephEntityList& a_List)
    {
        std::vector<int> numbers;
        for (int index = 0; index < a_List.GetCount(); ++index)
            numbers.push_back(static_cast<const SItemRecord*>(a_List.GetEntity(index))->m_Number);
        return numbers;
    }
};
} // namespace

TEST_F(ZephEntityListTest, AListHoldsTheRecordsOfItsClassInWorldOrderAndIsBuiltOnce)
{
    kyWorld* world = CreateItemWorld({7, 3, 9});
    CZephEntityListMgr lists;
    lists.SetWorld(world);
    // Looking for a list does not build one, even though the world has items.
    EXPECT_EQ(lists.FindEntityList(ITEM), nullptr);

    CZephEntityList* items = lists.GetEntityList(ITEM);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetName(), "Item");
    EXPECT_EQ(Numbers(*items), (std::vector<int>{7, 3, 9}));
    kyEntity_Set* set = kyWorld_GetEntitySet(world, "Item");
    // The same address, not just an equal number: the list hands out the world's own records.
    EXPECT_EQ(items->GetEntity(0), kyEntity_GetUserData(kyEntitySet_GetNextEntity(set, nullptr)));

    EXPECT_EQ(lists.GetEntityList(ITEM), items);
    EXPECT_EQ(lists.FindEntityList(ITEM), items);
    EXPECT_EQ(lists.GetListCount(), 1);
}

TEST_F(ZephEntityListTest, ClassesWithoutEntitiesGetEmptyListsThatAreKept)
{
    CZephEntityListMgr lists;
    lists.SetWorld(CreateItemWorld({1}));
    // One name has no class in this world and neither has the other; both still get a list, so a
    // repeated question finds the empty one.
    for (const CEntityName* name : {&LAMP, &NOTHING})
    {
        SCOPED_TRACE(name->GetName());
        CZephEntityList* list = lists.GetEntityList(*name);
        EXPECT_EQ(list->GetCount(), 0);
        EXPECT_EQ(lists.FindEntityList(*name), list);
    }
    EXPECT_EQ(lists.GetListCount(), 2);
}

TEST_F(ZephEntityListTest, NamesCompareWithLetterCaseAndStayInOrder)
{
    CZephEntityListMgr lists;
    lists.SetWorld(CreateItemWorld({1, 2}));
    // Inserted out of order: each is found again by bisection.
    const CEntityName* names[] = {&NOTHING, &ITEM, &LAMP, &DOOR, &ITEM_UPPER};
    std::vector<CZephEntityList*> built;
    for (const CEntityName* name : names)
        built.push_back(lists.GetEntityList(*name));
    for (size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(lists.FindEntityList(*names[i]), built[i]) << names[i]->GetName();
    EXPECT_NE(built[1], built[4]) << "Item and ITEM are two lists";
    // The world finds its class sets without regard to case.
    EXPECT_EQ(built[4]->GetCount(), 2);
    EXPECT_EQ(built[3]->GetCount(), 1);
}

TEST_F(ZephEntityListTest, AnotherWorldDropsTheListsAndTheSameWorldKeepsThem)
{
    kyWorld* first = CreateItemWorld({1, 2});
    kyWorld* second = CreateItemWorld({5});
    CZephEntityListMgr lists;
    lists.SetWorld(first);
    CZephEntityList* items = lists.GetEntityList(ITEM);
    // Setting the world that is already set must not clear anything, so pointers to its lists stay
    // usable.
    lists.SetWorld(first);
    EXPECT_EQ(lists.FindEntityList(ITEM), items);

    // From here on the old list pointer must not be used, because its list went with the first
    // world.
    lists.SetWorld(second);
    EXPECT_EQ(lists.GetListCount(), 0);
    EXPECT_EQ(lists.GetWorld(), second);
    EXPECT_EQ(Numbers(*lists.GetEntityList(ITEM)), std::vector<int>{5});

    lists.SetWorld(nullptr);
    EXPECT_EQ(lists.GetListCount(), 0);
    EXPECT_EQ(lists.GetWorld(), nullptr);
}

TEST_F(ZephEntityListTest, IndicesOutsideTheListAndAMissingWorldFailTheirAssertions)
{
    CZephEntityListMgr lists;
    EXPECT_WEXASSERT(lists.GetEntityList(ITEM), "m_World != 0");
    // The failed request leaves no half-made list behind.
    EXPECT_EQ(lists.GetListCount(), 0);

    lists.SetWorld(CreateItemWorld({1, 2}));
    const CZephEntityList* items = lists.GetEntityList(ITEM);
    // With two items the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_WEXASSERT(items->GetEntity(2), "a_Index>=0 && a_Index<Count()");
    EXPECT_WEXASSERT(items->GetEntity(-1), "a_Index>=0 && a_Index<Count()");
    // CreateEntityList refuses a name that already has a list; GetEntityList is the call that can
    // be repeated.
    EXPECT_WEXASSERT(lists.CreateEntityList(ITEM), "! exist");
    EXPECT_EQ(lists.GetListCount(), 1);
}
