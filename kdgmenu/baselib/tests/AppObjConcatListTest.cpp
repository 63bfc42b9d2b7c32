/*
 * Tests a list that shows two object lists as one, with record numbers running on from the first
 * part into the second. The fixture puts two entries in a cached list without a connection and
 * three customers in the database, read by a query list. The tests walk and jump across the border
 * between the parts, search in both, and check edits, inserts, removal of a part and conditions.
 * SetUp leaves the second part closed, so each test opens the combined list first.
 */
#include "DAOFixture.h"

#include "AppObjCachedMemList.h"
#include "AppObjConcatList.h"
#include "AppObjSimpleQueryList.h"
#include "SQLBuilder.h"

#include <gmock/gmock.h>

using namespace klantmodel;
using testing::HasSubstr;

namespace
{
// Two extra entries in an unconnected cached list in front of three customers read
// through a simple query list.
class BaseLibConcatList : public BaseLibDAO
{
protected:
    void SetUp() override
    {
        BaseLibDAO::SetUp();
        OpenBuilt();
        // Inserted out of name order on purpose: the tests expect Cor to have ID 1 and Anna ID 2,
        // while the sorted walk gives Anna, Cor, Eva.
        for (const char* naam : {"Cor", "Anna", "Eva"})
        {
            InsertKlant(naam);
        }
        m_First = std::make_unique<TAppObjCachedMemList>(SortOrder());
        m_First->SetInsertStyle(IS_SORTED);
        // Opened here because the entries are added now.
        m_First->Open();
        for (const char* naam : {"(alle)", "(geen)"})
        {
            Add(*m_First, naam);
        }
        m_Second = std::make_unique<TAppObjSimpleQueryList>(SortOrder(), m_Connection.get());
        // The combined list gets plain pointers; the fixture keeps owning both parts.
        m_List = std::make_unique<TAppObjConcatList>(SortOrder(), m_First.get(), m_Second.get());
    }
    void TearDown() override
    {
        // The combined list goes first as it points to both parts, and all three go before the
        // base fixture is torn down.
        m_List.reset();
        m_Second.reset();
        m_First.reset();
        BaseLibDAO::TearDown();
    }

    static const TAppSortOrder* SortOrder() { return GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0); }
    static void Add(TAppObjList& a_List, const char* a_Naam)
    {
        a_List.Insert();
        auto* klant = static_cast<TKlant*>(a_List.GetCurrentAppObj());
        // The fields are filled between Insert and Post, while the new object is the current one.
        klant->Naam->SetValue(a_Naam);
        klant->Opmerking->SetValue("");
        a_List.Post();
    }
    std::string Current() const { return static_cast<TKlant*>(m_List->GetCurrentAppObj())->Naam->GetValue(); }
    std::vector<std::string> Walk() const
    {
        std::vector<std::string> names;
        for (bool at = m_List->MoveFirst(); at; at = m_List->MoveNext())
        {
            // Name and record number together, so a wrong order and a wrong count across the
            // border both show up.
            names.push_back(Current() + "@" + std::to_string(m_List->GetRecordnr()));
        }
        return names;
    }
    std::unique_ptr<TKlant> Probe(const char* a_Naam, int32_t a_Id) const
    {
        auto klant = Create<TKlant>();
        klant->Naam->SetValue(a_Naam);
        // With 0 the ID is left unset.
        if (a_Id > 0)
        {
            klant->ID->SetValue(a_Id);
        }
        return klant;
    }

    std::unique_ptr<TAppObjCachedMemList> m_First;
    std::unique_ptr<TAppObjSimpleQueryList> m_Second;
    std::unique_ptr<TAppObjConcatList> m_List;
};

TEST_F(BaseLibConcatList, WalksTheFirstPartThenTheSecondAsOneList)
{
    m_List->Open();
    EXPECT_TRUE(m_Second->GetActive()) << "opening opens the closed part";
    EXPECT_EQ(m_List->GetCount(), 5);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"(alle)@0", "(geen)@1", "Anna@2", "Cor@3", "Eva@4"}));
    ASSERT_TRUE(m_List->MoveLast());
    EXPECT_EQ(m_List->GetRecordnr(), 4);
    EXPECT_FALSE(m_List->HasNext());
    // From record 4 over 3 and 2 to 1; the last step crosses from the second part into the first.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(m_List->MovePrev());
    }
    EXPECT_EQ(m_List->GetRecordnr(), 1);
    EXPECT_EQ(m_List->GetPart(), CP_FIRST);
    EXPECT_EQ(Current(), "(geen)");
    // 1 + 3 = 4, the last record, again across the border.
    EXPECT_TRUE(m_List->MoveBy(3));
    EXPECT_EQ(Current(), "Eva");
    EXPECT_FALSE(m_List->MoveBy(1)) << "past the end";
    // 4 - 5 = -1 lies before the start; after both refused moves the cursor is still at 4.
    EXPECT_FALSE(m_List->MoveBy(-5));
    EXPECT_EQ(m_List->GetRecordnr(), 4);

    // A bookmark carries its part.
    const std::unique_ptr<TAppObjListBookMark> eva(m_List->CreateBookMark());
    // Moves to the first part, so the bookmark has to switch parts as well as find the record.
    ASSERT_TRUE(m_List->MoveFirst());
    m_List->GotoBookmark(eva.get());
    EXPECT_EQ(Current(), "Eva");
    EXPECT_EQ(m_List->GetPart(), CP_SECOND);
    m_List->Close();
    EXPECT_FALSE(m_Second->GetActive());
    EXPECT_FALSE(m_First->GetActive());
}

