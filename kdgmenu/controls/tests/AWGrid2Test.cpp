// The data-aware grid on a customer model in an SQLite file: entering new objects in
// the fixed row, editing rows in place with Tab, Enter and Esc, and the checks before
// a post.

#include "ControlHarness.h"

#include "AppObjInlineLayOut.h"
#include "AWGrid2.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjQueryList.h"
#include "AppObjSimpleQueryList.h"
#include "AppSortOrder.h"
#include "ChangeStamp.h"
#include "DbDAOClasses.h"
#include "PropInteger.h"
#include "PropString.h"
#include "TempGameFolder.h"

#include "vcl/CustomEdit.h"
#include "win32/Keyboard.h"
#include "win32/Registry.h"

#include <limits>

using controls_test::AssertionText;

namespace
{
// Shared by the ID of both models. The tests never set an ID before an insert: the database
// numbers the objects, so the first two customers become 1 and 2.
constexpr uint16_t KEY_FLAGS = PF_PRIMARYKEY | PF_AUTOINC | PF_REQUIRED | PF_UNIQUE;

// A customer: a required name, a read-only postcode, a house number and a place
// that defaults to "Utrecht".
class TKlant : public TAppObj
{
    APP_OBJ_CLASS(TKlant)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Naam{this};
    TPropSlot<TStringProp> Postcode{this};
    TPropSlot<TIntegerProp> Huisnummer{this};
    TPropSlot<TStringProp> Plaats{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TKlantDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override
    {
        // The prototype only lends its property objects to name the columns. It has to stay alive
        // until DefineSortOrder has returned.
        const auto prototype = CreateAppObj();
        const auto* klant = static_cast<TKlant*>(prototype.get());
        // Names sort first and the ID decides between equal names. The second list is what the
        // grid shows, in this order: column 0 is Naam, 1 Postcode, 2 Huisnummer and 3 Plaats, the
        // indexes that the tests use. The ID stands only in the first and third lists, so it is
        // read but takes no visible column.
        DefineSortOrder(
            "Naam", {klant->Naam.Get(), klant->ID.Get()},
            {klant->Naam.Get(), klant->Postcode.Get(), klant->Huisnummer.Get(), klant->Plaats.Get()},
            {klant->ID.Get(), klant->Naam.Get(), klant->Postcode.Get(), klant->Huisnummer.Get(),
             klant->Plaats.Get()},
            0);
    }
};

const TAppObjClass TKlant::StaticClass("TKlant", &TAppObj::StaticClass, &TKlant::CreateInstance);

TAppObjDesc* TKlant::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TKlantDesc(&StaticClass, "klant", "klanten", a_Model, "Klant", gMasculine, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* klant = static_cast<TKlant*>(prototype.get());
    TIntegerProp::Describe(klant, klant->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(), 0,
                           std::numeric_limits<int32_t>::max());
    TStringProp::Describe(klant, klant->Naam, "Naam", "Naam", "", PF_REQUIRED, vcl::Variant(), 30);
    // Read-only, so the grid gives column 1 no editor and Tab has to step from column 0 to 2. The
    // tests rely on this gap.
    TStringProp::Describe(klant, klant->Postcode, "Postcode", "Postcode", "", PF_READONLY, vcl::Variant(""),
                          7);
    // Starts at 1 and accepts 0 to 9999. A test types "7" over the default and expects 7 in the
    // database, not 17.
    TIntegerProp::Describe(klant, klant->Huisnummer, "Huisnummer", "Huisnummer", "", 0, vcl::Variant(1), 0,
                           9999);
    TStringProp::Describe(klant, klant->Plaats, "Plaats", "Plaats", "", 0, vcl::Variant("Utrecht"), 40);
    return description;
}
// The hooks that a note's in-place editors went through, by hook and property name.
std::vector<std::string> MODULE_NoteHooks;

// A note steers its own editors: its code gets none.
class TNotitie : public TAppObj, public IAppObjInlineLayOut
{
    APP_OBJ_CLASS(TNotitie)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Tekst{this};
    TPropSlot<TStringProp> Code{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);

