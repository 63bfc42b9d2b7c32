// The data link of the data-aware controls: binding, both copy directions, the error
// and empty behaviours, the form procedures and the key routing to a hosting grid.

#include "AWModel.h"

#include "AWCControls.h"
#include "AWCheckBox2.h"
#include "AWEdit2.h"

#include "vcl/Panel.h"
#include "win32/Keyboard.h"

using controls_test::AssertionText;

namespace
{
// A panel that, as a grid would, hears its in-place editors' keys first and takes
// the ones it is told to.
class THostPanel : public vcl::TPanel, public IInlineAWCHost
{
public:
    using vcl::TPanel::KeyDown;
    using vcl::TPanel::KeyPress;
    using vcl::TPanel::TPanel;

    // Every key is recorded, also those the host lets pass, and a_Handled is set both ways: true
    // for TakenKey, false for any other, so that the editor gets the rest.
    void KeyDown(vcl::TMessage& a_Message, bool, bool& a_Handled) override
    {
        Keys.push_back(static_cast<int>(a_Message.WParam));
        a_Handled = static_cast<int>(a_Message.WParam) == TakenKey;
    }
    // Only listens: a_Handled stays as the caller passed it, so characters still reach the editor.
    void KeyPress(vcl::TMessage& a_Message, bool, bool&) override
    {
        Chars.push_back(static_cast<char>(a_Message.WParam));
    }
    void GetDlgCode(vcl::TMessage&, bool, bool&) override {}
    // Refuses each interface, and clears a_Object as COM asks of a failing query, so that no
    // caller is left with an old pointer.
    vcl::HRESULT QueryInterface(const vcl::TGUID&, void** a_Object) override
    {
        *a_Object = nullptr;
        return vcl::E_NOINTERFACE;
    }
    // The fixed count means that references do not govern the panel's lifetime; releasing one
    // never destroys it.
    int32_t _AddRef() override { return 1; }
    int32_t _Release() override { return 1; }

    // Keys holds virtual-key codes and Chars the translated characters, so one typed z gives 'Z'
    // in the first and 'z' in the second.
    std::vector<int> Keys;
    std::string Chars;
    // Zero is no virtual-key code, so by default the host takes no key.
    int TakenKey = 0;
};
} // namespace

// Two edits beside one stored address. SetUp binds neither, as each test chooses its own property
// and behaviours first.
class AWCInterface : public AWHarnessTest
{
protected:
    void SetUp() override
    {
        AWHarnessTest::SetUp();
        m_Adres = StoredAdres();
        m_Edit = Place<TAWEdit2>(10, 10);
        m_Edit->SetName("edtNaam");
        m_Other = Place<TAWEdit2>(10, 40);
    }
    void TearDown() override
    {
        // The harness goes down while the address still lives, because most tests end with
        // controls bound to its properties; the other order would take the properties away first.
        AWHarnessTest::TearDown();
        m_Adres.reset();
    }

    // Owns the properties; the controls are handed plain pointers to them through Get().
    std::unique_ptr<awmodel::TAdres> m_Adres;
    TAWEdit2* m_Edit = nullptr;
    TAWEdit2* m_Other = nullptr;
};

// A binding runs one way at a time: binding another property drops the link to the earlier one,
// and binding null drops it altogether.
TEST_F(AWCInterface, BindingShowsTheValueAndFollowsEveryChangeOfTheBoundPropertyOnly)
{
    m_Edit->SetAppProp(m_Adres->NaamKlant.Get());
    EXPECT_EQ(m_Edit->Text(), "Jansen");
    m_Adres->NaamKlant->SetValue("Pietersen");
    EXPECT_EQ(m_Edit->Text(), "Pietersen");

    m_Edit->SetAppProp(m_Adres->Plaats.Get());
    EXPECT_EQ(m_Edit->Text(), "Utrecht");
    // Changes the property that was bound before; the edit must keep showing the town.
    m_Adres->NaamKlant->SetValue("De Vries");
    EXPECT_EQ(m_Edit->Text(), "Utrecht");

    m_Edit->SetAppProp(nullptr);
    // Unbinding does not empty the edit: it keeps the last text it showed and no longer hears of
    // Zeist.
    m_Adres->Plaats->SetValue("Zeist");
    EXPECT_EQ(m_Edit->Text(), "Utrecht");
    EXPECT_EQ(m_Edit->GetAppProp(), nullptr);
}

