/*
 * Runs a query list against a database with customers in it and checks what the cursor, the edits
 * and the bookmarks do. A test inserts its rows first, then makes the list with NewList and opens
 * it, because the rows are read in name order from the database. The helpers read through m_List,
 * so they need a list that has been made and, for the current object, a cursor on a row. Row
 * numbers start at 0, while the database hands out keys from 1 in order of insertion.
 */
#include "DAOFixture.h"

#include "AppObjSimpleQueryList.h"
#include "DbExceptions.h"
#include "SQLBuilder.h"

#include <gmock/gmock.h>

using namespace klantmodel;
using testing::StartsWith;

namespace
{
// A simple query list over customers in name order, in a built database.
class BaseLibSimpleQueryList : public BaseLibDAO
{
protected:
    void SetUp() override
    {
        BaseLibDAO::SetUp();
        OpenBuilt();
    }
    void TearDown() override
    {
        // The list was built on the raw pointer from m_Connection, so it goes before the base
        // fixture is taken down.
        m_List.reset();
        BaseLibDAO::TearDown();
    }

    void InsertAll(std::initializer_list<const char*> a_Names)
    {
        for (const char* naam : a_Names)
        {
            InsertKlant(naam);
        }
    }
    // The list comes back unopened, so that a test can still set conditions on it. A second call
    // destroys the earlier list, and references to that one dangle.
    TAppObjSimpleQueryList& NewList(uint8_t a_InsertStyle = IS_SORTED)
    {
        m_List = std::make_unique<TAppObjSimpleQueryList>(
            GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0), m_Connection.get());
        m_List->SetInsertStyle(a_InsertStyle);
        return *m_List;
    }
    // The cast is unchecked; it holds because NewList builds the list from the sort order of
    // TKlant.
    std::string Current() const { return static_cast<TKlant*>(m_List->GetCurrentAppObj())->Naam->GetValue(); }
    TKlant* CurrentKlant() const { return static_cast<TKlant*>(m_List->GetCurrentAppObj()); }
    // Moves the cursor of the list although the method is const, and leaves it on the last row. An
    // empty list gives an empty vector.
    std::vector<std::string> Walk() const
    {
        std::vector<std::string> names;
        for (bool at = m_List->MoveFirst(); at && m_List->IsValidPosition(); at = m_List->MoveNext())
        {
            names.push_back(Current());
        }
        return names;
    }

    std::unique_ptr<TAppObjSimpleQueryList> m_List;
};

TEST_F(BaseLibSimpleQueryList, WalksTheSortedResultAndMovesOnlyWithinIt)
{
    InsertAll({"Daan", "Anna", "Cor", "Bart", "Eva"});
    TAppObjSimpleQueryList& list = NewList();
    list.Open();
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"Anna", "Bart", "Cor", "Daan", "Eva"}));
    // Walk ended on the last row, so there is a previous row but no next one.
    EXPECT_FALSE(list.HasNext());
    EXPECT_TRUE(list.HasPrev());

    ASSERT_TRUE(list.MoveFirst());
    EXPECT_TRUE(list.MoveBy(3));
    EXPECT_EQ(list.GetRecordnr(), 3);
    EXPECT_EQ(Current(), "Daan");
    // Past either end nothing moves.
    EXPECT_FALSE(list.MoveBy(2));
    // From row 3 a step of 2 would reach 5 while the last row is 4, and a step of -4 would reach
    // -1. Both are refused whole, not cut off at the end.
    EXPECT_FALSE(list.MoveBy(-4));
    EXPECT_EQ(list.GetRecordnr(), 3);
    // A step of 0 counts as a success, so false means that the target lies outside the rows.
    EXPECT_TRUE(list.MoveBy(0));
    EXPECT_TRUE(list.MoveLast());
    EXPECT_EQ(list.GetRecordnr(), 4);

    list.Close();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetRecordnr(), TAppObjSimpleQueryList::NO_ROW);
}

