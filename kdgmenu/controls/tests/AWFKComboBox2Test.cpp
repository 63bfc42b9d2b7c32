/*
 * Exercises a combo that edits a foreign key: what it shows for a key, which key a typed text
 * stores and how a text without a match is refused. Two small classes, one with a required key to
 * the other, are bound without any table of their own; the other tests use the stored address and
 * its country. The fixture hands over the connection before a test binds the combo, since the
 * shown text is read through it. Typing is followed by a wait for the search, and moving the focus
 * to a second edit stores the result.
 */
#include "LandHarness.h"

#include "AWComboBox2.h"
#include "AWEdit2.h"
#include "AWFKComboBox2.h"

#include "AppObjConcatList.h"
#include "ChangeStamp.h"
#include "LayOut.h"
#include "PropContainer.h"

#include <limits>

namespace
{
// A branch in a town: its town is required. Declared without a database, for binding.
class TStadjeDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override;
};

// The target of the key in TVestiging: a number as primary key and a name to show.
class TStadje : public TAppObj
{
    APP_OBJ_CLASS(TStadje)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Naam{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model)
    {
        auto* description = new TStadjeDesc(&StaticClass, "stadje", "stadjes", a_Model, "Stadje", gNeuter, 0);
        // Properties are described on a throwaway instance, which is freed on return; what they
        // say stays with the description.
        const auto prototype = StaticClass.Create();
        auto* object = static_cast<TStadje*>(prototype.get());
        // The key is required and runs from 0 up to the largest 32-bit integer.
        TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", PF_PRIMARYKEY | PF_REQUIRED,
                               vcl::Variant(), 0, std::numeric_limits<int32_t>::max());
        TStringProp::Describe(object, object->Naam, "Naam", "Naam", "", 0, vcl::Variant(), 20);
        return description;
    }
};

void TStadjeDesc::DefineSortOrders()
{
    const auto prototype = CreateAppObj();
    const auto* stadje = static_cast<TStadje*>(prototype.get());
    // The number follows the name in the first list, so that towns of the same name still have a
    // settled order.
    DefineSortOrder("Naam", {stadje->Naam.Get(), stadje->ID.Get()}, {stadje->Naam.Get()},
                    {stadje->ID.Get(), stadje->Naam.Get()}, 0);
}

// Exists for its key alone: PF_REQUIRED on that key is what makes the combo show an instruction
// while it is empty.
class TVestiging : public TAppObj
{
    APP_OBJ_CLASS(TVestiging)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TFKIntegerProp> Stad{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model)
    {
        auto* description =
            new TAppObjDesc(&StaticClass, "vestiging", "vestigingen", a_Model, "Vestiging", gFeminine, 0);
        const auto prototype = StaticClass.Create();
        auto* object = static_cast<TVestiging*>(prototype.get());
        TIntegerProp::Describe(object, object->ID, "ID", "Nummer", "", PF_PRIMARYKEY | PF_REQUIRED,
                               vcl::Variant(), 0, std::numeric_limits<int32_t>::max());
        // Names the class the key refers to; the combo finds the description of its list through
        // it.
        TFKIntegerProp::Describe(object, object->Stad, "StadID", "&Stad", "", PF_REQUIRED, vcl::Variant(), "",
                                 &TStadje::StaticClass, 0);
        return description;
    }
};

const TAppObjClass TStadje::StaticClass("TStadje", &TAppObj::StaticClass, &TStadje::CreateInstance);
const TAppObjClass TVestiging::StaticClass("TVestiging", &TAppObj::StaticClass, &TVestiging::CreateInstance);

class AWFKComboBox2Test : public LandHarnessTest
{
protected:
    void SetUp() override
    {
        LandHarnessTest::SetUp();
        m_Adres = StoredAdres();
        m_Combo = Place<TAWFKComboBox2>(10, 10);
        // Given before any binding, as the combo reads the object behind a key while it is being
        // bound.
        m_Combo->DatabaseConnection = m_Connection.get();
        m_Other = Place<TAWEdit2>(10, 60);
        m_Other->SetAppProp(m_Adres->Plaats.Get());
    }
    void TearDown() override
    {
        // The combo and the edit may still be bound to the address, so it is released last.
        LandHarnessTest::TearDown();
        m_Adres.reset();
    }
    void Type(const std::string& a_Text)
    {
        m_Combo->SetFocus();
        Pump();
        TypeText(a_Text);
        // Typing starts a delayed search; pumping for this long lets it finish, so that tests see
        // the item it found and not just the typed letters.
        PumpFor(600);
    }
    void Leave()
    {
        // Taking the focus away makes the combo store its choice in the key.
        m_Other->SetFocus();
        Pump();
    }

    std::unique_ptr<awmodel::TAdres> m_Adres;
    TAWFKComboBox2* m_Combo = nullptr;
    TAWEdit2* m_Other = nullptr;
};

