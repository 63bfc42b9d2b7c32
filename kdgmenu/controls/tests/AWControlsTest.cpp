// The data-aware edits and combos on the address model: what each takes from its
// property at binding, how it shows and stores the value, and a whole form edited
// with keys and clicks and written back to the SQLite file.

#include "AWModel.h"

#include "AWCControls.h"
#include "AWCheckBox2.h"
#include "AWComboBox2.h"
#include "AWCurrencyCombo2.h"
#include "AWDateCombo2.h"
#include "AWEdit2.h"
#include "AWNumericCombo2.h"

#include "win32/Keyboard.h"

using controls_test::AssertionText;

// The stored address supplies one property of each kind; each test places the control it needs and
// binds it.
class AWControls : public AWHarnessTest
{
protected:
    void SetUp() override
    {
        AWHarnessTest::SetUp();
        m_Adres = StoredAdres();
    }
    void TearDown() override
    {
        // The controls go before the address whose properties they may still be bound to.
        AWHarnessTest::TearDown();
        m_Adres.reset();
    }
    // Focuses a_Control with everything selected.
    void Enter(vcl::TWinControl& a_Control)
    {
        a_Control.SetFocus();
        // Lets the messages of the focus change be handled before a test sends keys.
        Pump();
    }

    std::unique_ptr<awmodel::TAdres> m_Adres;
};

// Each binding sets the limit and the instruction anew, so nothing of the earlier property stays
// behind: 30 for the name, 0 (no limit) for the number, 40 for the town.
TEST_F(AWControls, AnEditTakesLengthAndInstructionFromATextPropertyOnly)
{
    auto* edit = Place<TAWEdit2>(10, 10);
    edit->SetAppProp(m_Adres->NaamKlant.Get());
    EXPECT_EQ(edit->MaxLength(), 30);
    EXPECT_TRUE(edit->InstructionIfEmpty());
    edit->SetAppProp(m_Adres->Huisnummer.Get());
    EXPECT_EQ(edit->MaxLength(), 0);
    EXPECT_FALSE(edit->InstructionIfEmpty());
    EXPECT_EQ(edit->Text(), "12");
    edit->SetAppProp(m_Adres->Plaats.Get());
    EXPECT_EQ(edit->MaxLength(), 40);
    EXPECT_FALSE(edit->InstructionIfEmpty());
}

TEST_F(AWControls, ALookupComboListsTheEntriesOnAddItemKeepsWithoutAcceleratorMarks)
{
    auto* combo = Place<TAWComboBox2>(10, 10);
    combo->SetSorted(true);
    // Drops the middle one of three entries. The item at position 1 must then carry lookup index
    // 2, which is why items hold an index object and do not rely on their position.
    combo->SetOnAddItem([](TAppProp*, int a_Index, bool& a_MustAdd) { a_MustAdd = a_Index != 1; });
    combo->SetAppProp(m_Adres->Soort.Get());
    ASSERT_EQ(combo->Items().Count(), 2);
    EXPECT_EQ(combo->Items().Strings(0), "Particulier");
    EXPECT_EQ(combo->Items().Strings(1), "Overheid");
    EXPECT_EQ(static_cast<TAWComboBox2Index*>(combo->Items().Objects(1))->Index(), 2);
    EXPECT_TRUE(combo->Sorted());
    EXPECT_EQ(combo->ItemIndex(), 0);

    // Without a handler all entries return, and the accelerator mark stays in the text. The list
    // is filled at binding, so the same property is bound again.
    combo->SetOnAddItem({});
    combo->SetAppProp(m_Adres->Soort.Get());
    EXPECT_EQ(combo->Items().Strings(1), "&Zakelijk");
    // Binding this property also switches off sorting and new texts, whatever was set on the combo
    // before.
    combo->SetAppProp(m_Adres->Status.Get());
    EXPECT_FALSE(combo->Sorted());
    EXPECT_FALSE(combo->AllowNew());
    EXPECT_EQ(combo->Text(), "Actief");
}

