/*
 * Checks an array that keeps objects with a state and a stored flag in sort order, and a selection
 * that remembers marked customers by key. The array does not free its objects when it is
 * destroyed, so the fixture calls FreeAppObjs first. Objects made by Klant belong to the caller
 * until they are released into an item. Searches and sorting work in memory; the selection test
 * also opens the database, because it reads marked customers back through a list.
 */
#include "DAOFixture.h"
#include "TestObjList.h"

#include "AppModel.h"
#include "AppObjListSelection.h"
#include "AppObjStateArray.h"

#include <limits>

using namespace klantmodel;

namespace
{
// Customers sorted by name, then key.
class BaseLibStateArray : public BaseLibDAO
{
protected:
    void SetUp() override
    {
        BaseLibDAO::SetUp();
        m_Array = std::make_unique<TAppExtObjStateArray>(ByName(), 4);
    }
    void TearDown() override
    {
        // Must come before the reset: destroying the array would leave the objects that Add and
        // InsertSorted took over unfreed.
        m_Array->FreeAppObjs();
        m_Array.reset();
        BaseLibDAO::TearDown();
    }

    static const TAppSortOrder* ByName()
    {
        return GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0);
    }
    static std::unique_ptr<TKlant> Klant(int32_t a_Key, const char* a_Naam, const char* a_Opmerking = "")
    {
        auto klant = Create<TKlant>();
        klant->ID->SetValue(a_Key);
        klant->Naam->SetValue(a_Naam);
        klant->Opmerking->SetValue(a_Opmerking);
        return klant;
    }
    // Appends at the end without looking at the order, which gives Sort something to do.
    void Add(int32_t a_Key, const char* a_Naam, uint8_t a_State = OS_UNCHANGED)
    {
        m_Array->Add(TAppObjStateItem{Klant(a_Key, a_Naam).release(), a_State, true});
    }
    // "name/key" of every element in order.
    std::string Names() const
    {
        std::string names;
        for (int i = 0; i < m_Array->GetCount(); ++i)
        {
            const auto* klant = static_cast<const TKlant*>(m_Array->GetAppObj(i));
            names += klant->Naam->GetValue() + "/" + std::to_string(klant->ID->GetValue()) + " ";
        }
        return names;
    }

    std::unique_ptr<TAppExtObjStateArray> m_Array;
};