    // The property is compared by address, so a_Prop has to belong to this very object; the Code
    // of another note would be taken for an ordinary property. The class argument stays untouched.
    void GetEditorClass(TAppProp* a_Prop, const TAWControlClass*&, int& a_Kind) override
    {
        a_Kind = a_Prop == Code.Get() ? IEK_NONE : IEK_LAYOUT;
    }
    void InitEditor(vcl::TWinControl*, TAppProp* a_Prop) override { Note("InitEditor", a_Prop); }
    // Changes neither argument and records nothing, so a call to it never shows up in the expected
    // hook lists.
    void CheckEditor(const TAWControlClass*&, TAppProp*&) override {}
    void BeforeConnect(vcl::TWinControl*, TAppProp* a_Prop) override { Note("BeforeConnect", a_Prop); }
    void AfterConnect(vcl::TWinControl*, TAppProp* a_Prop) override { Note("AfterConnect", a_Prop); }
    void BeforeShow(vcl::TWinControl*, TAppProp* a_Prop) override { Note("BeforeShow", a_Prop); }
    void AfterShow(vcl::TWinControl*, TAppProp* a_Prop) override { Note("AfterShow", a_Prop); }
    void BeforeHide(vcl::TWinControl*, TAppProp* a_Prop) override { Note("BeforeHide", a_Prop); }
    void AfterHide(vcl::TWinControl*, TAppProp* a_Prop) override { Note("AfterHide", a_Prop); }
    void BeforeDisconnect(vcl::TWinControl*, TAppProp* a_Prop) override { Note("BeforeDisconnect", a_Prop); }
    void AfterDisconnect(vcl::TWinControl*, TAppProp* a_Prop) override { Note("AfterDisconnect", a_Prop); }
    // Offers no other interface. The result is set to null before the refusal, as COM callers
    // expect.
    vcl::HRESULT QueryInterface(const vcl::TGUID&, void** a_Object) override
    {
        *a_Object = nullptr;
        return vcl::E_NOINTERFACE;
    }
    // The count is a constant: releasing a reference never destroys the note, whose lifetime
    // belongs to the code that owns the object.
    int32_t _AddRef() override { return 1; }
    int32_t _Release() override { return 1; }

private:
    // Adds one entry made of the hook and the property's name, such as "BeforeShow Tekst", or "-"
    // for the name when there is no property. The ID appears as "Nummer", the second text given to
    // Describe.
    static void Note(const std::string& a_Hook, const TAppProp* a_Prop)
    {
        MODULE_NoteHooks.push_back(a_Hook + " " + (a_Prop != nullptr ? a_Prop->GetName() : "-"));
    }
};

class TNotitieDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override
    {
        const auto prototype = CreateAppObj();
        const auto* notitie = static_cast<TNotitie*>(prototype.get());
        // Tekst and Code are the two visible columns. The ID is only read, yet the grid makes a
        // hidden column for it, which the hook test sees as "InitEditor Nummer".
        DefineSortOrder("Tekst", {notitie->Tekst.Get(), notitie->ID.Get()},
                        {notitie->Tekst.Get(), notitie->Code.Get()},
                        {notitie->ID.Get(), notitie->Tekst.Get(), notitie->Code.Get()}, 0);
    }
};

const TAppObjClass TNotitie::StaticClass("TNotitie", &TAppObj::StaticClass, &TNotitie::CreateInstance);

TAppObjDesc* TNotitie::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TNotitieDesc(&StaticClass, "notitie", "notities", a_Model, "Notitie", gFeminine, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* notitie = static_cast<TNotitie*>(prototype.get());
    TIntegerProp::Describe(notitie, notitie->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(), 0,
                           std::numeric_limits<int32_t>::max());
    TStringProp::Describe(notitie, notitie->Tekst, "Tekst", "Tekst", "", PF_REQUIRED, vcl::Variant(""), 60);
    TStringProp::Describe(notitie, notitie->Code, "Code", "Code", "", 0, vcl::Variant(""), 4);
    return description;
}
} // namespace