TEST_F(AWControls, AnIndexedLookupComboStoresTheIndexAndRefusesATextThatIsNoEntry)
{
    auto* combo = Place<TAWComboBox2>(10, 10);
    combo->SetAppProp(m_Adres->Status.Get());
    Enter(*combo);
    // F4 opens the list, Down moves from Actief to the next entry and Return takes it.
    PressKey(VK_F4);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_EQ(combo->Text(), "Gestopt");
    // Change events are off and the focus stays, so the choice has to be copied explicitly. The
    // property stores the entry's number, 2, and not the text Gestopt.
    combo->CopyDataToAppProp();
    EXPECT_EQ(m_Adres->Status->GetValue(), 2);

    std::string userText;
    combo->SetOnError(
        [&](EWexValidate& a_Error, vcl::TControl*, TAppProp*, TAWCContext, bool& a_Handled)
        {
            // The handler's parameter is the general validation error; the cast shows that a text
            // without an entry raises the more specific class.
            EXPECT_NE(dynamic_cast<ENewAppObj*>(&a_Error), nullptr);
            userText = a_Error.UserMessage();
            // Handled, so the exception goes no further; the property keeps the 2 stored before.
            a_Handled = true;
        });
    TypeText("Foo");
    combo->Perform(vcl::CM_EXIT, 0, 0);
    EXPECT_EQ(userText, "Status \"Foo\" komt niet voor.\r\nKies een ander Status.");
    EXPECT_EQ(m_Adres->Status->GetValue(), 2);
}

TEST_F(AWControls, ACheckBoxStoresItsStateAndTakesItsCaptionFromTheProperty)
{
    auto* box = Place<TAWCheckBox2>(10, 10);
    // Width and empty behaviour as a new box has them, before anything is bound.
    EXPECT_EQ(box->Width(), 121);
    EXPECT_EQ(box->GetEmptyBehavior(), EB_UNINITIALIZE);
    box->SetCaption("Vast");
    box->SetAppProp(m_Adres->Actief.Get());
    // With the display kind a new box starts with, binding leaves a caption set by hand alone.
    EXPECT_EQ(box->Caption(), "Vast");
    EXPECT_TRUE(box->Checked());

    // The display kind is read at binding, so each kind below is followed by binding the same
    // property again.
    box->SetDisplayKind(CK_SHORTDESCRIPTION);
    box->SetAppProp(m_Adres->Actief.Get());
    EXPECT_EQ(box->Caption(), "Actief");
    box->SetDisplayKind(CK_LABELDESCRIPTION);
    box->SetAppProp(m_Adres->Actief.Get());
    EXPECT_EQ(box->Caption(), "&Actief");
    box->SetDisplayKind(CK_LONGDESCRIPTION);
    box->SetAppProp(m_Adres->Actief.Get());
    EXPECT_EQ(box->Caption(), "Klant is actief");

    box->SetFireOnChangeEvents(true);
    // With change events on the click itself writes the property; the box never has to be left.
    ClickOn(*box, 5, 10);
    EXPECT_FALSE(m_Adres->Actief->GetValue());
    // An unassigned property shows as unchecked, so the next click turns the box on and stores
    // true.
    m_Adres->Actief->Clear();
    EXPECT_FALSE(box->Checked());
    ClickOn(*box, 5, 10);
    EXPECT_TRUE(m_Adres->Actief->GetValue());

    box->SetAppProp(nullptr);
    // Unbinding takes away the caption that came from the property.
    EXPECT_EQ(box->Caption(), "");
    // The type is checked before the binding is made, so a refused property leaves the box
    // unbound.
    EXPECT_EQ(AssertionText([&] { box->SetAppProp(m_Adres->Huisnummer.Get()); }),
              "TAWCheckBox2.SetAppProp: AppProp-type not supported by control");
    EXPECT_EQ(box->GetAppProp(), nullptr);
}

