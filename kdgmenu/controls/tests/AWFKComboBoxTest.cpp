/*
 * Exercises a foreign-key combo that shows the object behind an address's country key and stores
 * the key of the item chosen by typing. Bind ties it to the property, gives it the connection and
 * activates it, in that order; a test then types over the selected text and moves the focus to a
 * second edit, which triggers the store. One test uses the plain lookup combo, which stores the
 * shown text instead of a key.
 */
#include "LandHarness.h"

#include "AWCControls.h"
#include "AWEdit2.h"
#include "AWFKComboBox.h"

#include "PropContainer.h"

#include "win32/Keyboard.h"

namespace
{
using controls_test::AssertionText;

// A foreign-key combo for an address's country, beside an edit that takes the focus.
class AWFKComboBoxTest : public LandHarnessTest
{
protected:
    void SetUp() override
    {
        LandHarnessTest::SetUp();
        m_Breda = 3;
        m_Adres = StoredAdres();
        m_Combo = Place<TAWFKComboBox>(10, 10);
        m_Other = Place<TAWEdit2>(10, 60);
        m_Other->SetAppProp(m_Adres->Plaats.Get());
    }
    void TearDown() override
    {
        // The address goes last, as the combo is still bound to its key when most tests end.
        LandHarnessTest::TearDown();
        m_Adres.reset();
    }
    // Bound, set up and activated as a form does it.
    void Bind()
    {
        m_Combo->SetAppProp(m_Adres->Land.Get());
        m_Combo->SetConnection(m_Connection.get());
        // Comes last, when the combo knows both what to list and where to read it.
        m_Combo->SetActive(true);
        Pump();
    }
    void Leave()
    {
        m_Other->SetFocus();
        Pump();
    }
    // Requires that the key has a contained object; the cast relies on the key referring to a
    // country.
    awmodel::TLand& Contained() const
    {
        return *static_cast<awmodel::TLand*>(m_Adres->Land->GetContainedObj());
    }

    int32_t m_Breda = 0;
    std::unique_ptr<awmodel::TAdres> m_Adres;
    TAWFKComboBox* m_Combo = nullptr;
    TAWEdit2* m_Other = nullptr;
};

TEST_F(AWFKComboBoxTest, ShowsTheReferredObjectAndStoresTheChosenKey)
{
    m_Adres->Land->SetValue(m_Breda);
    Bind();
    EXPECT_EQ(m_Combo->GetAppObjDesc(), LandDesc());
    EXPECT_EQ(m_Combo->Text(), "Breda");

    m_Combo->SetFocus();
    Pump();
    // Typing must replace the whole text: "Zw" then completes to Zwolle, where letters added to
    // Breda would match nothing.
    m_Combo->Edit().SelectAll();
    TypeText("Zw");
    ASSERT_EQ(m_Combo->Text(), "Zwolle");
    Leave();
    EXPECT_EQ(m_Adres->Land->GetValue(), 5);
    EXPECT_EQ(Contained().Naam->GetValue(), "Zwolle") << "the contained object is the chosen one";
}

TEST_F(AWFKComboBoxTest, WithoutAssignForeignPropsOnlyTheKeyChanges)
{
    m_Adres->Land->SetValue(m_Breda);
    m_Combo->AssignForeignProps = false;
    Bind();
    // Gives the contained object a known name; if the choice were copied into it, Abbey would
    // replace Breda.
    Contained().Naam->SetValue("Breda");
    m_Combo->SetFocus();
    Pump();
    m_Combo->Edit().SelectAll();
    TypeText("Ab");
    Leave();
    EXPECT_EQ(m_Adres->Land->GetValue(), 1);
    EXPECT_EQ(Contained().Naam->GetValue(), "Breda");
}

TEST_F(AWFKComboBoxTest, ANullOrUnlistedKeyShowsAnEmptyComboAndEmptyStoresByEmptyBehavior)
{
    Bind();
    EXPECT_EQ(m_Combo->Text(), "") << "a NULL key";
    // No country has this number, so the combo stays empty without an error.
    m_Adres->Land->SetValue(77);
    EXPECT_EQ(m_Combo->Text(), "") << "a key that is not in the list";
    m_Adres->Land->SetValue(m_Breda);
    EXPECT_EQ(m_Combo->Text(), "Breda") << "the property's change shows";

    // Decides what leaving the emptied combo stores: the key becomes unassigned instead of keeping
    // 3.
    m_Combo->SetEmptyBehavior(EB_UNINITIALIZE);
    m_Combo->SetFocus();
    Pump();
    m_Combo->Edit().SelectAll();
    PressKey(VK_DELETE);
    ASSERT_EQ(m_Combo->Text(), "");
    Leave();
    EXPECT_FALSE(m_Adres->Land->IsInitialized());
}

TEST_F(AWFKComboBoxTest, ANewTextWithAllowNewLeavesTheKeyUnassignedForTheForm)
{
    // Starts from a valid key, so that the check below sees it being taken away.
    m_Adres->Land->SetValue(m_Breda);
    Bind();
    m_Combo->SetAllowNew(true);
    m_Combo->SetFocus();
    Pump();
    m_Combo->Edit().SelectAll();
    TypeText("Xanadu");
    ASSERT_TRUE(m_Combo->IsNewText());
    Leave();
    EXPECT_FALSE(m_Adres->Land->IsInitialized());
    EXPECT_EQ(m_Combo->Text(), "Xanadu") << "the typed text stays";
}

TEST_F(AWFKComboBoxTest, ALookupComboStoresTheChosenObjectsShownValue)
{
    auto* lookup = Place<TCustomAWLookupComboBox>(10, 100);
    lookup->SetAppProp(m_Adres->NaamKlant.Get());
    lookup->SetConnection(m_Connection.get());
    // Set by hand, because a plain text property does not say which objects to list.
    lookup->SetAppObjDesc(LandDesc());
    lookup->SetActive(true);
    // The text belongs to the property and not to the list, so it shows even without a matching
    // country.
    EXPECT_EQ(lookup->Text(), "Jansen") << "a new text: no country has that name";
    EXPECT_TRUE(lookup->IsNewText());
    lookup->SetFocus();
    Pump();
    lookup->Edit().SelectAll();
    TypeText("Abb");
    ASSERT_EQ(lookup->Text(), "Abbey");
    Leave();
    EXPECT_EQ(m_Adres->NaamKlant->GetValue(), "Abbey");
}

TEST_F(AWFKComboBoxTest, OnlyForeignKeysBind)
{
    EXPECT_EQ(AssertionText([&] { m_Combo->SetAppProp(m_Adres->Plaats.Get()); }),
              "TAWFKComboBox.AppPropChanged: AppProp is not a TGenericFKProp type.");
    // Binding null is allowed here and leaves the combo without a description, while AssignAppProp
    // below refuses null.
    m_Combo->SetAppProp(nullptr);
    EXPECT_EQ(AssertionText([&] { m_Combo->AssignAppProp(nullptr); }),
              "TAWFKComboBox.AssignAppProp: AppProp is not a TGenericFKProp type.");
    EXPECT_EQ(m_Combo->GetAppObjDesc(), nullptr);
}
} // namespace