// Gives each test a new database with the customers Jansen (1) and Pietersen (2) and an empty grid
// on the harness form. A test first calls Connect to open a list and attach it, then drives the
// grid by keys and clicks. It compares the grid and the list with the database, which LoadKlant
// and StoredNames read through objects of their own.
class AWGrid2Test : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        // Cleared here and again in TearDown, so that no registry value passes from one test to
        // the next.
        win32::registry::Reset();
        win32::SetUserSettingsFolder(m_Folder.HostPath("user"));
        ResetChangeStamp();
        m_Model = new TAppModel("Klanten");
        // Has to come before the first call of Desc(), which looks the description up by its
        // class.
        m_Model->AddObjDescTypes({&TKlant::DefineProps, &TNotitie::DefineProps});
        m_Database = std::make_unique<TAppDAODatabase>(m_Model);
        m_Database->FileName = "klanten.mdb";
        // The tables are created between StartCreate and EndCreate. EndCreate takes over the
        // context, so it cannot be used after that.
        auto context = m_Database->StartCreate();
        m_Database->CreateTableFor(context.get(), Desc());
        m_Database->CreateTableFor(context.get(), GetAppObjDescByClass(&TNotitie::StaticClass));
        m_Database->EndCreate(std::move(context));
        m_Connection = m_Database->CreateConnection();
        m_Connection->Open();
        for (const char* naam : {"Jansen", "Pietersen"})
        {
            auto klant = Desc()->CreateAppObj();
            // Fills in house number 1 and "Utrecht" before the name is set. The insertion order
            // fixes the numbers: Jansen gets 1 and Pietersen 2.
            InitAppObjDefaults(klant.get());
            static_cast<TKlant&>(*klant).Naam->SetValue(naam);
            ASSERT_TRUE(m_Connection->InsertAppObj(klant.get()));
        }
        m_Grid = Place<TAWGrid2>(10, 10);
        m_Grid->SetBounds(10, 10, 404, 204);
        m_Grid->SetName("grdKlanten");
    }
    void TearDown() override
    {
        // The grid is still null when the assertion on an insert has ended SetUp early.
        if (m_Grid != nullptr)
        {
            // The grid was given a bare pointer to the list, so it lets go of it before the list
            // is destroyed. The list in turn goes before the connection it was built on, and the
            // connection before its database.
            m_Grid->SetAppObjList(nullptr);
        }
        m_List.reset();
        m_Connection->Close();
        m_Connection.reset();
        m_Database.reset();
        win32::registry::Reset();
        HarnessTest::TearDown();
        ResetChangeStamp();
    }

    const TAppObjDesc* Desc() const { return GetAppObjDescByClass(&TKlant::StaticClass); }
    // The grid on a list of the kind L with that insert style, open, focused.
    template <class L> void Connect(uint8_t a_InsertStyle = IS_SORTED, const TAppObjDesc* a_Desc = nullptr)
    {
        // Without a description the list holds customers. Sort order 0 is the only one that either
        // description defines. Call this once in a test: a second call would destroy the old list
        // while the grid still has its pointer.
        m_List =
            std::make_unique<L>((a_Desc != nullptr ? a_Desc : Desc())->GetSortOrder(0), m_Connection.get());
        // Set before the list is opened. The style decides where a new object goes: the tests with
        // IS_SORTED enter it in the fixed row, the one with IS_AT_INSERT in a row at the cursor.
        m_List->SetInsertStyle(a_InsertStyle);
        m_List->Open();
        m_Grid->SetAppObjList(m_List.get());
        m_Grid->SetFocus();
        Pump();
    }
    // Counts visible columns only, so the hidden ID has no index here.
    TAWGridColumn& Column(int a_Shown) const { return *m_Grid->GetHeader()->GetVisibleColumn(a_Shown); }
    // Only for columns that have an editor. Column 1 of both models has none, and its null pointer
    // would be dereferenced here; tests ask Column(1).Editor() instead.
    vcl::TWinControl& Editor(int a_Shown) const { return *Column(a_Shown).Editor(); }
    std::string EditorText(int a_Shown) const
    {
        return static_cast<vcl::TCustomEdit&>(Editor(a_Shown)).Text();
    }
    // The customer of a_ID as the database holds it.
    std::unique_ptr<TKlant> LoadKlant(int32_t a_ID)
    {
        // The pointer changes owner from the base type to TKlant. The cast holds because this
        // description creates only customers.
        auto klant = std::unique_ptr<TKlant>(static_cast<TKlant*>(Desc()->CreateAppObj().release()));
        klant->ID->SetValue(a_ID);
        // A customer that is not found fails the test but does not stop it; the caller then gets
        // an object with nothing but its number set by this code.
        EXPECT_TRUE(m_Connection->LoadAppObj(klant.get(), nullptr));
        return klant;
    }
    // The names in the database, in order of their numbers.
    std::vector<std::string> StoredNames()
    {
        std::vector<std::string> names;
        // Counts up from 1 and stops at the first number that cannot be loaded. A gap hides
        // everything after it: with customer 1 deleted, the result would be empty although
        // customer 2 is still there.
        for (int32_t id = 1;; ++id)
        {
            auto klant = Desc()->CreateAppObj();
            static_cast<TKlant&>(*klant).ID->SetValue(id);
            if (!m_Connection->LoadAppObj(klant.get(), nullptr))
            {
                return names;
            }
            names.push_back(static_cast<TKlant&>(*klant).Naam->GetValue());
        }
    }
    // Only while the grid edits or inserts. In browse mode GetEditObj raises an assertion, as the
    // first test checks.
    TKlant& EditObj() const { return static_cast<TKlant&>(*m_Grid->GetEditObj()); }
    std::string CurrentName() const
    {
        // Needs a current object in the list; there is no check for null.
        return static_cast<TKlant*>(m_List->GetCurrentAppObj())->Naam->GetValue();
    }

    // Declared first and therefore destroyed last, after the members that work with files in it.
    testing_support::TempGameFolder m_Folder;
    TAppModel* m_Model = nullptr;
    std::unique_ptr<TAppDAODatabase> m_Database;
    std::unique_ptr<TAppDatabaseConnection> m_Connection;
    std::unique_ptr<TAppObjList> m_List;
    TAWGrid2* m_Grid = nullptr;
};

