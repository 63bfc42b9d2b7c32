/*
 * Tests a combo box that picks a country from the database, by key, by keyboard and through extra
 * entries called artefacts. SetUp gives the combo its connection and description, which it needs
 * before it can be activated. Activating it opens its list; deactivating drops the list and the
 * description again. The tests read the outcome in two ways, as the text shown and as the name of
 * the current object, because the two have to agree.
 */
#include "LandHarness.h"

#include "AppObjCombo2.h"

#include "AppObjConcatList.h"
#include "AppSortOrder.h"

#include "win32/Keyboard.h"
#include "win32/Registry.h"

namespace
{
using controls_test::AssertionText;

class AppObjCombo2Test : public LandHarnessTest
{
protected:
    void SetUp() override
    {
        LandHarnessTest::SetUp();
        win32::registry::Reset();
        m_Combo = Place<TAppObjCombo2>(10, 10);
        m_Combo->DatabaseConnection = m_Connection.get();
        m_Combo->SetAppObjDesc(LandDesc());
    }
    void TearDown() override
    {
        // The registry is cleared last, so that nothing written during the base class's teardown
        // is left for the next test.
        LandHarnessTest::TearDown();
        win32::registry::Reset();
    }
    // An artefact named a_Naam with the identifier a_Id.
    void AddArtefact(const std::string& a_Naam, const vcl::Variant& a_Id)
    {
        auto land = awmodel::Create<awmodel::TLand>();
        land->Naam->SetValue(a_Naam);
        m_Combo->AddArtefact(std::move(land), a_Id);
    }
    std::string ValueName() const
    {
        auto* land = static_cast<awmodel::TLand*>(m_Combo->GetCurrentAppObj());
        return land != nullptr && land->Naam->IsInitialized() ? land->Naam->GetValue() : "<none>";
    }

    TAppObjCombo2* m_Combo = nullptr;
};

TEST_F(AppObjCombo2Test, TheFirstDownOfAnEmptyComboTakesTheHighlightedRow)
{
    m_Combo->SetFocus();
    Pump();
    PressKey(VK_F4);
    ASSERT_TRUE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->GetSortOrder()->GetName(), "ComboSort");
    // Opening the list highlights the first row but takes no value yet. This key therefore takes
    // "Abacus", and only the next one moves on to "Abbey".
    PressKey(VK_DOWN);
    EXPECT_EQ(m_Combo->Text(), "Abacus") << "the first row, not the one past it";
    PressKey(VK_DOWN);
    EXPECT_EQ(m_Combo->Text(), "Abbey");
    PressKey(VK_RETURN);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(ValueName(), "Abbey");
}

TEST_F(AppObjCombo2Test, UpAndDownMoveTheValueWhileThePopupIsClosed)
{
    m_Combo->SetFocus();
    Pump();
    m_Combo->SetKeyValue(vcl::Variant(2));
    ASSERT_EQ(m_Combo->Text(), "Abbey");
    PressKey(VK_DOWN);
    EXPECT_FALSE(m_Combo->DroppedDown());
    EXPECT_EQ(m_Combo->Text(), "Breda");
    EXPECT_EQ(ValueName(), "Breda");
    // Twice, from "Breda" past "Abbey" to "Abacus", with the popup closed all the while.
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(ValueName(), "Abacus");
}

TEST_F(AppObjCombo2Test, ArtefactsComeFirstAndAreReportedByTheirIdentifier)
{
    AddArtefact("<Geen>", vcl::Variant::Null());
    AddArtefact("<Alle landen>", vcl::Variant(1));
    std::vector<std::string> reported;
    m_Combo->OnSelectArtefactAppObj = [&](vcl::TObject*, const vcl::Variant& a_Id)
    { reported.push_back(a_Id.IsNull() ? "Null" : a_Id.AsString()); };
    m_Combo->ActivateCombo();
    // Five countries and the two artefacts.
    EXPECT_EQ(m_Combo->AppObjList()->GetCount(), 7);

    m_Combo->SelectArtefact(vcl::Variant(1));
    m_Combo->DoItemChange();
    EXPECT_EQ(ValueName(), "<Alle landen>");
    vcl::Variant id;
    EXPECT_TRUE(m_Combo->IsArtefactSelected(id));
    EXPECT_EQ(id.AsString(), "1");

    m_Combo->SetFocus();
    Pump();
    TypeText("Br");
    // Typing does not select at once; the messages are handled for a while before the value is
    // read.
    PumpFor(600);
    EXPECT_EQ(ValueName(), "Breda");
    EXPECT_FALSE(m_Combo->IsArtefactSelected(id));
    m_Combo->ClearItem();
    EXPECT_EQ(ValueName(), "<Geen>") << "clearing selects the Null artefact";
    EXPECT_TRUE(m_Combo->IsArtefactSelected(id));
    EXPECT_TRUE(id.IsNull());
}

TEST_F(AppObjCombo2Test, DeactivatingFreesTheListsTheSortOrderAndTheConditions)
{
    m_Combo->ActivateCombo();
    ASSERT_NE(m_Combo->AppObjList(), nullptr);
    EXPECT_EQ(AssertionText([&] { m_Combo->SetAppObjDesc(AdresDesc()); }),
              "TAppObjCombo2.SetAppObjDesc: Combo is allready activated.");
    // Also clears the description, so GetSortOrder refuses until SetAppObjDesc is called again.
    m_Combo->DeactivateCombo();
    EXPECT_EQ(m_Combo->AppObjList(), nullptr);
    EXPECT_EQ(m_Combo->ConditionArray(), nullptr);
    EXPECT_EQ(AssertionText([&] { m_Combo->GetSortOrder(); }),
              "TAppObjCombo2.GetSortOrder: AppObjDesc property must be set first.");
    m_Combo->SetAppObjDesc(LandDesc());
    m_Combo->ActivateCombo();
    EXPECT_EQ(m_Combo->AppObjList()->GetCount(), 5);
}

TEST_F(AppObjCombo2Test, AKeyIsReadThroughTheConnectionOrFoundInTheOpenList)
{
    // The combo is not active yet, so there is no list to search and the country is read from the
    // database.
    m_Combo->SetKeyValue(vcl::Variant(4));
    EXPECT_EQ(ValueName(), "O'Brien");
    EXPECT_EQ(m_Combo->Text(), "O'Brien");
    m_Combo->ActivateCombo();
    m_Combo->SetKeyValue(vcl::Variant(2));
    EXPECT_EQ(m_Combo->Text(), "Abbey");
    // With the list open, an unknown key empties the combo instead of keeping "Abbey".
    m_Combo->SetKeyValue(vcl::Variant(99));
    EXPECT_TRUE(m_Combo->IsItemNull()) << "a key that is not listed";
    EXPECT_EQ(m_Combo->Text(), "");
}
} // namespace
