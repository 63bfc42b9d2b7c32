/*
 * Tests a list that reads its rows from the database through a split query, and the split query
 * itself. A target near the cursor is reached by walking; for a distant one the result is split at
 * the target, after which moves, record numbers and the count must still behave as for one result.
 * Fill gives the row at position i the name 2 * i and key i + 1, so the tests can work out a name
 * from a record number and find free names between rows. Writes go straight to the database, and
 * the list then places its cursor on the written object.
 */
#include "DAOFixture.h"

#include "AppObjQueryList.h"
#include "AppSplitQuery.h"
#include "DbExceptions.h"

#include <gmock/gmock.h>

#include <cstdio>

using namespace klantmodel;
using testing::HasSubstr;

namespace
{
// A query list over customers "K000", "K002", ... in name order.
class BaseLibQueryList : public BaseLibDAO
{
protected:
    void SetUp() override
    {
        BaseLibDAO::SetUp();
        OpenBuilt();
    }
    void TearDown() override
    {
        // The list works through the fixture's connection, so it goes before the base class is
        // torn down.
        m_List.reset();
        BaseLibDAO::TearDown();
    }

    static std::string Name(int a_Number)
    {
        char text[8];
        // Padding to three digits makes text order equal to number order up to 999: K098 comes
        // before K100, where K98 would come after it.
        std::snprintf(text, sizeof(text), "K%03d", a_Number);
        return text;
    }
    // a_Count customers with the even names from K000; key = position + 1.
    void Fill(int a_Count)
    {
        // One transaction for all rows, because SQLite otherwise commits each insert separately,
        // which is slow for 300 rows.
        m_Connection->BeginTrans();
        for (int i = 0; i < a_Count; ++i)
        {
            InsertKlant(Name(2 * i));
        }
        m_Connection->CommitTrans();
    }
    TAppObjQueryList& Open()
    {
        // Replaces the list of an earlier call, so a reference returned before becomes invalid.
        m_List = std::make_unique<TAppObjQueryList>(GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0),
                                                    m_Connection.get());
        m_List->Open();
        return *m_List;
    }
    std::string Current() const { return static_cast<TKlant*>(m_List->GetCurrentAppObj())->Naam->GetValue(); }
    // The customer at position a_Index as the list reads it: key and name.
    static std::unique_ptr<TKlant> Stored(int a_Index)
    {
        // Built without reading the database, so it is only right for rows made by Fill: position
        // 50 gives key 51 and name K100.
        auto klant = Create<TKlant>();
        klant->ID->SetValue(a_Index + 1);
        klant->Naam->SetValue(Name(2 * a_Index));
        return klant;
    }

    std::unique_ptr<TAppObjQueryList> m_List;
};

TEST_F(BaseLibQueryList, SortOrdersAndInsertStylesItCannotServeAreRefused)
{
    const TAppSortOrder* byKlant = GetAppObjDescByClass(&TOrder::StaticClass)->GetSortOrder(0);
    // Orders sort by their customer, which may be NULL, and the constructor refuses a sort
    // property that is not required.
    EXPECT_THAT(MessageOf([&] { TAppObjQueryList list(byKlant, m_Connection.get()); }),
                testing::AllOf(HasSubstr(".CheckSortorder: De sortorder-props van sortorder 'Klant"),
                               HasSubstr("' moeten de flag PF_REQUIRED hebben bij TAppObjQueryList")));
    TAppObjQueryList list(GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0), m_Connection.get());
    EXPECT_THAT(MessageOf([&] { list.SetInsertStyle(IS_AT_INSERT); }),
                HasSubstr(".SetInsertStyle: IS_AT_INSERT not supported yet."));
}

TEST_F(BaseLibQueryList, WalksAndMovesByExactlyTheCountOrNotAtAll)
{
    Fill(8);
    TAppObjQueryList& list = Open();
    EXPECT_EQ(list.GetCount(), 8);
    EXPECT_EQ(Current(), "K000");
    ASSERT_TRUE(list.MoveBy(4));
    EXPECT_EQ(list.GetRecordnr(), 4);
    // From record 4 this would be record 9, while the last is 7. The list does not go part of the
    // way.
    EXPECT_FALSE(list.MoveBy(5)) << "three rows after the cursor";
    EXPECT_EQ(list.GetRecordnr(), 4);
    EXPECT_EQ(Current(), "K008");
    EXPECT_TRUE(list.MoveLast());
    EXPECT_EQ(list.GetRecordnr(), 7);
    EXPECT_EQ(Current(), "K014");
    EXPECT_FALSE(list.HasNext());
    EXPECT_TRUE(list.MovePrev());
    EXPECT_EQ(Current(), "K012");
    EXPECT_EQ(list.GetRecordnr(), 6);
}