TEST_F(AWGrid2Test, ColumnsGetEditorsFromTheLayoutButNotForReadOnlyProperties)
{
    Connect<TAppObjQueryList>();
    // The third property list has five entries, but the ID stays hidden.
    ASSERT_EQ(m_Grid->GetHeader()->VisibleCount(), 4);
    EXPECT_EQ(Column(0).Title(), "Naam");
    EXPECT_EQ(Column(0).EditorClass()->ClassName(), "TAWEdit2");
    EXPECT_FALSE(Column(1).Editable()) << "the postcode is read-only";
    EXPECT_EQ(Column(1).Editor(), nullptr);
    EXPECT_EQ(Column(2).EditorClass()->ClassName(), "TAWNumericCombo2");
    EXPECT_EQ(Editor(0).Parent(), &m_Grid->Data());
    EXPECT_FALSE(Editor(0).Visible());
    EXPECT_EQ(ObjectAwareControlOf(&Editor(0))->GetEmptyBehavior(), EB_UNINITIALIZE) << "a required name";
    // The place is not required, so emptying its editor means null. An emptied name counts as not
    // filled in, which is what makes a later post fail.
    EXPECT_EQ(ObjectAwareControlOf(&Editor(3))->GetEmptyBehavior(), EB_NULL);
    // Looks on from the read-only postcode to the next column that can be edited, the house
    // number.
    EXPECT_EQ(m_Grid->GetEditableColumn(&Column(1)), &Column(2));

    // The grid sizes its columns to the rows always.
    m_Grid->SetAutoSizeColumns(false);
    EXPECT_TRUE(m_Grid->AutoSizeColumns());
    // The grid has only been opened, so it is in browse mode and there is no object to edit.
    EXPECT_EQ(AssertionText([&] { m_Grid->GetEditObj(); }),
              "TAWGrid2.GetEditObj: AWGrid not in edit or insert mode.");
    // Edit may only start from browse mode, so an insert is enough to make it refuse. Cancel then
    // brings the grid back to browse mode before the list is taken away.
    m_Grid->Insert();
    EXPECT_EQ(AssertionText([&] { m_Grid->Edit(); }), "TAWGrid2.Edit: AWGrid not in browse mode.");
    m_Grid->Cancel();
}