TEST_F(BaseLibSimpleQueryList, FindsObjectsByBisectionAndByKey)
{
    std::vector<std::string> names;
    // The names run from "Klant 100" to "Klant 217" in steps of 3. With three digits throughout,
    // text order equals insertion order, so row i holds names[i] with key i + 1. The gaps leave
    // room for names that are not there.
    for (int i = 0; i < 40; ++i)
    {
        names.push_back("Klant " + std::to_string(100 + i * 3));
        InsertKlant(names.back());
    }
    TAppObjSimpleQueryList& list = NewList();
    list.Open();
    auto probe = Create<TKlant>();
    // Both ends, their neighbours and a row between them, where a bisection with a wrong bound
    // would miss.
    for (int i : {0, 1, 17, 38, 39})
    {
        probe->Naam->SetValue(names[i]);
        // The key is part of the comparison, so the probe needs the right one as well as the name.
        probe->ID->SetValue(i + 1);
        EXPECT_TRUE(list.GotoAppObj(probe.get(), true)) << names[i];
        EXPECT_EQ(list.GetRecordnr(), i);
        EXPECT_EQ(Current(), names[i]);
    }
    // An object that is not there: its sorted place.
    probe->Naam->SetValue("Klant 110");
    probe->ID->SetValue(999);
    EXPECT_FALSE(list.GotoAppObj(probe.get(), false));
    // "Klant 110" falls between "Klant 109" and "Klant 112"; the cursor goes to the first row
    // behind that place although the result is false.
    EXPECT_EQ(Current(), "Klant 112");
    probe->Naam->SetValue("Zz");
    EXPECT_FALSE(list.GotoAppObj(probe.get(), true));

    // Key 21 belongs to the 21st insert, which is names[20], "Klant 160".
    EXPECT_TRUE(list.GotoAppObjByPk(vcl::Variant(int32_t{21})));
    EXPECT_EQ(Current(), names[20]);
    EXPECT_FALSE(list.GotoAppObjByPk(vcl::Variant(int32_t{4711})));
    EXPECT_EQ(Current(), names[20]) << "a key that is not there leaves the cursor";
}

TEST_F(BaseLibSimpleQueryList, AnInsertRowShowsWhereInsertWasCalled)
{
    InsertAll({"Anna", "Bart", "Cor", "Daan", "Eva"});
    TAppObjSimpleQueryList& list = NewList(IS_AT_INSERT);
    list.Open();
    ASSERT_TRUE(list.MoveBy(2));
    // The new row takes position 2, where Cor stood, and Cor shifts to 3; the count goes from 5 to
    // 6.
    list.Insert();
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetRecordnr(), 2);
    EXPECT_THAT(MessageOf([&] { delete list.CreateBookMark(); }),
                StartsWith("TAppObjSimpleQueryList.DoCreateBookMark: Cannot create a bookmark at the inserted "
                           "record position ("));

    // With the update of the current object disabled, the cursor can leave the insert row and
    // return to it. The row it passes is read into a separate object. Each push needs its pop.
    list.PushDisableUpdateCurrentAppObj();
    EXPECT_TRUE(list.MoveNext());
    EXPECT_EQ(list.GetRecordnr(), 3);
    auto row = Create<TKlant>();
    list.LoadAppObj(row.get());
    EXPECT_EQ(row->Naam->GetValue(), "Cor");
    EXPECT_TRUE(list.MovePrev());
    EXPECT_EQ(list.GetRecordnr(), 2);
    list.PopDisableUpdateCurrentAppObj();

    list.Cancel();
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetRecordnr(), 2);
    EXPECT_EQ(Current(), "Cor");
}

TEST_F(BaseLibSimpleQueryList, PostsWriteAtOnceAndTheListStandsOnTheWrittenObject)
{
    InsertAll({"Anna", "Cor", "Eva"});
    TAppObjSimpleQueryList& list = NewList();
    list.Open();
    list.Insert();
    CurrentKlant()->Naam->SetValue("Bart");
    CurrentKlant()->Opmerking->SetValue("nieuw");
    list.Post();
    EXPECT_EQ(Current(), "Bart");
    // Bart sorts between Anna and Cor, so the written row is number 1 wherever the insert began.
    EXPECT_EQ(list.GetRecordnr(), 1);
    EXPECT_EQ(CurrentKlant()->ID->GetValue(), 4) << "the database's key is in the object";

    // An edit that moves the object in the order: the list follows it.
    list.Edit();
    CurrentKlant()->Naam->SetValue("Fenna");
    list.Post();
    EXPECT_EQ(Current(), "Fenna");
    // The order is now Anna, Cor, Eva, Fenna, which moves the object from row 1 to row 3.
    EXPECT_EQ(list.GetRecordnr(), 3);
    // An edit without changes is written as well.
    list.Edit();
    list.Post();
    EXPECT_EQ(Current(), "Fenna");
    EXPECT_EQ(Walk(), (std::vector<std::string>{"Anna", "Cor", "Eva", "Fenna"}));

    // A refused write leaves the list in edit state with the object unchanged in the file.
    ASSERT_TRUE(list.MoveFirst());
    list.Edit();
    // Another customer already has this name, so the database refuses the update as not unique.
    CurrentKlant()->Naam->SetValue("Cor");
    EXPECT_THROW(list.Post(), EWexDbNotUnique);
    EXPECT_EQ(list.GetState(), LS_EDIT);
    list.Cancel();
    EXPECT_EQ(Current(), "Anna") << "Cancel shows the row again";
}