TEST_F(AWControls, ValueCombosRefuseOtherPropertiesNamingTheControl)
{
    auto* number = Place<TAWNumericCombo2>(10, 10);
    // The number and currency combos quote their name in the message, so it must be set first; the
    // date combo's message does without.
    number->SetName("numSaldo");
    EXPECT_EQ(AssertionText([&] { number->SetAppProp(m_Adres->Saldo.Get()); }),
              "TAWNumericCombo2.SetAppProp: Property type not supported by TAWNumericCombo2 numSaldo\r\n"
              "Must be an integer or float appProp.");
    auto* amount = Place<TAWCurrencyCombo2>(10, 40);
    amount->SetName("curKorting");
    // The number and currency combos do not overlap: the first refuses the currency property, the
    // second the float one.
    EXPECT_EQ(AssertionText([&] { amount->SetAppProp(m_Adres->Korting.Get()); }),
              "TAWCurrencyCombo2.SetAppProp: Property type not supported by TAWCurrencyCombo2 curKorting\r\n"
              "Must be an currency appProp.");
    auto* date = Place<TAWDateCombo2>(10, 70);
    EXPECT_EQ(AssertionText([&] { date->SetAppProp(m_Adres->NaamKlant.Get()); }),
              "TAWDateCombo2.SetAppProp: AppProp-type not supported by control");
    EXPECT_EQ(number->GetAppProp(), nullptr);
    EXPECT_EQ(amount->GetAppProp(), nullptr);
    EXPECT_EQ(date->GetAppProp(), nullptr);
}

TEST_F(AWControls, ACurrencyComboTakesTheNotationOfItsPropertyAtBinding)
{
    auto* amount = Place<TAWCurrencyCombo2>(10, 10);
    amount->SetAppProp(m_Adres->Saldo.Get());
    EXPECT_EQ(amount->CurSymbol(), "EUR");
    EXPECT_EQ(amount->CurDecimals(), 2);
    EXPECT_EQ(amount->CurNegativeNotation(), 2);
    EXPECT_FALSE(amount->CurFollowWindowsSettings());
    EXPECT_EQ(amount->AsCurrency(), vcl::Currency::FromDouble(1234.5));
    // A notation set by hand survives a change of the value. Only a new binding takes the
    // property's EUR again.
    amount->SetCurSymbol("$");
    m_Adres->Saldo->SetValue(vcl::Currency::FromDouble(10));
    EXPECT_EQ(amount->CurSymbol(), "$");
    amount->SetAppProp(m_Adres->Saldo.Get());
    EXPECT_EQ(amount->CurSymbol(), "EUR");
}

TEST_F(AWControls, ValueCombosShowNoValueForAnEmptyPropertyAndStoreTheEmptyBehaviour)
{
    auto* date = Place<TAWDateCombo2>(10, 10);
    auto* number = Place<TAWNumericCombo2>(10, 40);
    auto* amount = Place<TAWCurrencyCombo2>(10, 70);
    date->SetAppProp(m_Adres->Sinds.Get());
    number->SetAppProp(m_Adres->Korting.Get());
    amount->SetAppProp(m_Adres->Saldo.Get());
    EXPECT_EQ(date->DateTime(), vcl::EncodeDate(2001, 2, 3));
    EXPECT_DOUBLE_EQ(number->AsFloat(), 2.5);

    // Two properties become NULL and one unassigned; the combos show both states alike, as no
    // value.
    m_Adres->Sinds->SetNull();
    m_Adres->Korting->Clear();
    m_Adres->Saldo->SetNull();
    for (TWexComboBase* combo : std::initializer_list<TWexComboBase*>{date, number, amount})
    {
        EXPECT_TRUE(combo->IsItemNull());
        EXPECT_EQ(combo->Text(), "");
    }
    // Three behaviours side by side: the date becomes unassigned, the number takes its property's
    // default of 0.0 and the amount becomes zero.
    date->SetEmptyBehavior(EB_UNINITIALIZE);
    number->SetEmptyBehavior(EB_DEFAULT);
    amount->SetEmptyBehavior(EB_CLEAR);
    AWC_ValidateControls2(m_Form, m_Adres.get());
    EXPECT_FALSE(m_Adres->Sinds->IsInitialized());
    EXPECT_DOUBLE_EQ(m_Adres->Korting->GetValue(), 0.0);
    EXPECT_EQ(m_Adres->Saldo->GetValue(), vcl::Currency{});
    // The whole debug output is compared, so this also shows that the other two raise no message:
    // a default and a zero count as values.
    EXPECT_EQ(m_DebugOutput,
              "MessageBox []: Het veld 'Sinds' is leeg.\r\nGeef het veld 'Sinds' een waarde. -> OK\n");
}