TEST_F(AWGrid2Test, EnterInTheFixedRowStoresTheObjectAndStartsTheNext)
{
    Connect<TAppObjQueryList>();
    // Taken before the insert: the same height has to come back after Esc, when the fixed row is
    // hidden again.
    const int browseHeight = m_Grid->Panel().Height();
    PressKey(VK_INSERT);
    ASSERT_EQ(m_Grid->State(), AWGS_FIXEDINSERT);
    EXPECT_TRUE(m_Grid->FixedVisible());
    EXPECT_TRUE(m_Grid->FixedShownForInsert());
    EXPECT_EQ(m_Grid->Panel().Height(), browseHeight + m_Grid->DefaultRowHeight() + 4)
        << "the fixed row and the separator under the header";
    EXPECT_EQ(Editor(0).Parent(), &m_Grid->Panel());
    EXPECT_TRUE(Editor(0).Visible());
    EXPECT_TRUE(Editor(0).Focused());
    EXPECT_EQ(EditorText(0), "[nieuw]");
    EXPECT_EQ(Editor(0).Top(), m_Grid->Header().Height());
    EXPECT_EQ(EditObj().Plaats->GetValue(), "Utrecht") << "the new object has its defaults";

    // The typed text replaces "[nieuw]": the database later holds "Bakker" and nothing of the
    // placeholder.
    TypeText("Bakker");
    PressKey(VK_TAB);
    EXPECT_EQ(m_Grid->GetPanel()->CurrentColumnIndex(), 2) << "Tab skips the read-only postcode";
    EXPECT_TRUE(Editor(2).Visible());
    TypeText("7");
    PressKey(VK_RETURN);
    // The new customer got number 3, so it comes last here whatever its place in the sorted list.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Jansen", "Pietersen", "Bakker"}));
    EXPECT_EQ(LoadKlant(3)->Huisnummer->GetValue(), 7);
    EXPECT_EQ(m_List->GetCount(), 3);

    // The next object is started at once, in the first text column.
    ASSERT_EQ(m_Grid->State(), AWGS_FIXEDINSERT);
    EXPECT_EQ(m_Grid->GetPanel()->CurrentColumnIndex(), 0);
    EXPECT_TRUE(Editor(0).Visible());
    EXPECT_EQ(EditorText(0), "[nieuw]");
    EXPECT_FALSE(Editor(2).Visible());

    // Esc abandons it and hides the row that the insert showed.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(m_Grid->State(), AWGS_BROWSE);
    EXPECT_FALSE(m_Grid->FixedVisible());
    EXPECT_EQ(m_Grid->Panel().Height(), browseHeight);
    EXPECT_FALSE(Editor(0).Visible());
    EXPECT_EQ(m_List->GetCount(), 3);
    EXPECT_EQ(StoredNames().size(), 3U);
}