TEST_F(BaseLibConcatList, AnEmptyFirstPartAndPositioningLandInTheSecondPart)
{
    m_List->Open();
    ASSERT_TRUE(m_List->MoveFirst());
    // The two entries were only inserted in memory, so cancelling the changes empties the first
    // part.
    m_First->DoCancelAllChanges();
    ASSERT_EQ(m_First->GetCount(), 0);
    EXPECT_TRUE(m_List->MoveFirst());
    EXPECT_EQ(Current(), "Anna");
    EXPECT_EQ(m_List->GetPart(), CP_SECOND);
    // Anna is the first record of the second part, and the empty part before it offers nothing to
    // go back to.
    EXPECT_FALSE(m_List->HasPrev());

    Add(*m_First, "(alle)");
    // A copy is passed, so the entry cannot be found by its address.
    EXPECT_TRUE(m_List->GotoAppObj(m_First->GetItems().GetAppObj(0)->CreateCopy().get(), true));
    EXPECT_EQ(m_List->GetPart(), CP_FIRST);
    EXPECT_TRUE(m_List->GotoAppObj(Probe("Cor", 1).get(), true));
    EXPECT_EQ(m_List->GetPart(), CP_SECOND);
    EXPECT_EQ(Current(), "Cor");
    // In neither part: the second part's sorted place.
    EXPECT_FALSE(m_List->GotoAppObj(Probe("Dirk", 9).get(), false));
    // Dirk sorts between Cor and Eva, so the cursor stops at Eva, the next one, though the result
    // is false.
    EXPECT_EQ(Current(), "Eva");
    EXPECT_EQ(m_List->GetPart(), CP_SECOND);
    EXPECT_TRUE(m_List->GotoAppObjByPk(vcl::Variant(int32_t{2})));
    EXPECT_EQ(Current(), "Anna");
}

TEST_F(BaseLibConcatList, EditsAreRefusedAndInsertsGoToTheActivePart)
{
    m_List->Open();
    EXPECT_THAT(MessageOf([&] { m_List->Edit(); }),
                HasSubstr("TAppObjConcatList.DoEdit:  Functionality is not supported"));
    // The refused edit must not leave the list in an edit state.
    EXPECT_EQ(m_List->GetState(), LS_BROWSE);
    // Puts the cursor in the second part, which then receives the insert.
    ASSERT_TRUE(m_List->MoveLast());
    Add(*m_List, "Bart");
    EXPECT_EQ(Current(), "Bart");
    // Two entries of the first part and Anna come before Bart: 2 + 1 = 3.
    EXPECT_EQ(m_List->GetRecordnr(), 3);
    EXPECT_EQ(m_List->GetCount(), 6);

    // Removing the part the cursor is in moves it to the other one.
    m_List->SetSecond(nullptr);
    EXPECT_EQ(m_List->GetPart(), CP_FIRST);
    // Only "(alle)" and "(geen)" are left.
    EXPECT_EQ(m_List->GetCount(), 2);
    m_List->SetFirst(nullptr);
    EXPECT_EQ(m_List->GetPart(), CP_NONE);
    EXPECT_FALSE(m_List->MoveFirst());
    // Both parts return for the checks on conditions.
    m_List->SetFirst(m_First.get());
    m_List->SetSecond(m_Second.get());

    m_List->Close();
    m_Second->Open();
    TConditionArray conditions(5, true, m_List->GetAppObjDesc());
    // One open part is enough for the refusal, even with the combined list closed.
    EXPECT_THAT(MessageOf([&] { m_List->SetConditionArray(&conditions); }),
                HasSubstr(".ConditionArrayChanged: Lists must be closed."));
    m_Second->Close();
    // With both parts closed the same call is accepted.
    m_List->SetConditionArray(&conditions);

    // A part that is freed leaves the list.
    m_Second.reset();
    EXPECT_EQ(m_List->GetSecond(), nullptr);
}
} // namespace