TEST_F(BaseLibSimpleQueryList, DeletingStandsOnTheNeighbourAndTheLastDeleteLeavesAnEmptyOpenList)
{
    InsertAll({"Anna", "Bart", "Cor"});
    TAppObjSimpleQueryList& list = NewList();
    list.Open();
    ASSERT_TRUE(list.MoveBy(1));
    // Deleting row 1 lets Cor move up into its place, so the cursor keeps its number.
    list.Delete();
    EXPECT_EQ(Current(), "Cor");
    list.Delete();
    EXPECT_EQ(Current(), "Anna") << "the last row goes to its previous neighbour";
    list.Delete();
    EXPECT_TRUE(list.GetActive());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.CheckEmpty());
    EXPECT_FALSE(list.IsValidPosition());
}

TEST_F(BaseLibSimpleQueryList, BookmarksSurviveARereadAndFailWhenTheirObjectMoved)
{
    InsertAll({"Anna", "Bart", "Cor", "Daan"});
    TAppObjSimpleQueryList& list = NewList();
    list.Open();
    ASSERT_TRUE(list.MoveBy(2));
    // The caller owns the bookmark that CreateBookMark returns.
    const std::unique_ptr<TAppObjListBookMark> cor(list.CreateBookMark());
    ASSERT_TRUE(list.MoveFirst());
    list.GotoBookmark(cor.get());
    EXPECT_EQ(Current(), "Cor");

    // A post reads the result again; the bookmark finds its object by its copy.
    ASSERT_TRUE(list.MoveFirst());
    list.Insert();
    // Aad sorts before Anna and pushes Cor from row 2 to row 3. A bookmark that kept just the row
    // number would now land on Bart.
    CurrentKlant()->Naam->SetValue("Aad");
    CurrentKlant()->Opmerking->SetValue("");
    list.Post();
    list.GotoBookmark(cor.get());
    EXPECT_EQ(Current(), "Cor");
    EXPECT_EQ(list.GetRecordnr(), 3);

    // Another writer renames it: the bookmark is no longer valid.
    ASSERT_TRUE(list.MoveFirst());
    list.Edit();
    list.Post();
    {
        // The second connection lives in its own block, so it is closed before the bookmark is
        // tried.
        sqlite::Database other = OtherWriter();
        other.Execute("UPDATE klant SET Naam = 'Xander' WHERE Naam = 'Cor'");
    }
    try
    {
        list.GotoBookmark(cor.get());
        FAIL() << "nothing raised";
    }
    catch (const EInvalidBookmark& error)
    {
        EXPECT_EQ(error.UserMessage(), " Bookmark is niet (meer) geldig");
        EXPECT_NE(std::string(error.what()).find(".DoGotoBookmark: "), std::string::npos);
    }
}

TEST_F(BaseLibSimpleQueryList, ConditionsAndValuesReachTheSelectAsBoundParameters)
{
    // Pasted into the statement text, this name would close the string and start a second
    // statement. As a bound value it is plain data and matches one row.
    InsertAll({"Anna", "O'Brien'); DROP TABLE klant;--", "Cor"});
    TAppObjSimpleQueryList& list = NewList();
    TConditionArray conditions(5, true, list.GetAppObjDesc());
    const auto klant = Create<TKlant>();
    klant->Naam->SetValue("O'Brien'); DROP TABLE klant;--");
    conditions.AddConditions({WhereOpen(), klant->Naam.Get(), WhereEqual(), klant->Naam->GetAsVariant(),
                              WhereClose()});
    list.SetConditionArray(&conditions);
    list.Open();
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(Current(), "O'Brien'); DROP TABLE klant;--");
    list.Close();
    // A null array takes the filter off; the list is closed first and the next Open reads all
    // three rows.
    list.SetConditionArray(nullptr);
    list.Open();
    EXPECT_EQ(list.GetCount(), 3) << "the table is still there";

    // The help agent's read: first to last through the current object.
    EXPECT_EQ(Walk().size(), 3u);
    // Posts are written at once in this list, and saving changes in bulk raises instead of doing
    // nothing.
    EXPECT_THAT(MessageOf([&] { list.DoSaveAllChanges(0); }),
                StartsWith("TAppObjSimpleQueryList Functionality is not supported ("));
}
} // namespace