// By default the text waits in the control until the focus leaves it; with SetFireOnChangeEvents
// every change is stored at once.
TEST_F(AWCInterface, TypingReachesThePropertyOnEveryChangeOnlyWhenAskedElseWhenLeft)
{
    m_Edit->SetAppProp(m_Adres->NaamKlant.Get());
    m_Other->SetAppProp(m_Adres->Plaats.Get());
    m_Edit->SetFocus();
    Pump();
    // End drops the selection made on entry and puts the caret behind the text, so X is appended:
    // Jansen becomes JansenX instead of being typed over.
    PressKey(VK_END);
    TypeText("X");
    EXPECT_EQ(m_Adres->NaamKlant->GetValue(), "Jansen");
    m_Other->SetFocus();
    Pump();
    EXPECT_EQ(m_Adres->NaamKlant->GetValue(), "JansenX");

    // Switched on while the edit is bound and has the focus, which shows that no new binding is
    // needed for it to work.
    m_Other->SetFireOnChangeEvents(true);
    PressKey(VK_END);
    TypeText("Y");
    EXPECT_EQ(m_Adres->Plaats->GetValue(), "UtrechtY");
}

TEST_F(AWCInterface, AnOnChangeHandlerTakesThePlaceOfTheCopyUntilTheControlIsLeft)
{
    int changes = 0;
    m_Edit->SetAppProp(m_Adres->NaamKlant.Get());
    m_Edit->SetFireOnChangeEvents(true);
    m_Edit->SetOnChange(
        [&](vcl::TControl* a_Control, TAppProp* a_Prop)
        {
            EXPECT_EQ(a_Control, m_Edit);
            EXPECT_EQ(a_Prop, m_Adres->NaamKlant.Get());
            ++changes;
        });
    m_Edit->SetFocus();
    Pump();
    PressKey(VK_END);
    TypeText("ab");
    // One call for each typed character, so "ab" counts two.
    EXPECT_EQ(changes, 2);
    // The handler replaces the copy on change only; the property gets the whole text, Jansenab,
    // when the focus leaves the edit.
    EXPECT_EQ(m_Adres->NaamKlant->GetValue(), "Jansen");
    m_Other->SetFocus();
    Pump();
    EXPECT_EQ(m_Adres->NaamKlant->GetValue(), "Jansenab");
}

// A failure in the OnEnter handler passes on with the interface's class, "DoEnter" and
// its detail added.
TEST_F(AWCInterface, AFailingEnterHandlerAddsItsContext)
{
    m_Edit->SetAppProp(m_Adres->NaamKlant.Get());
    m_Edit->GetAWCInterface().SetOnEnter([](vcl::TControl*, TAppProp*) { throw vcl::Exception("mis"); });
    try
    {
        // Called directly rather than by moving the focus, so the exception reaches this try block
        // without passing through window messages.
        m_Edit->GetAWCInterface().DoEnter(m_Edit);
        ADD_FAILURE() << "the failure passes on";
    }
    catch (const vcl::Exception& a_Error)
    {
        // The added context follows the original message between angle brackets, with the detail
        // set straight behind "DoEnter".
        EXPECT_EQ(a_Error.Message(), "mis <TAWEdit2Interface.DoEnterUnhandled exception>");
    }
}

// Neither a text change with change events on nor an explicit copy may write. The handler counts
// only copies towards the property, and a count of zero shows that it is not even asked.
TEST_F(AWCInterface, AReadOnlyPropertyIsNeverWritten)
{
    int copies = 0;
    m_Edit->SetAppProp(m_Adres->Postcode.Get());
    // Set before change events are switched on, so the text differs from the property's empty
    // value without any attempt to store it.
    m_Edit->SetText("3511AB");
    m_Edit->SetFireOnChangeEvents(true);
    m_Edit->SetOnCopyData([&](vcl::TControl*, TAppProp*, bool a_ToProp) { copies += a_ToProp ? 1 : 0; });
    m_Edit->SetText("1234CD");
    m_Edit->CopyDataToAppProp();
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(m_Adres->Postcode->GetValue(), "");
}