TEST_F(BaseLibQueryList, NearObjectsAreWalkedToAndFarOnesSplitTheResult)
{
    Fill(300);
    TAppObjQueryList& list = Open();
    // The generation changes when the query is run again, so comparing it tells a walk from a new
    // SELECT.
    const int32_t generation = list.GetSplitQuery().GetGeneration();
    EXPECT_TRUE(list.GotoAppObj(Stored(50).get(), true));
    EXPECT_EQ(list.GetRecordnr(), 50);
    EXPECT_EQ(Current(), Name(100));
    EXPECT_EQ(list.GetSplitQuery().GetGeneration(), generation) << "50 rows ahead: no SELECT";

    EXPECT_TRUE(list.GotoAppObj(Stored(200).get(), true));
    EXPECT_NE(list.GetSplitQuery().GetGeneration(), generation) << "150 rows ahead: a new split";
    EXPECT_TRUE(list.GetSplitQuery().IsSplit());
    EXPECT_EQ(list.GetRecordnr(), 200);
    // The count covers both sides of the split, not just the rows from the target on.
    EXPECT_EQ(list.GetCount(), 300);
    EXPECT_EQ(Current(), Name(400));

    // Across the split point and back.
    ASSERT_TRUE(list.MovePrev());
    EXPECT_EQ(Current(), Name(398));
    EXPECT_EQ(list.GetRecordnr(), 199);
    ASSERT_TRUE(list.MoveNext());
    EXPECT_EQ(Current(), Name(400));
    EXPECT_EQ(list.GetRecordnr(), 200);

    // An object between two rows: the row after it, walking back.
    auto between = Create<TKlant>();
    // K351 is not stored: it falls between K350 at record 175 and K352 at record 176. Coming from
    // record 200 that is near enough to walk.
    between->Naam->SetValue(Name(351));
    between->ID->SetValue(9999);
    list.GotoAppObj(between.get(), true);
    EXPECT_EQ(Current(), Name(352));
    EXPECT_EQ(list.GetRecordnr(), 176);

    // Located at the first row: one query, record 0; past the end: the last row.
    EXPECT_TRUE(list.GotoAppObj(Stored(0).get(), false));
    EXPECT_FALSE(list.GetSplitQuery().IsSplit());
    EXPECT_EQ(list.GetRecordnr(), 0);
    // "Z" sorts after K598, so no row follows it; the call returns false and the cursor ends on
    // the last row.
    between->Naam->SetValue("Z");
    EXPECT_FALSE(list.GotoAppObj(between.get(), false));
    EXPECT_EQ(Current(), Name(598));
    EXPECT_EQ(list.GetRecordnr(), 299);
    EXPECT_FALSE(list.MoveNext());
    ASSERT_TRUE(list.MovePrev());
    EXPECT_EQ(Current(), Name(596));
}

TEST_F(BaseLibQueryList, WritesGoToTheDatabaseAndTheListFollowsTheObject)
{
    Fill(5);
    TAppObjQueryList& list = Open();
    list.Insert();
    // The list reuses one current object, so this pointer stays usable and shows the row under the
    // cursor after each post, delete and move below.
    auto* klant = static_cast<TKlant*>(list.GetCurrentAppObj());
    klant->Naam->SetValue("K005");
    klant->Opmerking->SetValue("");
    list.Post();
    EXPECT_EQ(Current(), "K005");
    // The rows were K000 to K008 in steps of two, so K005 goes between K004 and K006, at record 3.
    EXPECT_EQ(list.GetRecordnr(), 3);
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(klant->ID->GetValue(), 6);

    list.Edit();
    klant->Naam->SetValue("K999");
    list.Post();
    // K999 sorts last, and the cursor follows it from record 3 to record 5.
    EXPECT_EQ(list.GetRecordnr(), 5);
    list.Delete();
    EXPECT_EQ(Current(), "K008") << "the last row goes to its previous neighbour";
    EXPECT_EQ(list.GetCount(), 5);
    ASSERT_TRUE(list.MoveFirst());
    list.Delete();
    EXPECT_EQ(Current(), "K002");
    EXPECT_EQ(list.GetRecordnr(), 0);

    list.Edit();
    // K004 still exists as the next row, so the rename is refused, and Cancel must bring back
    // K002.
    klant->Naam->SetValue("K004");
    EXPECT_THROW(list.Post(), EWexDbNotUnique);
    list.Cancel();
    EXPECT_EQ(Current(), "K002");
}

