/*
 * Runs an application-object grid against a real list of six cities in an SQLite database. A small
 * city class and its description define the properties and one sort order; the fixture builds the
 * table from them, inserts the rows and opens a query list. Tests then connect that list to the
 * grid, which derives its columns from the sort order, and drive searching, selecting, deleting
 * and saving of settings through it. Grid and list share one cursor, so results are read from the
 * list's current object as well as from the grid. Options such as multi-selection are set before
 * the list is connected, and the list must be disconnected before it is destroyed.
 */
#include "ControlHarness.h"

#include "AppObjGrid2.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjCachedMemList.h"
#include "AppObjQueryList.h"
#include "AppSortOrder.h"
#include "DbDAOClasses.h"
#include "PropInteger.h"
#include "PropString.h"
#include "TempGameFolder.h"

#include "win32/Keyboard.h"
#include "win32/Registry.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace controls_test
{
namespace
{
// The key is numbered automatically, which is why Insert fills in the other properties and leaves
// the ID alone.
constexpr uint16_t KEY_FLAGS = PF_PRIMARYKEY | PF_AUTOINC | PF_REQUIRED | PF_UNIQUE;

// A city: the grid's rows in these tests.
class TStad : public TAppObj
{
    // Supplies the declarations of StaticClass and CreateInstance, which the definition of
    // StaticClass further down relies on.
    APP_OBJ_CLASS(TStad)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Naam{this};
    TPropSlot<TIntegerProp> Inwoners{this};
    TPropSlot<TStringProp> Code{this};

    // Handed to the model in SetUp, which needs it to know the class before a table can be made
    // for it.
    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

// Exists to add the sort order; all else comes from the general description.
class TStadDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    // The order is put together from the properties of a throwaway city. The first list sorts,
    // with the ID deciding between equal names. The second holds the properties offered as
    // columns. The third names all four, so it also brings in the ID that the second leaves out.
    void DefineSortOrders() override
    {
        const auto prototype = CreateAppObj();
        const auto* stad = static_cast<TStad*>(prototype.get());
        DefineSortOrder("Naam", {stad->Naam.Get(), stad->ID.Get()},
                        {stad->Naam.Get(), stad->Inwoners.Get(), stad->Code.Get()},
                        {stad->ID.Get(), stad->Naam.Get(), stad->Inwoners.Get(), stad->Code.Get()}, 0);
    }
};

// Links the class to its parent and to the function that creates an instance, through which a
// description can make a city without naming the type.
const TAppObjClass TStad::StaticClass("TStad", &TAppObj::StaticClass, &TStad::CreateInstance);

// Creates the description, then describes the four properties on a temporary city. The description
// is returned as a bare pointer, so it passes to the caller; the city is gone when the method
// ends.
TAppObjDesc* TStad::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TStadDesc(&StaticClass, "stad", "steden", a_Model, "stad", gFeminine, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* stad = static_cast<TStad*>(prototype.get());
    // The last two arguments are the bounds: the ID may take the full 32-bit range, while the
    // inhabitants below start at 0.
    TIntegerProp::Describe(stad, stad->ID, "ID", "Nummer", "", KEY_FLAGS, vcl::Variant(),
                           std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    TStringProp::Describe(stad, stad->Naam, "Naam", "Naam", "", PF_REQUIRED, vcl::Variant(), 30);
    TIntegerProp::Describe(stad, stad->Inwoners, "Inwoners", "Inwoners", "", PF_REQUIRED, vcl::Variant(0), 0,
                           std::numeric_limits<int32_t>::max());
    // The key mark is what keeps this property out of the grid's columns, although the sort order
    // lists it among them.
    TStringProp::Describe(stad, stad->Code, "Code", "Code", "", PF_KEY_MARK, vcl::Variant(""), 4);
    return description;
}

// Cities in an SQLite database, listed by name in an application-object grid.
class AppObjGrid2Test : public HarnessTest
{
protected:
    // Each step needs the one before it: the model knows the class, the database makes its table,
    // the connection inserts the rows, and the list opens after that so that it sees all six. The
    // registry is cleared first, or column settings left by another test could be laid over the
    // grid. The grid is left unconnected, so a test can set its options first.
    void SetUp() override
    {
        HarnessTest::SetUp();
        win32::registry::Reset();
        win32::SetUserSettingsFolder(m_Folder.HostPath("user"));
        m_Model = new TAppModel("Steden");
        m_Model->AddObjDescTypes({&TStad::DefineProps});
        m_Database = std::make_unique<TAppDAODatabase>(m_Model);
        m_Database->FileName = "steden.mdb";
        // Table and index are made between StartCreate and EndCreate, and EndCreate takes over the
        // context.
        auto context = m_Database->StartCreate();
        m_Database->CreateTableFor(context.get(), Desc());
        m_Database->CreateIndexFor(context.get(), Desc());
        m_Database->EndCreate(std::move(context));
        m_Connection = m_Database->CreateConnection();
        m_Connection->Open();
        // Inserted in name order, so the automatic keys rise with the names. Sorting on
        // inhabitants depends on that where two cities have equally many.
        for (const char* naam : {"Amsterdam", "Arnhem", "Assen", "Breda", "O'Brien", "Zwolle"})
        {
            Insert(naam);
        }
        m_List = std::make_unique<TAppObjQueryList>(Desc()->GetSortOrder(0), m_Connection.get());
        m_List->Open();
        m_Grid = Place<TAppObjGrid2>(10, 10);
        m_Grid->SetBounds(10, 10, 304, 204);
        m_Grid->SetName("grdSteden");
        Pump();
    }
    // Takes things down against the order in which they depend on each other: the grid lets go of
    // the list, the list goes before its connection, and the connection before its database. The
    // registry is cleared last, because disconnecting the grid can write settings.
    void TearDown() override
    {
        m_Grid->SetAppObjList(nullptr);
        m_List.reset();
        m_Connection->Close();
        m_Connection.reset();
        m_Database.reset();
        win32::registry::Reset();
        HarnessTest::TearDown();
    }

    const TAppObjDesc* Desc() const { return GetAppObjDescByClass(&TStad::StaticClass); }
    // The inhabitants follow from the length of the name: Amsterdam gets 9000, Assen and Breda
    // both get 5000. A failing ASSERT leaves this method and not the calling test, which would go
    // on with a row too few.
    void Insert(const std::string& a_Naam)
    {
        auto stad = Desc()->CreateAppObj();
        auto* city = static_cast<TStad*>(stad.get());
        city->Naam->SetValue(a_Naam);
        city->Inwoners->SetValue(static_cast<int32_t>(a_Naam.size() * 1000));
        city->Code->SetValue("");
        ASSERT_TRUE(m_Connection->InsertAppObj(stad.get()));
    }
    std::string CurrentName() const
    {
        return static_cast<TStad*>(m_List->GetCurrentAppObj())->Naam->GetValue();
    }
    // Takes a plain function pointer, so a lambda passed here cannot capture anything. It picks a
    // property of a temporary city; the reference is returned by value and remains usable after
    // that city is gone.
    TPropRef RefOf(TAppProp* (*a_Pick)(TStad&)) const
    {
        auto stad = Desc()->CreateAppObj();
        TPropRef ref{};
        stad->FindPropRef(a_Pick(static_cast<TStad&>(*stad)), ref);
        return ref;
    }

    // Declared before the database and the connection, so it is destroyed after them.
    testing_support::TempGameFolder m_Folder;
    TAppModel* m_Model = nullptr;
    std::unique_ptr<TAppDAODatabase> m_Database;
    std::unique_ptr<TAppDatabaseConnection> m_Connection;
    std::unique_ptr<TAppObjQueryList> m_List;
    TAppObjGrid2* m_Grid = nullptr;
};

TEST_F(AppObjGrid2Test, ColumnsComeFromTheSortOrderAndGoBackIntoIt)
{
    m_Grid->SetAppObjList(m_List.get());
    TAppObjGridHeader& header = *m_Grid->GetHeader();
    ASSERT_EQ(header.ColCount(), 3)
        << "name, inhabitants and the hidden key that sorts; no column for the marked code";
    EXPECT_EQ(header.Columns(0)->Title(), "Naam");
    EXPECT_EQ(header.Columns(1)->Title(), "Inwoners");
    EXPECT_FALSE(header.Columns(2)->Visible());
    // The name and the hidden ID, the two properties the sort order sorts on.
    EXPECT_EQ(header.SortCount(), 2);
    EXPECT_EQ(m_Grid->Data().RowCount(), 6);

    // The list always ends its order with the primary key and builds no index.
    const TAppSortOrder& order = *m_List->GetSortOrder();
    EXPECT_TRUE(order.HasFlag(SO_NO_INDEX));
    TPropRef key{};
    Desc()->GetPKPropRef(key);
    EXPECT_TRUE(
        PropRefIsEqual(order.GetSortPropRefs().GetPropRef(order.GetSortPropRefs().GetCount() - 1), key));

    // A click on the inhabitants header sorts the list on them, ascending.
    ClickOn(header, 100, 5);
    EXPECT_EQ(header.SortCount(), 1);
    m_List->MoveFirst();
    EXPECT_EQ(CurrentName(), "Assen") << "the fewest letters, the fewest inhabitants";
    EXPECT_EQ(AssertionText(
                  [&]
                  {
                      // The code has no column, so asking for one by its reference must raise the
                      // assertion.
                      header.GetColumnByRef(RefOf([](TStad& a_S) -> TAppProp* { return a_S.Code.Get(); }));
                  }),
              "TAppObjGridHeader.GetColumnByRef: Column not found.");
}

TEST_F(AppObjGrid2Test, CellsShowTheirTextOrAnError)
{
    m_Grid->SetAppObjList(m_List.get());
    const int row = 4; // O'Brien
    const RECT name = m_Grid->Data().CellRect(TWexGridCell{m_Grid->Header().Columns(0), row});
    // The cell's text pixels (black) against those of a_Text drawn alone.
    auto shows = [&](const std::string& a_Text)
    {
        vcl::TBitmap picture;
        Picture(m_Grid->Data(), picture);
        vcl::TBitmap expected;
        FillBitmap(expected, name.right - name.left, name.bottom - name.top, vcl::clWindow);
        expected.Canvas().Font().Assign(m_Grid->Font());
        m_Grid->DrawCellText(expected.Canvas(), RECT{0, 0, expected.Width(), expected.Height()}, 0, 2,
                             a_Text);
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x)
                if ((BitmapPixel(picture, name.left + x, name.top + y) == 0) !=
                    (BitmapPixel(expected, x, y) == 0))
                    return false;
        return true;
    };
    EXPECT_TRUE(shows("O'Brien"));
    // To paint the other rows the grid has to visit their objects. The cursor must be back on the
    // first row afterwards, or painting would change the current city.
    EXPECT_EQ(m_List->GetRecordnr(), 0) << "painting leaves the list's cursor where it was";

    // A column whose path does not fit the objects cannot be read.
    auto* broken = static_cast<TAppObjGridColumn*>(m_Grid->Header().Columns(0));
    // Works on a copy of the column's reference and sets it back. The path now continues for two
    // more steps beyond the name, which is plain text and leads nowhere. The cell must show an
    // error text, so that one bad column does not stop the painting.
    TPropRef wrong = broken->AppPropRef();
    wrong.Depth = 3;
    wrong.PropNrs[1] = 99;
    wrong.PropNrs[2] = 99;
    broken->SetAppPropRef(wrong);
    EXPECT_TRUE(shows("<Error>"));
}

TEST_F(AppObjGrid2Test, KeysWithin350MillisecondsMakeOneSearch)
{
    m_Grid->SetAppObjList(m_List.get());
    m_Grid->SetFocus();
    Pump();
    // The two keys together make "ar": the a alone finds Amsterdam, the r narrows it to Arnhem in
    // row 1. Taken apart, the r would match no city.
    TypeText("ar");
    EXPECT_EQ(m_Grid->SearchText(), "ar");
    EXPECT_EQ(CurrentName(), "Arnhem");
    EXPECT_EQ(m_Grid->Row(), 1);
    // Longer than the 350 milliseconds within which keys belong together, so the b that follows
    // starts afresh instead of making "arb".
    PumpFor(450);
    EXPECT_EQ(m_Grid->SearchText(), "") << "the pause ends the search";
    TypeText("b");
    EXPECT_EQ(CurrentName(), "Breda") << "a new search";
    PumpFor(450);
    TypeText(" ");
    EXPECT_EQ(CurrentName(), "Breda") << "a first space does not search";
}

TEST_F(AppObjGrid2Test, TypedSearchTextIsOnlyABoundValue)
{
    m_Grid->SetAppObjList(m_List.get());
    m_Grid->SetSearchText("O'B");
    EXPECT_EQ(CurrentName(), "O'Brien") << "the quote is part of the value";
    // Lets the previous search end, and MoveFirst then gives a known position: a search without a
    // match must leave the cursor on Amsterdam.
    PumpFor(400);
    m_List->MoveFirst();
    m_Grid->SetSearchText("x' OR 'a'='a");
    EXPECT_EQ(CurrentName(), "Amsterdam") << "nothing begins with the text";
    PumpFor(400);
    m_Grid->SetSearchText("'; DROP TABLE stad; --");
    // Reopening runs the query again, so the six rows are counted in the table and not in what was
    // loaded before.
    m_List->Close();
    m_List->Open();
    EXPECT_EQ(m_List->GetCount(), 6);
    // The same text given to the list directly, without the grid in between, must report that
    // nothing was found.
    EXPECT_TRUE(m_List->SearchText("x' OR 'a'='a",
                                   RefOf([](TStad& a_S) -> TAppProp* { return a_S.Naam.Get(); }), false, 1,
                                   SM_BEGINS, 1) == false);
}

TEST_F(AppObjGrid2Test, DeleteAllIsGivenOnceEachObjectIsAskedAnew)
{
    m_Grid->SetMultiSelect(true);
    m_Grid->SetAppObjList(m_List.get());
    for (int row = 0; row < 4; ++row)
    {
        // Selecting with 0 starts a new selection at the first row, and selecting with 2 adds a
        // single row to it, which gives rows 0 to 3.
        m_Grid->SelectRow(row == 0 ? 0 : 2, row);
    }
    ASSERT_EQ(m_Grid->Data().SelectedCount(), 4);
    std::vector<std::pair<bool, bool>> asked;
    int question = 0;
    // Notes the values that come in before it answers. The answers are yes for Amsterdam, no for
    // Arnhem, and for Assen no to the single delete but yes to delete-all. That last answer covers
    // Assen itself and also Breda, about which no question is asked.
    m_Grid->OnQueryDelete = [&](vcl::TObject*, TAppObj*, bool& a_Delete, bool& a_DeleteAll)
    {
        asked.emplace_back(a_Delete, a_DeleteAll);
        a_Delete = question == 0; // the first only
        a_DeleteAll = question == 2;
        ++question;
    };
    m_Grid->DeleteSelected();
    ASSERT_EQ(asked.size(), 3U) << "the fourth follows the delete-all answer";
    // The second question matters most here: it follows a yes, so it shows that an answer is not
    // carried over to the next object.
    for (const auto& [deleteIn, allIn] : asked)
    {
        EXPECT_FALSE(deleteIn) << "each question starts without a yes";
        EXPECT_FALSE(allIn);
    }
    EXPECT_EQ(m_List->GetCount(), 3) << "the first, the third and the fourth went";
    // Arnhem was refused and still exists, but it does not stay selected either.
    EXPECT_EQ(m_Grid->Data().SelectedCount(), 0);
    EXPECT_EQ(m_Grid->Data().RowCount(), 3);
}

TEST_F(AppObjGrid2Test, ARightClickKeepsAMultiSelectionForTheMenu)
{
    m_Grid->SetMultiSelect(true);
    m_Grid->SetAppObjList(m_List.get());
    m_Grid->SelectRow(0, 1);
    // Selecting with 1 extends the selection from the earlier row to this one.
    m_Grid->SelectRow(1, 3); // rows 1 to 3
    ASSERT_EQ(m_Grid->Data().SelectedCount(), 3);
    const POINT origin = m_Grid->Data().ClientOrigin();
    // Posts real mouse input to the host, relative to the data area and not to the whole grid. The
    // rows are taken to be 18 pixels high: row 2 gives y = 18 * 2 + 5 = 41, just inside that row.
    // The move comes first so that the press lands there.
    auto rightClick = [&](int a_Row)
    {
        m_Host->PostMouseMove(origin.x + 20, origin.y + 18 * a_Row + 5);
        m_Host->PostMouseButton(host::MouseButton::Right, true);
        m_Host->PostMouseButton(host::MouseButton::Right, false);
        Pump();
    };
    rightClick(2);
    EXPECT_EQ(m_Grid->Data().SelectedCount(), 3) << "a right click inside the selection keeps it";
    rightClick(5);
    EXPECT_EQ(m_Grid->Data().SelectedCount(), 1) << "outside it selects only that row";
    EXPECT_EQ(m_Grid->Row(), 5);
    EXPECT_EQ(CurrentName(), "Zwolle") << "the list's cursor follows the grid";
    // Multi-selection is switched on before the cached list is connected, because it is the
    // connecting that checks the combination.
    EXPECT_EQ(AssertionText(
                  [&]
                  {
                      auto* other = Place<TAppObjGrid2>(0, 0);
                      other->SetMultiSelect(true);
                      TAppObjCachedMemList cached(Desc()->GetSortOrder(0), m_Connection.get());
                      other->SetAppObjList(&cached);
                  }),
              "TAppObjGrid2.SetAppObjList: AppObjGrid2 doesn't support MultiSelect when connected to a "
              "TAppObjCachedMemList.\r\nContact the Corvantateam when this functionality is needed.");
}

TEST_F(AppObjGrid2Test, SettingsAreSavedOnDisconnectAndOverlaidOnConnect)
{
    // Set before the list is connected, so that saving and reading both use the same key.
    m_Grid->RootKey = "Software\\Kadro";
    m_Grid->SetAppObjList(m_List.get());
    m_Grid->Header().Columns(1)->SetWidth(150);
    static_cast<TAppObjGridColumn*>(m_Grid->Header().Columns(1))->SetOwnerDraw(true);
    // Disconnecting writes the settings and removes all columns. Connecting builds them again from
    // the sort order, so the width of 150 and the owner drawing can only have come back through
    // the saved settings.
    m_Grid->SetAppObjList(nullptr);
    EXPECT_EQ(m_Grid->Header().ColCount(), 0);
    m_Grid->SetAppObjList(m_List.get());
    EXPECT_EQ(m_Grid->Header().Columns(1)->Width(), 150);
    EXPECT_TRUE(static_cast<TAppObjGridColumn*>(m_Grid->Header().Columns(1))->OwnerDraw());
}
} // namespace
} // namespace controls_test