TEST_F(AWGrid2Test, AnEmptyRequiredFieldRefusesThePostAndShowsItsEditorAgain)
{
    Connect<TAppObjQueryList>();
    PressKey(VK_INSERT);
    // Removes the "[nieuw]" text, which leaves the required name empty.
    PressKey(VK_DELETE);
    EXPECT_EQ(EditorText(0), "");
    // Leaving the empty field is allowed; the refusal comes only with the post. By then the name's
    // editor is hidden, so the check has to cover more than the visible editor.
    PressKey(VK_TAB);
    ASSERT_FALSE(Editor(0).Visible());
    // Caught by hand instead of with a throw macro, because both the user's message and the method
    // name are compared.
    try
    {
        PressKey(VK_RETURN);
        ADD_FAILURE() << "the post must be refused";
    }
    catch (const EWexValidate& error)
    {
        EXPECT_EQ(error.UserMessage(), "Het veld 'Naam' is leeg.\r\nGeef het veld 'Naam' een waarde.");
        EXPECT_EQ(error.MethodName(), ".ValidateInlineEditors: ");
    }
    EXPECT_EQ(m_Grid->State(), AWGS_FIXEDINSERT) << "the user corrects the value";
    // Tab had moved on to the house number, so that is the editor on screen after the refusal,
    // even though the message is about the name.
    EXPECT_TRUE(Editor(2).Visible()) << "the current column's editor";
    EXPECT_EQ(StoredNames().size(), 2U);
    // The refused object is still being entered; Esc drops it without another check.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(m_Grid->State(), AWGS_BROWSE);
}

TEST_F(AWGrid2Test, TabEditsTheNextEditableCellOnToTheNextRow)
{
    Connect<TAppObjQueryList>();
    // Enter in browse mode starts editing the current cell, here the name in row 0.
    PressKey(VK_RETURN);
    ASSERT_EQ(m_Grid->State(), AWGS_EDIT);
    EXPECT_EQ(m_Grid->Row(), 0);
    EXPECT_EQ(EditorText(0), "Jansen");
    // The editor has to lie exactly over the current cell, in position and in width.
    const RECT cell = m_Grid->Data().CellRect(m_Grid->Data().CurrentCell());
    EXPECT_EQ(Editor(0).Left(), cell.left);
    EXPECT_EQ(Editor(0).Width(), cell.right - cell.left);
    TypeText("Janssen");
    PressKey(VK_TAB);
    EXPECT_EQ(m_Grid->CurrentColumn(), &Column(2));
    EXPECT_TRUE(Editor(2).Visible());
    PressKey(VK_TAB);
    EXPECT_EQ(m_Grid->CurrentColumn(), &Column(3));
    // From the last editable column on to the first of the next row: the row is
    // stored, and editing goes on.
    PressKey(VK_TAB);
    EXPECT_EQ(m_Grid->Row(), 1);
    EXPECT_EQ(m_Grid->CurrentColumn(), &Column(0));
    EXPECT_EQ(m_Grid->State(), AWGS_EDIT);
    EXPECT_EQ(EditorText(0), "Pietersen");
    EXPECT_EQ(LoadKlant(1)->Naam->GetValue(), "Janssen");
    // Shift+Tab goes back within the row; in the last row Tab stops at the end.
    PressKey(VK_TAB);
    // The second argument holds Shift down. Tab went from column 0 to 2, and this goes back to 0,
    // again past the postcode.
    PressKey(VK_TAB, true);
    EXPECT_EQ(m_Grid->CurrentColumn(), &Column(0));
    // Row 1 is the last one: the first two steps go from column 0 to 2 and 3, the other two find
    // nowhere to go and leave column, row and edit mode as they are.
    for (int step = 0; step < 4; ++step)
        PressKey(VK_TAB);
    EXPECT_EQ(m_Grid->CurrentColumn(), &Column(3));
    EXPECT_EQ(m_Grid->Row(), 1);
    PressKey(VK_RETURN);
    EXPECT_EQ(m_Grid->State(), AWGS_BROWSE);
    EXPECT_TRUE(m_Grid->Focused());
}