TEST_F(BaseLibStateArray, SearchesFindEqualObjectsAndSortedPlaces)
{
    int32_t index = 0;
    const auto jan = Klant(1, "Jan");
    EXPECT_FALSE(m_Array->FindAppObj(jan.get(), index));
    // A search in an empty array has no neighbour to point at and gives the smallest int32 instead
    // of 0.
    EXPECT_EQ(index, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(m_Array->InsertSorted(TAppObjStateItem{Klant(1, "Jan").release(), OS_UNCHANGED, true}), 0);
    EXPECT_EQ(m_Array->InsertSorted(TAppObjStateItem{Klant(3, "Piet").release(), OS_INSERTED, false}), 1);
    // Kees belongs between Jan and Piet, so it takes index 1 and Piet moves to 2.
    EXPECT_EQ(m_Array->InsertSorted(TAppObjStateItem{Klant(2, "Kees").release(), OS_CHANGED, true}), 1);
    EXPECT_EQ(m_Array->InsertSorted(TAppObjStateItem{Klant(4, "Wim").release(), OS_UNCHANGED, true}), 3);
    EXPECT_EQ(Names(), "Jan/1 Kees/2 Piet/3 Wim/4 ");
    // State and stored flag move along with their object: Piet was put in at 1 and is now at 2.
    EXPECT_EQ(m_Array->GetState(2), OS_INSERTED);
    EXPECT_FALSE(m_Array->GetStored(2));

    EXPECT_TRUE(m_Array->FindAppObj(Klant(2, "Kees").get(), index));
    EXPECT_EQ(index, 1);
    // The same sort key with another memo is found in place but not equal.
    EXPECT_FALSE(m_Array->FindAppObj(Klant(2, "Kees", "anders").get(), index));
    EXPECT_EQ(index, 1);
    // Karel sorts between Jan at 0 and Kees at 1, and the index names the element behind the gap.
    EXPECT_FALSE(m_Array->FindAppObj(Klant(9, "Karel").get(), index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(m_Array->FindAppObj(Klant(9, "Zeger").get(), index));
    // Zeger sorts after Wim, yet the index is the last element, 3, and not 4. The index alone does
    // not tell on which side the object belongs; a caller has to compare once more.
    EXPECT_EQ(index, 3);

    auto* stray = Klant(5, "Xander").release();
    EXPECT_GUARDED_ASSERTION(m_Array->Add(TAppObjStateItem{stray, 4, false}),
                             "TAppExtObjStateArray.Add: State is not allowed in this array");
    // The refused Add did not take the object over, so it is still the test's to free.
    delete stray;
    const auto order = Create<TOrder>();
    EXPECT_GUARDED_ASSERTION(m_Array->FindAppObj(order.get(), index),
                             "TAppExtObjStateArray.FindAppObj: aAppObj has wrong AppObjDesc");
}

TEST_F(BaseLibStateArray, SortMergesAndPutsTheLaterOfEqualKeysFirst)
{
    for (const auto& [key, naam] : std::vector<std::pair<int32_t, const char*>>{
             {4, "Wim"}, {1, "Jan"}, {3, "Piet"}, {2, "Kees"}, {5, "Ans"}})
    {
        Add(key, naam);
    }
    m_Array->Sort();
    EXPECT_EQ(Names(), "Ans/5 Jan/1 Kees/2 Piet/3 Wim/4 ");
    // Sorting an array already in order leaves it as it is.
    m_Array->Sort();
    EXPECT_EQ(Names(), "Ans/5 Jan/1 Kees/2 Piet/3 Wim/4 ");

    // Name and key are equal and the memo is no part of the sort order, so the two tie. Their
    // unique_ptrs stay the owners, as this array is never told to free them.
    auto first = Klant(7, "Bob");
    auto second = Klant(7, "Bob", "tweede");
    TAppExtObjStateArray equal(ByName(), 2);
    equal.Add(TAppObjStateItem{first.get(), OS_UNCHANGED, true});
    equal.Add(TAppObjStateItem{second.get(), OS_UNCHANGED, true});
    equal.Sort();
    EXPECT_EQ(equal.GetAppObj(0), second.get());
    EXPECT_GUARDED_ASSERTION(TAppObjStateArray(0), "Growsize must be greater zero");
}

TEST_F(BaseLibStateArray, SelectionsKeepMarkedKeysAndReadThemAgain)
{
    OpenBuilt();
    for (const char* naam : {"Jan", "Piet", "Kees"})
    {
        InsertKlant(naam);
    }
    TAppObjListSelection selection;
    const auto piet = Klant(2, "Piet");
    selection.SetSelected(piet.get(), true);
    // Marking a customer twice keeps one entry, and unmarking one that was not marked changes
    // nothing, hence the count of 2.
    selection.SetSelected(piet.get(), true);
    selection.SetSelected(Klant(3, "Kees").get(), true);
    selection.SetSelected(Klant(1, "Jan").get(), false);
    EXPECT_EQ(selection.GetSelectedCount(), 2);
    EXPECT_TRUE(selection.IsSelected(piet.get()));
    // Another name with key 3 is still found, as just the key counts.
    EXPECT_EQ(selection.IndexOf(Klant(3, "ander").get()), 1);

    TTestObjList list(ByName(), m_Connection.get());
    list.Open();
    // Needed before the find calls: the selection holds keys and reads the objects through this
    // list.
    selection.AppObjList = &list;
    auto read = Create<TKlant>();
    ASSERT_TRUE(selection.FindFirstSelected(read.get()));
    // Marked customers come back in the order of marking, Piet before Kees, not in name order.
    EXPECT_EQ(read->Naam->GetValue(), "Piet");
    ASSERT_TRUE(selection.FindNextSelected(read.get()));
    EXPECT_EQ(read->Naam->GetValue(), "Kees");
    EXPECT_FALSE(selection.FindNextSelected(read.get()));
    // At the end the object keeps what was read last.
    EXPECT_EQ(read->Naam->GetValue(), "Kees");

    selection.SetSelected(piet.get(), false);
    EXPECT_EQ(selection.IndexOf(piet.get()), -1);
    // Marking does not look whether the row exists. Key 9 has none, which shows up when the
    // selection reaches it.
    selection.SetSelected(Klant(9, "Niemand").get(), true);
    ASSERT_TRUE(selection.FindFirstSelected(read.get()));
    EXPECT_GUARDED_ASSERTION(selection.FindNextSelected(read.get()),
                             "TAppObjListSelectionItem.LoadAppObjFromList: Item not found.");
    list.Close();
    // Without a key there is nothing to remember, so marking is refused.
    auto keyless = Create<TKlant>();
    EXPECT_GUARDED_ASSERTION(selection.SetSelected(keyless.get(), true),
                             "TAppObjListSelectionItem.IsAppObj: PKProp not initialized or NULL.");
}
} // namespace