// An integer property cannot take "abc". The exit behaviour then decides what becomes of both the
// shown text and the stored value, unless OnError reports the error as handled.
TEST_F(AWCInterface, ARefusedValueGetsTheExitBehaviourUnlessOnErrorHandlesIt)
{
    struct Case
    {
        TAWCSetValueBehavior Behavior;
        const char* Text;
        const char* Value;
    };
    // Each row gives the behaviour, the text left in the edit and the state of the property.
    // SV_IGNORE leaves both sides as they are, "abc" beside 12, while SV_CLEAR puts 0 in both.
    const Case cases[] = {
        {SV_IGNORE, "abc", "12"},
        {SV_CLEAR, "0", "0"},
        {SV_NULLIFY, "", "NULL"},
        {SV_UNINITIALIZE, "", "unassigned"},
    };
    for (const Case& c : cases)
    {
        // Every round starts again from 12, because the round before may have left the property
        // zero, NULL or unassigned.
        m_Adres->Huisnummer->SetValue(12);
        m_Edit->SetAppProp(m_Adres->Huisnummer.Get());
        m_Edit->SetExitErrorBehavior(c.Behavior);
        m_Edit->SetText("abc");
        // Runs the exit handling without moving the focus.
        m_Edit->Perform(vcl::CM_EXIT, 0, 0);
        const TIntegerProp& prop = *m_Adres->Huisnummer.Get();
        // Asks for IsInitialized first, so that an unassigned property is told apart from one that
        // holds NULL.
        const std::string value = !prop.IsInitialized() ? "unassigned"
                                  : prop.IsNull()       ? "NULL"
                                                        : prop.GetAsString();
        EXPECT_EQ(m_Edit->Text(), c.Text) << int(c.Behavior);
        EXPECT_EQ(value, c.Value) << int(c.Behavior);
    }

    std::vector<TAWCContext> contexts;
    m_Adres->Huisnummer->SetValue(12);
    m_Edit->SetAppProp(m_Adres->Huisnummer.Get());
    // Handling the error suspends both behaviours: SV_CLEAR on change and SV_UNINITIALIZE on exit,
    // left from the last round, would otherwise alter the text and the value.
    m_Edit->SetOnError(
        [&](EWexValidate& a_Error, vcl::TControl*, TAppProp* a_Prop, TAWCContext a_Context, bool& a_Handled)
        {
            EXPECT_EQ(a_Error.GetAppProp(), a_Prop);
            contexts.push_back(a_Context);
            a_Handled = true;
        });
    m_Edit->SetChangeErrorBehavior(SV_CLEAR);
    m_Edit->SetFireOnChangeEvents(true);
    m_Edit->SetText("x");
    m_Edit->Perform(vcl::CM_EXIT, 0, 0);
    // The refused text is reported twice, first by the change and then by the exit, as handling
    // the first report leaves "x" in the edit.
    EXPECT_EQ(contexts, (std::vector<TAWCContext>{CTX_CHANGE, CTX_EXIT}));
    EXPECT_EQ(m_Edit->Text(), "x");
    EXPECT_EQ(m_Adres->Huisnummer->GetValue(), 12);
}

TEST_F(AWCInterface, NullifyingAPropertyThatRefusesNullFailsNamingTheControlsClass)
{
    m_Edit->SetAppProp(m_Adres->NaamKlant.Get());
    m_Edit->SetExitErrorBehavior(SV_NULLIFY);
    m_Edit->SetEmptyBehavior(EB_NULL);
    // With EB_NULL an empty text asks for NULL, which the name refuses. SV_NULLIFY answers that
    // refusal with NULL again, so the behaviour itself is reported as not allowed.
    m_Edit->SetText("");
    EXPECT_EQ(AssertionText([&] { m_Edit->Perform(vcl::CM_EXIT, 0, 0); }),
              "TAWEdit2.xxxBehavior property has a value that is not allowed");

    auto* box = Place<TAWCheckBox2>(10, 70);
    box->SetAppProp(m_Adres->Actief.Get());
    EXPECT_EQ(AssertionText([&] { box->GetAWCInterface().ApplyErrorBehavior(SV_NULLIFY); }),
              "TAWCheckBox2.xxxBehavior property has a value that is not allowed");
    // A number outside the behaviours is caught too; this message names the interface's class, the
    // two above name the control's.
    EXPECT_EQ(AssertionText([&] { box->GetAWCInterface().ApplyErrorBehavior(TAWCSetValueBehavior(7)); }),
              "TAWCheckBox2Interface.SetPropValueAccording: invalid behavior");
}