TEST_F(AWGrid2Test, EscRestoresTheRowAndASecondClickEdits)
{
    Connect<TAppObjQueryList>();
    // Both clicks hit the same point in row 1. The first only moves the row there from 0; the
    // second finds the cell already current and opens its editor.
    const RECT cell = m_Grid->Data().CellRect(TWexGridCell{&Column(0), 1});
    ClickOn(m_Grid->Data(), cell.left + 5, cell.top + 3);
    EXPECT_EQ(m_Grid->Row(), 1);
    EXPECT_EQ(m_Grid->State(), AWGS_BROWSE) << "the first click selects";
    ClickOn(m_Grid->Data(), cell.left + 5, cell.top + 3);
    ASSERT_EQ(m_Grid->State(), AWGS_EDIT);
    TypeText("Peters");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(m_Grid->State(), AWGS_BROWSE);
    // Checked in the list's object as well as in the database, since typing could have changed the
    // one without the other.
    EXPECT_EQ(CurrentName(), "Pietersen");
    EXPECT_EQ(LoadKlant(2)->Naam->GetValue(), "Pietersen");
    // Down in edit mode stores the row and edits the next one.
    m_Grid->Data().SetRow(0);
    // F2 starts editing as Enter does. "Jong" still sorts before "Pietersen", so the edited
    // customer remains the first by name and Down leads to the other one.
    PressKey(VK_F2);
    TypeText("Jong");
    PressKey(VK_DOWN);
    EXPECT_EQ(m_Grid->Row(), 1);
    EXPECT_EQ(m_Grid->State(), AWGS_EDIT);
    EXPECT_EQ(LoadKlant(1)->Naam->GetValue(), "Jong");
    PressKey(VK_ESCAPE);
}

TEST_F(AWGrid2Test, WithoutAFixedRowNewObjectsGetARowOfTheirOwn)
{
    Connect<TAppObjSimpleQueryList>(IS_AT_INSERT);
    PressKey(VK_INSERT);
    // A state of its own: AWGS_FIXEDINSERT is for the fixed row, AWGS_INSERT for a new object
    // among the rows.
    ASSERT_EQ(m_Grid->State(), AWGS_INSERT);
    EXPECT_FALSE(m_Grid->FixedVisible());
    EXPECT_EQ(Editor(0).Parent(), &m_Grid->Data());
    EXPECT_EQ(EditorText(0), "") << "only the fixed row starts with the new-item text";
    // The new object counts as a row before it is stored: two customers and one being entered.
    EXPECT_EQ(m_Grid->Data().RowCount(), 3);
    EXPECT_EQ(m_Grid->Row(), 0) << "the list inserts at its cursor";
    EXPECT_EQ(Editor(0).Top(), m_Grid->Data().CellRect(m_Grid->Data().CurrentCell()).top);
    TypeText("Visser");
    PressKey(VK_RETURN);
    EXPECT_EQ(m_Grid->State(), AWGS_BROWSE);
    // Ordered by number, so Visser comes last here although its row was the first in the grid.
    // Unlike in the fixed row, Enter does not start another object.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Jansen", "Pietersen", "Visser"}));
}

TEST_F(AWGrid2Test, AnObjectWithItsOwnInlineLayOutSteersItsEditors)
{
    // The list is shared by the whole program, so it is emptied before the grid makes its editors.
    MODULE_NoteHooks.clear();
    Connect<TAppObjQueryList>(IS_SORTED, GetAppObjDescByClass(&TNotitie::StaticClass));
    EXPECT_EQ(MODULE_NoteHooks, (std::vector<std::string>{"InitEditor Tekst", "InitEditor Nummer"}))
        << "the object prepared them, also the one of the hidden key column";
    ASSERT_EQ(m_Grid->GetHeader()->VisibleCount(), 2);
    EXPECT_TRUE(Column(0).Editable());
    EXPECT_FALSE(Column(1).Editable()) << "the note gave its code no editor";

    // From here on only the hooks of the insert are collected.
    MODULE_NoteHooks.clear();
    PressKey(VK_INSERT);
    EXPECT_EQ(MODULE_NoteHooks, (std::vector<std::string>{"BeforeConnect Tekst", "AfterConnect Tekst",
                                                          "BeforeShow Tekst", "AfterShow Tekst"}));
    EXPECT_EQ(EditorText(0), "[nieuw]");
    // Emptied before the typing and the Tab, so the later comparison also proves that a Tab
    // without a target neither hides nor reconnects the editor.
    MODULE_NoteHooks.clear();
    TypeText("Bellen");
    PressKey(VK_TAB);
    EXPECT_TRUE(Editor(0).Visible()) << "no other column to go to";
    PressKey(VK_ESCAPE);
    EXPECT_EQ(MODULE_NoteHooks,
              (std::vector<std::string>{"BeforeHide Tekst", "AfterHide Tekst", "BeforeDisconnect Tekst",
                                        "AfterDisconnect Tekst"}));
    // No note was ever stored, and the one given up with Esc leaves nothing behind in the list.
    EXPECT_EQ(m_List->GetCount(), 0);
}