TEST_F(BaseLibQueryList, BookmarksOutliveAReopenAndFailWhenTheirRowChanged)
{
    Fill(300);
    TAppObjQueryList& list = Open();
    ASSERT_TRUE(list.GotoAppObj(Stored(250).get(), false));
    const std::unique_ptr<TAppObjListBookMark> mark(list.CreateBookMark());
    ASSERT_TRUE(list.MoveFirst());
    list.GotoBookmark(mark.get());
    EXPECT_EQ(Current(), Name(500));
    EXPECT_EQ(list.GetRecordnr(), 250);

    // The split query read again: the bookmark locates its row.
    ASSERT_TRUE(list.GotoAppObj(Stored(10).get(), false));
    list.GotoBookmark(mark.get());
    EXPECT_EQ(Current(), Name(500));

    ASSERT_TRUE(list.GotoAppObj(Stored(10).get(), false));
    {
        // A second connection changes the row without the list knowing. The block closes it before
        // the list reads again.
        sqlite::Database other = OtherWriter();
        other.Execute("UPDATE klant SET Naam = 'K501' WHERE Naam = 'K500'");
    }
    // K500 is the bookmarked row, position 250. GotoAppObj would settle for a neighbouring row,
    // but a bookmark fails when its own row cannot be found.
    EXPECT_THROW(list.GotoBookmark(mark.get()), EInvalidBookmark);
}
} // namespace

namespace
{
// Orders by customer key, some without a customer: NULL keys sort first.
TEST_F(BaseLibQueryList, ASplitAtANullSortKeyHoldsEveryRowOnce)
{
    InsertKlant("Jan");
    // The orders get keys 1 to 5, with customer NULL for 1, 3 and 5, so the sorted order is 1, 3,
    // 5, 2, 4.
    for (int klant : {0, 1, 0, 1, 0})
    {
        auto order = Create<TOrder>();
        if (klant != 0)
        {
            order->Klant->SetValue(klant);
        }
        else
        {
            order->Klant->SetNull();
        }
        order->Bedrag->SetValue(10);
        ASSERT_TRUE(m_Connection->InsertAppObj(order.get()));
    }
    const TAppSortOrder* byKlant = GetAppObjDescByClass(&TOrder::StaticClass)->GetSortOrder(0);
    // The split query is used directly, because the query list refuses this sort order.
    TAppSplitQuery split(m_Connection.get(), byKlant);
    auto order = Create<TOrder>();
    order->ID->SetValue(3);
    // In SQL a comparison with NULL is neither true nor false, so a split on plain comparisons
    // would lose rows here.
    order->Klant->SetNull();
    split.Locate(order.get());
    EXPECT_TRUE(split.IsSplit());
    EXPECT_EQ(split.GetRecordnr(), 1) << "one order without customer before it";
    EXPECT_EQ(split.GetRecordCount(), 5);
    std::vector<int32_t> keys;
    for (bool at = split.AtRecord(); at; at = split.MoveNext())
    {
        keys.push_back(static_cast<TOrder*>(split.GetCurrentAppObj())->ID->GetValue());
    }
    // Reading forward starts at the located order 3, passes the last NULL row and goes on to the
    // orders of Jan.
    EXPECT_EQ(keys, (std::vector<int32_t>{3, 5, 2, 4}));
    // Walks back over the split point to the first row. Order 1 completes the five, each seen on
    // one side only.
    while (split.MovePrev())
    {
    }
    EXPECT_EQ(static_cast<TOrder*>(split.GetCurrentAppObj())->ID->GetValue(), 1);
    EXPECT_EQ(split.GetRecordnr(), 0);
}
} // namespace