TEST_F(AWCInterface, EmptyBehavioursDecideWhatAnEmptiedControlStores)
{
    struct Case
    {
        TAWCEmptyBehavior Behavior;
        const char* Value;
        const char* Text;
    };
    // For a text EB_CLEAR and EB_EMPTYSTRING come to the same empty string. EB_DEFAULT stores the
    // property's default, and the edit shows it in place of the emptied text.
    const Case cases[] = {
        {EB_UNINITIALIZE, "unassigned", ""},  {EB_NULL, "NULL", ""},
        {EB_EMPTYSTRING, "''", ""},           {EB_CLEAR, "''", ""},
        {EB_DEFAULT, "'Utrecht'", "Utrecht"},
    };
    for (const Case& c : cases)
    {
        // Starts from Zeist because the stored town equals the default: an untouched Utrecht could
        // not be told from a restored one.
        m_Adres->Plaats->SetValue("Zeist");
        m_Edit->SetAppProp(m_Adres->Plaats.Get());
        m_Edit->SetEmptyBehavior(c.Behavior);
        m_Edit->SetText("");
        m_Edit->CopyDataToAppProp();
        const TStringProp& prop = *m_Adres->Plaats.Get();
        // The quotes set an empty string, '', apart from the two states without a value.
        const std::string value = !prop.IsInitialized() ? "unassigned"
                                  : prop.IsNull()       ? "NULL"
                                                        : "'" + prop.GetValue() + "'";
        EXPECT_EQ(value, c.Value) << int(c.Behavior);
        EXPECT_EQ(m_Edit->Text(), c.Text) << int(c.Behavior);
    }
}

// Validation copies the controls' texts to their properties and looks for unassigned ones, but
// only among controls bound to the given object.
TEST_F(AWCInterface, ValidationStopsAtTheFirstUnassignedPropertyWhichWarnsAndTakesTheFocus)
{
    auto other = awmodel::Create<awmodel::TAdres>();
    auto* third = Place<TAWEdit2>(10, 70);
    auto* foreign = Place<TAWEdit2>(10, 100);
    // First in the tab order and bound to an unassigned name of another object, this edit would be
    // the first to fail if validation did not skip it.
    foreign->SetTabOrder(0);
    // Two properties are unassigned, so the order of the controls decides which one is reported.
    m_Adres->Plaats->Clear();
    m_Adres->Postcode->Clear();
    m_Edit->SetAppProp(m_Adres->NaamKlant.Get());
    m_Other->SetAppProp(m_Adres->Plaats.Get());
    third->SetAppProp(m_Adres->Postcode.Get());
    foreign->SetAppProp(other->NaamKlant.Get());
    int thirdErrors = 0;
    third->SetOnError([&](EWexValidate&, vcl::TControl*, TAppProp*, TAWCContext, bool&) { ++thirdErrors; });
    m_Edit->SetFocus();
    Pump();

    EXPECT_FALSE(AWC_DoValidateControls2(m_Form, m_Adres.get()));
    EXPECT_EQ(m_DebugOutput,
              "MessageBox []: Het veld 'Plaats' is leeg.\r\nGeef het veld 'Plaats' een waarde. -> OK\n");
    EXPECT_EQ(m_Form->ActiveControl(), m_Other);
    // The third edit's property is unassigned as well, so no error there means that validation
    // stopped at the town.
    EXPECT_EQ(thirdErrors, 0);

    std::vector<TAWCContext> contexts;
    // NULL counts as assigned here. The emptied edit stores NULL, the town passes and the postcode
    // becomes the first to fail, which raises thirdErrors to one.
    m_Other->SetEmptyBehavior(EB_NULL);
    m_Other->SetOnError(
        [&](EWexValidate& a_Error, vcl::TControl*, TAppProp*, TAWCContext a_Context, bool&)
        {
            EXPECT_EQ(std::string(a_Error.TechnicalMessage()),
                      " Field 'Plaats' cannot be nil (TAdres.Plaats)");
            contexts.push_back(a_Context);
        });
    m_Other->SetText("");
    EXPECT_FALSE(AWC_ValidateControls2(m_Form, m_Adres.get()));
    EXPECT_TRUE(contexts.empty());
    EXPECT_TRUE(m_Adres->Plaats->IsNull());
    EXPECT_EQ(thirdErrors, 1);

    m_Other->SetEmptyBehavior(EB_UNINITIALIZE);
    // An empty string is a value too, so the postcode passes from here on and only the town,
    // unassigned again, is left to fail.
    m_Adres->Postcode->SetValue("");
    EXPECT_FALSE(AWC_ValidateControls2(m_Form, m_Adres.get()));
    EXPECT_EQ(contexts, std::vector<TAWCContext>{CTX_VALIDATE});

    // Change events are off, so this text reaches the property only through the copy made by the
    // validation below.
    m_Other->SetText("Zeist");
    EXPECT_TRUE(AWC_ValidateControls2(m_Form, m_Adres.get()));
    EXPECT_EQ(m_Adres->Plaats->GetValue(), "Zeist");
    EXPECT_FALSE(other->NaamKlant->IsInitialized());
    // The other address is a local of this test and dies before TearDown, so the controls must let
    // go of it here.
    AWC_DisconnectControls(m_Form);
}