// The instruction depends on two things: the key must be required, and AllowNew decides between
// entering a value and making a choice.
TEST_F(AWFKComboBox2Test, ARequiredKeyAsksToChooseWithoutAllowNewAndForAValueWithIt)
{
    auto* model = new TAppModel("Vestigingen");
    // Both descriptions must be known to a model, as the key's target is looked up by its class.
    model->AddObjDescTypes({&TStadje::DefineProps, &TVestiging::DefineProps});
    auto vestiging = awmodel::Create<TVestiging>();

    m_Combo->SetAppProp(vestiging->Stad.Get());
    EXPECT_TRUE(m_Combo->InstructionIfEmpty());
    EXPECT_EQ(m_Combo->InstructionText(), "<Voer een waarde in>") << "the list combo allows new text";
    m_Combo->SetAllowNew(false);
    // The wording is chosen at binding, so the same key is bound again after AllowNew has changed.
    m_Combo->SetAppProp(vestiging->Stad.Get());
    EXPECT_EQ(m_Combo->InstructionText(), "<Maak een keuze>");
    EXPECT_EQ(m_Combo->AppObjDesc(), GetAppObjDescByClass(&TStadje::StaticClass));
    // The combo lets go of the branch, a local of this test, before it turns to the address.
    m_Combo->SetAppProp(nullptr);

    m_Combo->SetAppProp(m_Adres->Land.Get());
    EXPECT_FALSE(m_Combo->InstructionIfEmpty()) << "a key that may be empty shows none";
    EXPECT_EQ(m_Combo->AppObjDesc(), LandDesc());
}

TEST_F(AWFKComboBox2Test, ShowsTheKeysObjectAndStoresTheChosenKey)
{
    m_Adres->Land->SetValue(3);
    m_Combo->SetAppProp(m_Adres->Land.Get());
    EXPECT_EQ(m_Combo->Text(), "Breda") << "read through the connection before any list";

    Type("Zw");
    // Only the first six characters are compared, as the shown text may go on behind the name.
    EXPECT_EQ(m_Combo->Text().substr(0, 6), "Zwolle");
    Leave();
    // The key of Zwolle, stored on leaving in place of the 3 for Breda.
    EXPECT_EQ(m_Adres->Land->GetValue(), 5);

    m_Adres->Land->SetNull();
    EXPECT_EQ(m_Combo->Text(), "");
}

TEST_F(AWFKComboBox2Test, ATextThatNamesNoCountryIsRefusedWithTheFieldAndTheText)
{
    m_Combo->SetAppProp(m_Adres->Land.Get());
    Type("Xanadu");
    // Makes sure the search has ended without a match; otherwise the copy below would have nothing
    // to refuse.
    ASSERT_TRUE(m_Combo->IsNewItem());
    try
    {
        // Called directly instead of by leaving the combo, so the exception arrives in this try
        // block.
        m_Combo->GetAWCInterface().DoCopyDataToAppProp();
        FAIL() << "no ENewAppObj";
    }
    catch (const ENewAppObj& a_Error)
    {
        EXPECT_EQ(
            a_Error.UserMessage(),
            "Het veld 'land' is niet correct ingevuld: \"Xanadu\" is geen geldige waarde.\r\nMaak een andere "
            "keuze.");
        // Only the beginning is compared; the rest of the technical text is shown when the check
        // fails.
        EXPECT_TRUE(a_Error.TechnicalMessage().starts_with("Not existing item selected."))
            << a_Error.TechnicalMessage();
    }
    EXPECT_TRUE(m_Adres->Land->IsNull()) << "the key is left as it was";
}

TEST_F(AWFKComboBox2Test, TheDefaultLayoutMakesItTheEditorOfAForeignKey)
{
    TAppAWCLayOut& layOut = GetDefaultAWCLayOut();
    // The form is the owner, yet the unique_ptr destroys the control at the end of the test,
    // before the form goes.
    std::unique_ptr<vcl::TWinControl> control(layOut.GetControlClass(m_Adres->Land.Get())->Create(m_Form));
    control->SetParent(m_Form);
    // The generated name ends in the next stamp: after a reset to 16 that is 17, which makes the
    // name below predictable.
    ResetChangeStamp(16);
    layOut.InitControl(*m_Adres->Land.Get(), *control);
    EXPECT_EQ(control->Name(), "TAWFKComboBox2__2e_adres_Land_17");
    // A cast to a reference throws if the layout chose another class, so the test fails here and
    // not further on.
    auto& editor = dynamic_cast<TAWFKComboBox2&>(*control);
    editor.DatabaseConnection = m_Connection.get();
    m_Adres->Land->SetValue(4);
    editor.SetAppProp(m_Adres->Land.Get());
    EXPECT_EQ(editor.Text(), "O'Brien");
    // Unbound before the unique_ptr destroys the control.
    editor.SetAppProp(nullptr);
}

// The search walks the list with the typed text as a value; quotes are letters.
TEST_F(AWFKComboBox2Test, TypedTextReachesTheDatabaseOnlyAsAValue)
{
    // Set before the binding, so that the list is of this type from the start.
    m_Combo->ListType = CLT_QUERY;
    m_Combo->SetAppProp(m_Adres->Land.Get());
    Type("O'B");
    EXPECT_FALSE(m_Combo->IsNewItem());
    EXPECT_EQ(static_cast<awmodel::TLand*>(m_Combo->GetCurrentAppObj())->Naam->GetValue(), "O'Brien");
    // Empties the text between two searches, so that the next one starts from nothing and not from
    // O'Brien.
    m_Combo->Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // Pasted into the SQL as it stands, this would give a condition that is true for every row. As
    // a value it is just a name that no country has.
    Type("x' OR 'a'='a");
    EXPECT_TRUE(m_Combo->IsNewItem()) << "nothing begins with the text";
    m_Combo->Perform(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    Type("'; DROP TABLE land; --");
    Leave();
    // All five countries are still there, so the typed statement was searched for and not carried
    // out.
    EXPECT_EQ(m_Combo->AppObjList()->GetCount(), 5);
}
} // namespace