TEST_F(AWGrid2Test, AShownFixedRowStartsAnInsertOnAClickAndStaysAfterIt)
{
    Connect<TAppObjQueryList>();
    // Shown by the program and not by an insert. FixedShownForInsert therefore stays false, and
    // the Esc below ends the insert but leaves the row on screen.
    m_Grid->SetFixedVisible(true);
    const RECT fixedRow = m_Grid->GetPanel()->FixedRowRect();
    EXPECT_EQ(fixedRow.top, m_Grid->Header().Height());
    // Below the fixed row the panel has room for the separator and nothing else.
    EXPECT_EQ(m_Grid->Panel().Height() - fixedRow.bottom, m_Grid->GetPanel()->SeperatorHeight());
    ClickOn(m_Grid->Panel(), 20, fixedRow.top + 5);
    ASSERT_EQ(m_Grid->State(), AWGS_FIXEDINSERT);
    EXPECT_FALSE(m_Grid->FixedShownForInsert());
    // A click on another column of the fixed row edits that one.
    ClickOn(m_Grid->Panel(), Column(3).HeaderRect.left + 5, fixedRow.top + 5);
    EXPECT_EQ(m_Grid->GetPanel()->CurrentColumnIndex(), 3);
    EXPECT_TRUE(Editor(3).Visible());
    EXPECT_FALSE(Editor(0).Visible());
    PressKey(VK_ESCAPE);
    EXPECT_EQ(m_Grid->State(), AWGS_BROWSE);
    EXPECT_TRUE(m_Grid->FixedVisible()) << "the insert did not show it";
    EXPECT_EQ(m_Grid->GetPanel()->CurrentColumnIndex(), 0) << "back on the first text column";

    // A click into the rows during a fixed insert stores the new object first.
    ClickOn(m_Grid->Panel(), 20, fixedRow.top + 5);
    TypeText("Aarts");
    // Measured while the fixed row is shown, the layout in which the click lands.
    const RECT cell = m_Grid->Data().CellRect(TWexGridCell{&Column(0), 1});
    ClickOn(m_Grid->Data(), cell.left + 5, cell.top + 3);
    // The click stores Aarts and then only selects, whereas Enter would have started the next
    // object.
    EXPECT_EQ(m_Grid->State(), AWGS_BROWSE);
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"Jansen", "Pietersen", "Aarts"}));
}

TEST_F(AWGrid2Test, TheDeleteKeyDeletesTheCurrentObjectWhenAllowed)
{
    Connect<TAppObjQueryList>();
    // Editing alone is allowed, so neither Delete nor Insert may do anything until AIA_ALL is set.
    m_Grid->AllowedInlineActions = InlineActionBit(AIA_EDIT);
    PressKey(VK_DELETE);
    EXPECT_EQ(m_List->GetCount(), 2);
    PressKey(VK_INSERT);
    EXPECT_EQ(m_Grid->State(), AWGS_BROWSE) << "inserting is not allowed";
    m_Grid->AllowedInlineActions = AIA_ALL;
    PressKey(VK_DELETE);
    EXPECT_EQ(m_List->GetCount(), 1);
    // Read from the list, because StoredNames stops at the missing number 1 and would return
    // nothing.
    EXPECT_EQ(CurrentName(), "Pietersen") << "the first one went";
}