// The controls are placed in the order in which Tab must visit them, because the keys below rely
// on it.
TEST_F(AWControls, AFormEditedWithKeysAndClicksIsWrittenBackToTheDatabase)
{
    const int32_t id = m_Adres->ID->GetValue();
    auto adres = LoadAdres(id);
    // The test edits its own copy of the row; the fixture's copy is not needed, and TearDown may
    // reset an empty pointer.
    m_Adres.reset();
    auto* naam = Place<TAWEdit2>(10, 10);
    auto* nummer = Place<TAWNumericCombo2>(10, 40);
    auto* actief = Place<TAWCheckBox2>(10, 70);
    auto* status = Place<TAWComboBox2>(10, 100);
    auto* sinds = Place<TAWDateCombo2>(10, 130);
    naam->SetAppProp(adres->NaamKlant.Get());
    nummer->SetAppProp(adres->Huisnummer.Get());
    actief->SetAppProp(adres->Actief.Get());
    status->SetAppProp(adres->Status.Get());
    sinds->SetAppProp(adres->Sinds.Get());
    EXPECT_EQ(naam->Text(), "Jansen");
    EXPECT_EQ(status->Text(), "Actief");

    Enter(*naam);
    PressKey(VK_END);
    TypeText("-Bos");
    PressKey(VK_TAB);
    EXPECT_TRUE(nummer->Focused());
    // Typed over the old house number, which is selected on entry; End in the name field above
    // prevents just that.
    TypeText("42");
    PressKey(VK_TAB);
    // Space turns the check box, on in the stored row, to off.
    PressKey(VK_SPACE);
    PressKey(VK_TAB);
    PressKey(VK_F4);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    PressKey(VK_TAB);
    // Read as day, month, year: the fourth of May, as the check at the end confirms.
    TypeText("4-5-2006");
    // The date combo still has the focus, so its text has not been stored by leaving it;
    // validation copies it before the update.
    ASSERT_TRUE(AWC_ValidateControls2(m_Form, adres.get()));
    EXPECT_EQ(m_Connection->UpdateAppObj(adres.get(), 1, 2), 1);
    // The edited address is a local and is destroyed before the form, so the controls must be
    // released first.
    AWC_DisconnectControls(m_Form);

    // Loaded anew, so that the checks see what the file holds and not the object in memory.
    const auto stored = LoadAdres(id);
    EXPECT_EQ(stored->NaamKlant->GetValue(), "Jansen-Bos");
    EXPECT_EQ(stored->Huisnummer->GetValue(), 42);
    EXPECT_FALSE(stored->Actief->GetValue());
    EXPECT_EQ(stored->Status->GetValue(), 2);
    EXPECT_EQ(stored->Sinds->GetValue(), vcl::EncodeDate(2006, 5, 4));
}

TEST_F(AWControls, ACombosItemChangeReachesThePropertyWhenChangesAreFired)
{
    auto* number = Place<TAWNumericCombo2>(10, 10);
    number->SetAppProp(m_Adres->Huisnummer.Get());
    number->SetFireOnChangeEvents(true);
    Enter(*number);
    TypeText("7");
    // The typed digit is taken up only after the search delay, so the wait is longer than that
    // delay.
    PumpFor(number->IncSearchDelay() + 100);
    EXPECT_EQ(m_Adres->Huisnummer->GetValue(), 7);
    // The focus never left, so it was the change and not the exit that stored the 7.
    EXPECT_TRUE(number->Focused());
}