TEST_F(AWCInterface, DisconnectingReachesControlsInPanelsButNotInsideDataAwareControls)
{
    auto* panel = Place<vcl::TPanel>(200, 10);
    auto* inner = new TAWEdit2(m_Form);
    inner->SetParent(panel);
    inner->SetAppProp(m_Adres->NaamKlant.Get());
    m_Edit->SetAppProp(m_Adres->Plaats.Get());
    // An edit inside an edit stands for the inner parts of a data-aware control: the search goes
    // down into the panel but stops at m_Edit, so it finds two controls, not three.
    auto* nested = new TAWEdit2(m_Form);
    nested->SetParent(m_Edit);
    nested->SetAppProp(m_Adres->Postcode.Get());

    TControlList list;
    CollectAWControls(list, m_Form, true);
    EXPECT_EQ(list.Count(), 2);
    AWC_DisconnectControls(m_Form);
    EXPECT_EQ(inner->GetAppProp(), nullptr);
    EXPECT_EQ(m_Edit->GetAppProp(), nullptr);
    EXPECT_EQ(nested->GetAppProp(), m_Adres->Postcode.Get());
    // Unbound by hand, as the disconnect for the whole form does not reach it.
    nested->SetAppProp(nullptr);
}

TEST_F(AWCInterface, ControlsAnswerTheirInterfacesAndRefuseToDieWhileReferenced)
{
    void* found = nullptr;
    EXPECT_EQ(m_Edit->QueryInterface(IID_IObjectAwareControl, &found), vcl::S_OK);
    // Compared after a cast, because with several base classes an interface pointer need not equal
    // the pointer to the control.
    EXPECT_EQ(found, static_cast<IObjectAwareControl*>(m_Edit));
    EXPECT_EQ(m_Edit->QueryInterface(IID_IInlineAWC, &found), vcl::S_OK);
    EXPECT_EQ(found, static_cast<IInlineAWC*>(m_Edit));
    // The pointer still holds the previous answer, so this also shows that a refused query clears
    // it.
    EXPECT_EQ(m_Edit->QueryInterface(IID_IInlineAWCHost, &found), vcl::E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(m_Edit->_Release(), 2);
    EXPECT_EQ(InlineAWCOf(m_Edit), static_cast<IInlineAWC*>(m_Edit));
    EXPECT_EQ(ObjectAwareControlOf(m_Form), nullptr);

    m_Edit->SetAppProp(m_Adres->NaamKlant.Get());
    EXPECT_EQ(AssertionText([&] { delete m_Edit; }),
              "TAWEdit2Interface.Destroy: There are still references to interface");
    // The pointer must not be used after the delete expression. Changing the property that was
    // bound must still go through without reaching the edit.
    m_Edit = nullptr;
    m_Adres->NaamKlant->SetValue("Nog steeds geldig");
}

TEST_F(AWCInterface, AHostingGridHearsTheEditorsKeysFirstAndMayKeepThem)
{
    auto* host = Place<THostPanel>(200, 10);
    auto* editor = new TAWEdit2(m_Form);
    editor->SetParent(host);
    editor->SetAppProp(m_Adres->NaamKlant.Get());
    editor->SetFocus();
    Pump();
    // The host keeps End, so the caret does not move and the text stays selected from entry. The
    // typed z then replaces Jansen; had End come through, the edit would show Jansenz.
    host->TakenKey = VK_END;
    PressKey(VK_END);
    TypeText("z");
    EXPECT_EQ(host->Keys, (std::vector<int>{VK_END, 'Z'}));
    EXPECT_EQ(host->Chars, "z");
    EXPECT_EQ(editor->Text(), "z");
}
