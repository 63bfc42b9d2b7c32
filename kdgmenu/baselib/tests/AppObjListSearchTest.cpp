/*
 * Tests text search and type-ahead on an open list of five customers. SearchText scans a chosen
 * property of the objects, while GotoText and GotoTextFromBeginning work on the first property of
 * the sort order. They move the list's own cursor, so the order of calls matters: an expectation
 * builds on where the call before it stopped. The fixture makes the property references for
 * SearchText from a temporary customer.
 */
#include "KlantModel.h"
#include "ModelFixture.h"
#include "TestObjList.h"

#include "AppModel.h"

using namespace klantmodel;

namespace
{
// Customers in name order; Cor has no memo.
class BaseLibListSearch : public BaseLibTest
{
protected:
    void SetUp() override
    {
        BaseLibTest::SetUp();
        DeclareKlantModel();
        m_List = std::make_unique<TTestObjList>(GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0));
        int32_t key = 0;
        for (const char* naam : {"Anna", "Bart", "Berend", "Cor", "Daan"})
        {
            auto klant = Create<TKlant>();
            klant->ID->SetValue(++key);
            klant->Naam->SetValue(naam);
            if (std::string(naam) == "Cor")
            {
                klant->Opmerking->SetNull();
            }
            else
            {
                klant->Opmerking->SetValue(std::string("klant ") + naam);
            }
            m_List->AddRow(klant.get());
        }
        m_List->Open();
    }
    void TearDown() override
    {
        // The list goes before the base fixture is torn down, because it was built on a sort order
        // from the model that SetUp declared.
        m_List->Close();
        m_List.reset();
        BaseLibTest::TearDown();
    }

    std::string Current() const { return static_cast<TKlant*>(m_List->GetCurrentAppObj())->Naam->GetValue(); }
    TPropRef NaamRef() const
    {
        return Prop([](const TKlant& a_Klant) { return a_Klant.Naam.Get(); });
    }
    TPropRef OpmerkingRef() const
    {
        return Prop([](const TKlant& a_Klant) { return a_Klant.Opmerking.Get(); });
    }
    template <class Pick> TPropRef Prop(Pick&& a_Pick) const
    {
        // This customer only lets a_Pick name one of its properties. It is freed on return, and
        // the search applies the reference to the objects of the list.
        const auto klant = Create<TKlant>();
        TPropRef propRef;
        klant->FindPropRef(a_Pick(*klant), propRef);
        return propRef;
    }

    std::unique_ptr<TTestObjList> m_List;
};

TEST_F(BaseLibListSearch, ScanningComparesEachObjectAndGoesBackWhenNothingMatches)
{
    // The last argument decides whether case counts: with 0 "ART" is not found in Bart, with 1 the
    // same call finds it.
    EXPECT_FALSE(m_List->SearchText("ART", NaamRef(), false, 1, SM_CONTAINS, 0));
    EXPECT_EQ(Current(), "Anna");
    EXPECT_TRUE(m_List->SearchText("ART", NaamRef(), false, 1, SM_CONTAINS, 1));
    EXPECT_EQ(Current(), "Bart");
    EXPECT_TRUE(m_List->SearchText("Berend", NaamRef(), true, 1, SM_EQUALS, 0));
    EXPECT_EQ(Current(), "Berend");
    // A fourth argument of 0 searches backwards, from Berend to Anna; with 1 the search goes
    // forward.
    EXPECT_TRUE(m_List->SearchText("A", NaamRef(), true, 0, SM_BEGINS, 0));
    EXPECT_EQ(Current(), "Anna");

    // From the last object forward the first step cannot move: the last one is compared.
    m_List->MoveLast();
    EXPECT_TRUE(m_List->SearchText("Daan", NaamRef(), true, 1, SM_EQUALS, 0));
    // A NULL memo never matches, not even an empty text.
    m_List->MoveFirst();
    // The other four memos hold text, so only Cor's could be mistaken for an empty one.
    EXPECT_FALSE(m_List->SearchText("", OpmerkingRef(), false, 1, SM_EQUALS, 0));
    EXPECT_TRUE(m_List->SearchText("klant d", OpmerkingRef(), false, 1, SM_BEGINS, 1));
    EXPECT_EQ(Current(), "Daan");

    // A handler that asks to stop ends the search after one object, back where it began.
    int progress = 0;
    m_List->OnSearchProgress = [&](bool& a_Abort)
    {
        ++progress;
        a_Abort = true;
    };
    // Cor is in the list, so false can only come from the handler's stop.
    EXPECT_FALSE(m_List->SearchText("Cor", NaamRef(), false, 1, SM_EQUALS, 0));
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(Current(), "Daan");
    EXPECT_GUARDED_ASSERTION(m_List->DoSearchText("x", nullptr, false, 1, SM_BEGINS, 0),
                             "TTestObjList.DoSearchText: aSearchPropRefList can not be nil or empty");
}

TEST_F(BaseLibListSearch, TypeAheadStepsThroughTheObjectsThatBeginWithTheText)
{
    EXPECT_FALSE(m_List->GotoText(""));
    EXPECT_EQ(Current(), "Anna");
    EXPECT_TRUE(m_List->GotoText("B"));
    EXPECT_EQ(Current(), "Bart");
    // Repeating the letter in either case steps to the next match and wraps round: Bart, Berend,
    // Bart.
    EXPECT_TRUE(m_List->GotoText("b"));
    EXPECT_EQ(Current(), "Berend");
    EXPECT_TRUE(m_List->GotoText("B"));
    EXPECT_EQ(Current(), "Bart");
    EXPECT_TRUE(m_List->GotoText("Be"));
    EXPECT_EQ(Current(), "Berend");
    EXPECT_TRUE(m_List->GotoText("Ber"));
    EXPECT_EQ(Current(), "Berend");
    EXPECT_FALSE(m_List->GotoText("Zw"));
    EXPECT_EQ(Current(), "Berend");

    // Without a match this ends on the last object, Daan at record 4, whereas GotoText stayed on
    // Berend.
    EXPECT_FALSE(m_List->GotoTextFromBeginning("Zw"));
    EXPECT_EQ(m_List->GetRecordnr(), 4);
    EXPECT_TRUE(m_List->GotoTextFromBeginning("co"));
    EXPECT_EQ(m_List->GetRecordnr(), 3);

    TTestObjList orders(GetAppObjDescByClass(&TOrder::StaticClass)->GetSortOrder(0));
    orders.Open();
    // The type of the sort property is checked before the empty text, which merely gave false for
    // customers.
    EXPECT_GUARDED_ASSERTION(orders.GotoText(""),
                             "TTestObjList.GotoText: Cannot GotoText because the first appProp "
                             "of the sortorder is not a stringprop.");
    orders.Close();
}
} // namespace
