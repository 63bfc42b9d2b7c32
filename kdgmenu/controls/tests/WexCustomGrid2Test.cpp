/*
 * Drives a grid with real mouse and key input and checks what it then holds, shows and stores. A
 * header owns the columns and decides their order, width and sorting, and a data part scrolls and
 * paints the rows beneath it. Columns come in through AddColumn, which also tells the header to
 * lay itself out, and a changed row count is followed by UpdateScrollBars before the tests rely on
 * scrolling. Settings go through a registry kept in a temporary folder, which the fixture clears
 * before and after each test. Posted input takes effect only once the messages are pumped.
 */
#include "ControlHarness.h"

#include "WexCustomGrid2.h"
#include "WexGridHeaderWindows.h"

#include "vcl/Registry.h"

#include "win32/Keyboard.h"
#include "win32/Registry.h"
#include "win32/ScrollBars.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace controls_test
{
namespace
{
// A grid that writes "row/column" into its cells.
class TNumberGrid : public TWexCustomGrid2
{
public:
    using TWexCustomGrid2::TWexCustomGrid2;
    // The text after the slash is the column's title. Alignment and margin come from the column,
    // so its settings show up in the painted cells.
    void DrawCell(vcl::TCanvas& a_Canvas, const TWexGridCell& a_Cell, int, const RECT& a_Rect) override
    {
        DrawCellText(a_Canvas, a_Rect, a_Cell.Column->Alignment(), a_Cell.Column->Margin(),
                     std::to_string(a_Cell.Row) + "/" + a_Cell.Column->Title());
    }
};

// A column whose free raises, as one does whose in-place editor still has a bookmark
// on its list.
class TRaisingColumn : public TWexGridColumn
{
public:
    using TWexGridColumn::TWexGridColumn;
    ~TRaisingColumn() noexcept(false) override { throw vcl::Exception("editor still bound"); }
};

class WexCustomGrid2Test : public HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        // The process number in the name keeps test runs at the same time out of each other's
        // store.
        m_Folder = std::filesystem::temp_directory_path() / ("kadro_grid_" + std::to_string(getpid()));
        std::filesystem::remove_all(m_Folder);
        // What an earlier test left in memory is dropped before the store is pointed at the new
        // folder.
        win32::registry::Reset();
        win32::SetUserSettingsFolder(m_Folder);
        m_Grid = Place<TNumberGrid>(10, 10);
        m_Grid->SetBounds(10, 10, 304, 204); // 300 x 200 inside the border
        Pump();
    }
    void TearDown() override
    {
        // The registry lets go of its store before the folder under it is removed.
        win32::registry::Reset();
        std::filesystem::remove_all(m_Folder);
        HarnessTest::TearDown();
    }

    // The header takes ownership of the column, so the returned pointer is good until the column
    // is cleared. Widths and rectangles are up to date only after ColumnsChanged.
    TWexGridColumn* AddColumn(TWexCustomGrid2& a_Grid, const std::string& a_Title)
    {
        auto column = std::make_unique<TWexGridColumn>(&a_Grid.Header());
        column->SetTitle(a_Title);
        TWexGridColumn* added = a_Grid.Header().AddColumn(std::move(column));
        a_Grid.Header().ColumnsChanged();
        return added;
    }

    std::filesystem::path m_Folder;
    TNumberGrid* m_Grid = nullptr;
};

TEST_F(WexCustomGrid2Test, ColumnWidthsNeverGoBelowFifteen)
{
    TWexGridColumn* name = AddColumn(*m_Grid, "Naam");
    TWexGridColumn* place = AddColumn(*m_Grid, "Plaats");
    EXPECT_EQ(name->Width(), 64);
    name->SetWidth(3);
    EXPECT_EQ(name->Width(), 15);
    // A column that cannot be sized ignores SetWidth, also for a width that would be allowed.
    name->CanSize = false;
    name->SetWidth(100);
    EXPECT_EQ(name->Width(), 15);
    // The second column starts where the first ends, so this shows that the header was laid out
    // again after the change.
    EXPECT_EQ(place->HeaderRect.left, 15);

    // Auto-sizing fills the rows' width and keeps every column at least 15 wide.
    name->CanSize = true;
    // Back to the default of 64, so that three equal columns share the 300 pixels as 100 each.
    name->StoreWidth(64);
    TWexGridColumn* third = AddColumn(*m_Grid, "Land");
    m_Grid->SetAutoSizeColumns(true);
    EXPECT_EQ(name->Width(), 100);
    EXPECT_EQ(place->Width(), 100);
    EXPECT_EQ(third->Width(), 100);
    // The other two shrink to 15 each and leave 300 - 30 = 270, so the asked 290 is cut down to
    // fit.
    name->SetWidth(290);
    EXPECT_EQ(place->Width(), 15);
    EXPECT_EQ(third->Width(), 15);
    EXPECT_EQ(name->Width() + place->Width() + third->Width(), 300);
}

// Clearing frees the newest column first; one whose free raises passes that on, gone
// from the list, and leaves the older ones listed and the grid without a current column.
TEST_F(WexCustomGrid2Test, AColumnWhoseFreeRaisesPassesItOnAndLeavesTheOthersListed)
{
    TWexGridColumn* name = AddColumn(*m_Grid, "Naam");
    // The helper makes only plain columns, so this one is handed to the header directly.
    m_Grid->Header().AddColumn(std::make_unique<TRaisingColumn>(&m_Grid->Header()));
    AddColumn(*m_Grid, "Land");
    // A current cell in a column that survives shows that clearing drops the cursor first,
    // whichever column later raises.
    m_Grid->SetCurrentCell({name, 0});
    try
    {
        m_Grid->Header().ClearColumns();
        ADD_FAILURE() << "the raising column's failure was lost";
    }
    catch (const vcl::Exception& a_Error)
    {
        EXPECT_EQ(a_Error.Message(), "editor still bound");
    }
    // "Land" was freed first and the raising column left the list before its error came out, so
    // only the oldest remains.
    ASSERT_EQ(m_Grid->Header().ColCount(), 1);
    EXPECT_EQ(m_Grid->Header().Columns(0), name);
    EXPECT_EQ(m_Grid->Data().CurrentCell().Column, nullptr);
    // With the raising column gone a second call finishes the work.
    m_Grid->Header().ClearColumns();
    EXPECT_EQ(m_Grid->Header().ColCount(), 0);
}

TEST_F(WexCustomGrid2Test, ShownColumnsPutFixedOnesFirstAndSkipLeftCol)
{
    TWexGridColumn* a = AddColumn(*m_Grid, "A");
    TWexGridColumn* b = AddColumn(*m_Grid, "B");
    TWexGridColumn* c = AddColumn(*m_Grid, "C");
    c->SetFixed(true);
    TWexGridHeader& header = m_Grid->Header();
    // The column added last comes first once it is fixed, and the others keep their order behind
    // it.
    EXPECT_EQ(header.GetVisibleCol(0), c);
    EXPECT_EQ(header.GetVisibleCol(1), a);
    c->SetVisible(false); // ignored for a fixed column
    EXPECT_TRUE(c->Visible());
    b->SetVisible(false);
    EXPECT_EQ(header.VisibleCount(), 2);
    // With B hidden the shown columns are C and A, so index 2 is one past the end.
    EXPECT_EQ(AssertionText([&] { header.GetVisibleCol(2); }),
              "TWexGridHeader.GetVisibleCol: Column not found.");
    b->SetVisible(true);
    // Index 0 belongs to the fixed C, so 1 is the first place a free column can have.
    b->MoveToVisibleIndex(1); // before a
    EXPECT_EQ(header.GetVisibleCol(1), b);
    EXPECT_EQ(header.DropIndexAt(0), 1) << "nothing lands among the fixed columns";
    // Each pop needs an earlier push; an unmatched one raises, so the count cannot go below zero.
    EXPECT_EQ(AssertionText([&] { header.PopDisableUpdateSortOrder(); }),
              "TWexGridHeader.PopDisableUpdateSortOrder: PopDisableUpdateSortOrder called without prior "
              "PushDisableUpdateSortOrder.");
}

TEST_F(WexCustomGrid2Test, HeaderClicksSortAndCtrlAddsOrRemoves)
{
    TWexGridColumn* a = AddColumn(*m_Grid, "A");
    TWexGridColumn* b = AddColumn(*m_Grid, "B");
    TWexGridHeader& header = m_Grid->Header();
    // Columns are 64 wide by default, so x = 30 is in A and x = 90 in B.
    ClickOn(header, 30, 5);
    EXPECT_EQ(a->SortIndex(), 0);
    EXPECT_EQ(a->SortOrder(), 0);
    ClickOn(header, 30, 5);
    EXPECT_EQ(a->SortOrder(), 1) << "a plain click flips the order";
    // ClickOn sends no modifier keys, so the control key is pressed and let go around it by hand.
    m_Host->PostKey(0x1D, true);
    ClickOn(header, 90, 5);
    m_Host->PostKey(0x1D, false);
    Pump();
    EXPECT_EQ(b->SortIndex(), 1) << "Ctrl adds";
    // Without Ctrl a click on a column that already sorts flips its order but keeps its place as
    // second.
    ClickOn(header, 90, 5);
    EXPECT_EQ(b->SortIndex(), 1);
    EXPECT_EQ(b->SortOrder(), 1);
    ClickOn(header, 30, 5);
    EXPECT_EQ(a->SortOrder(), 0);
    EXPECT_EQ(header.SortCount(), 2) << "a plain click on a sorted column keeps the others";
}

TEST_F(WexCustomGrid2Test, ColumnSettingsRoundTripThroughTheKeyValueStore)
{
    m_Grid->SetName("grdKlanten");
    m_Grid->RootKey = "Software\\Kadro\\Grids";
    // A line break in the title tests that the store can carry one and give it back unchanged.
    TWexGridColumn* name = AddColumn(*m_Grid, "Naam\r\nvolledig");
    TWexGridColumn* place = AddColumn(*m_Grid, "Plaats");
    name->SetWidth(120);
    place->SetAlignment(2);
    place->SetSortOrder(1);
    place->SetSortIndex(0);
    name->SetVisible(false);
    m_Grid->Header().SaveSettings();
    ASSERT_TRUE(std::filesystem::exists(win32::registry::StoreFile()));

    // Without this the second grid could be served from memory, and the file would never be
    // tested.
    win32::registry::Reset(); // read back from the file
    win32::SetUserSettingsFolder(m_Folder);
    auto* other = Place<TNumberGrid>(10, 10);
    // Grids with the same root key and name share their settings, so this one reads what the first
    // wrote.
    other->SetName("grdKlanten");
    other->RootKey = "Software\\Kadro\\Grids";
    // Loading needs as many columns as were saved. Their titles do not matter, as the stored ones
    // replace them.
    AddColumn(*other, "x");
    AddColumn(*other, "y");
    TEventCounter defaults;
    other->OnSetDefaultSettings = defaults.Event();
    other->Header().LoadSettings();
    EXPECT_EQ(defaults.Count, 0);
    TWexGridColumn* readName = other->Header().Columns(0);
    TWexGridColumn* readPlace = other->Header().Columns(1);
    EXPECT_EQ(readName->Title(), "Naam\r\nvolledig");
    EXPECT_EQ(readName->Width(), 120);
    EXPECT_FALSE(readName->Visible());
    EXPECT_EQ(readPlace->Alignment(), 2);
    EXPECT_EQ(readPlace->SortIndex(), 0);
    EXPECT_EQ(readPlace->SortOrder(), 1);

    // Another column count, a missing value or no key: the defaults instead.
    AddColumn(*other, "z");
    // Three columns against the two in the store: the settings are not applied in part, and the
    // grid asks for its defaults instead.
    other->Header().LoadSettings();
    EXPECT_EQ(defaults.Count, 1);
    vcl::TRegistry registry;
    // Column keys count from 0 under the name of the grid, so this is the key of "Plaats".
    ASSERT_TRUE(registry.OpenKey("\\Software\\Kadro\\Grids\\grdKlanten\\Column1", false));
    RegDeleteValueA(HKEY_CURRENT_USER, "none");
    // With no root key there is no place to read from, which also leads to the defaults.
    other->RootKey.clear();
    other->Header().LoadSettings();
    EXPECT_EQ(defaults.Count, 2);
}

TEST_F(WexCustomGrid2Test, CellTextStopsAtALineBreak)
{
    vcl::TBitmap broken;
    vcl::TBitmap shortened;
    // Both bitmaps start with the same white ground and text colour, so a differing pixel can only
    // come from the text.
    for (auto* bitmap : {&broken, &shortened})
    {
        FillBitmap(*bitmap, 120, 18, vcl::clWhite);
        bitmap->Canvas().Font().SetColor(vcl::clBlack);
    }
    m_Grid->DrawCellText(broken.Canvas(), RECT{0, 0, 120, 18}, 0, 2, "Naam\r\nvolledig");
    m_Grid->DrawCellText(shortened.Canvas(), RECT{0, 0, 120, 18}, 0, 2, "Naam...");
    // Two blank bitmaps would also be equal, so something must have been drawn.
    EXPECT_GT(CountColor(broken, vcl::clBlack, {0, 0, 120, 18}), 0);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(BitmapPixel(broken, x, y), BitmapPixel(shortened, x, y)) << x << "," << y;
    // Alignments run from 0 to 2. The message names the class of the object itself, TNumberGrid,
    // not the one that holds the code.
    EXPECT_EQ(AssertionText(
                  [&] {
                      m_Grid->DrawCellText(broken.Canvas(), RECT{0, 0, 9, 9}, 3, 0, "x");
                  }),
              "TNumberGrid.DrawCellText:  Unhandled case-part");
}

TEST_F(WexCustomGrid2Test, HeaderPicture)
{
    TWexGridColumn* name = AddColumn(*m_Grid, "Naam");
    TWexGridColumn* place = AddColumn(*m_Grid, "Plaats");
    TWexGridColumn* code = AddColumn(*m_Grid, "Code");
    // The picture covers three kinds of header: sorted first, sorted second in the other order,
    // and one that cannot be sorted.
    place->SetSortIndex(0);
    name->SetSortOrder(1);
    name->SetSortIndex(1);
    code->SetCanSort(false);
    Pump();
    vcl::TBitmap picture;
    Picture(m_Grid->Panel(), picture);
    ExpectGolden(picture, "grid_header");
}

TEST_F(WexCustomGrid2Test, KeysMoveTheCursorAndSelectRows)
{
    AddColumn(*m_Grid, "A");
    AddColumn(*m_Grid, "B");
    m_Grid->SetMultiSelect(true);
    // Selecting several rows only makes sense with whole rows, so switching it on brings RowSelect
    // with it.
    EXPECT_TRUE(m_Grid->RowSelect());
    TWexGridData& data = m_Grid->Data();
    data.SetRowCount(30);
    data.UpdateScrollBars();
    data.MoveToCell(TWexGridCell{m_Grid->Header().GetVisibleCol(0), 0});
    m_Grid->SetFocus();
    Pump();
    PressKey(VK_DOWN);
    EXPECT_EQ(m_Grid->Row(), 1);
    PressKey(VK_END, false, true);
    EXPECT_EQ(m_Grid->Row(), 29);
    // The last row stands at the bottom of the view, so the top row is one page less one above it.
    EXPECT_EQ(data.TopRow(), 29 - data.VisibleRows() + 1);
    PressKey(VK_HOME, false, true);
    EXPECT_EQ(data.TopRow(), 0);

    // The wheel scrolls one row per message, whatever the delta.
    SendMessageA(m_Grid->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-360)) << 16, 0);
    // The delta of -360 is three notches and travels in the high word as an unsigned value; the
    // grid still moves a single row.
    EXPECT_EQ(data.TopRow(), 1);
    EXPECT_EQ(AssertionText([&] { m_Grid->SelectRow(3, 0); }), "TNumberGrid.SelectRow: Unhandled case-part");

    // The rows are twice as high as the font is large.
    m_Grid->Font().SetSize(10);
    EXPECT_EQ(m_Grid->DefaultRowHeight(), 20);
    // The higher rows leave room for fewer, so the visible count must be worked out again when the
    // font changes.
    EXPECT_EQ(data.VisibleRows(), data.Height() / 20);
}

TEST_F(WexCustomGrid2Test, HeaderMenuOffersWhatTheColumnAllows)
{
    TWexGridColumn* only = AddColumn(*m_Grid, "A");
    TWexGridHeader& header = m_Grid->Header();
    header.PopupHeaderMenu(10, 5);
    vcl::TPopupMenu& menu = header.HeaderMenu();
    ASSERT_TRUE(menu.PoppedUp());
    EXPECT_FALSE(menu.Items(3)->Enabled) << "the only shown column cannot be hidden";
    EXPECT_TRUE(menu.Items(6)->Visible);
    // The mask says which entries the grid offers; here everything but the settings form.
    m_Grid->HeaderMenu = HEADER_MENU_ALL & ~HeaderMenuBit(HM_SETTINGS_FORM);
    header.PopupHeaderMenu(10, 5);
    EXPECT_FALSE(menu.Items(6)->Visible);
    EXPECT_FALSE(menu.Items(5)->Visible) << "no separator before a hidden last entry";
    // Asked from the menu itself, so the click finds the entry wherever the menu opened.
    const RECT fix = menu.ItemScreenRect(4);
    ClickAt(fix.left + 5, fix.top + 5);
    EXPECT_FALSE(menu.PoppedUp());
    EXPECT_TRUE(only->Fixed());
    header.PopupHeaderMenu(10, 5);
    // The same entry also undoes the fixing, and its tick is brought up to date each time the menu
    // opens.
    EXPECT_TRUE(menu.Items(4)->Checked);
    menu.CloseUp();

    auto* empty = Place<TNumberGrid>(0, 0);
    empty->Header().PopupHeaderMenu(5, 5);
    EXPECT_FALSE(empty->Header().HeaderMenu().PoppedUp()) << "no columns, no menu";
}

// The resize line inverts what lies under it from the grid's top to its bottom, beside
// a second one at the column's left edge; moved or let go, it puts the pixels back.
TEST_F(WexCustomGrid2Test, ResizeLineIsDrawnInNotXorAndPutBack)
{
    TWexGridColumn* column = AddColumn(*m_Grid, "A");
    TWexGridHeader& header = m_Grid->Header();
    Pump();
    const POINT origin = header.ClientOrigin();
    // Reads one line of the grid's pixels as they are on screen, without causing a repaint. The
    // mask keeps just the three colour bytes.
    const auto row = [this](int a_Y)
    {
        std::vector<COLORREF> pixels;
        const HDC context = GetDC(m_Grid->Handle());
        for (int x = 0; x < m_Grid->Width(); ++x)
            pixels.push_back(GetPixel(context, x, a_Y) & 0xFFFFFF);
        ReleaseDC(m_Grid->Handle(), context);
        return pixels;
    };
    // The columns of x where the row differs from a_Before, each where it is inverted.
    const auto inverted = [](const std::vector<COLORREF>& a_Before, const std::vector<COLORREF>& a_After)
    {
        // A pixel that changed but is not the exact inverse is noted as -1, so a comparison with
        // the expected places fails on it.
        std::vector<int> columns;
        for (size_t x = 0; x < a_Before.size(); ++x)
            if (a_After[x] != a_Before[x])
                columns.push_back(a_After[x] == (a_Before[x] ^ 0xFFFFFF) ? int(x) : -1);
        return columns;
    };
    const int left = column->HeaderRect.left;
    const int right = column->HeaderRect.right;
    std::vector<std::vector<COLORREF>> before;
    // One row near the top, one in the middle and the very last, as the line has to cross the
    // header as well as the data.
    for (const int y : {2, 100, m_Grid->Height() - 1})
        before.push_back(row(y));

    // The last pixel that still belongs to the column is where its right edge can be taken hold
    // of.
    m_Host->PostMouseMove(origin.x + right - 1, origin.y + 5);
    Pump();
    EXPECT_EQ(header.Cursor(), vcl::crHSplit);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    Pump();
    EXPECT_EQ(header.MouseState(), 2);
    // Steps through the saved rows in the same order as the loop that made them.
    size_t at = 0;
    for (const int y : {2, 100, m_Grid->Height() - 1})
        EXPECT_EQ(inverted(before[at++], row(y)), (std::vector<int>{left, right})) << "row " << y;
    m_Host->PostMouseMove(origin.x + 20, origin.y + 5);
    Pump();
    // Drawing a line twice with XOR restores the pixels, so the old line at the right edge is gone
    // and only x = 20 and the column's left edge differ.
    EXPECT_EQ(inverted(before[1], row(100)), (std::vector<int>{left, 20}));
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(column->Width(), 20);
    // The column is narrower now, so the pixels from before the drag are no use. What the release
    // left is compared with a full repaint instead.
    const std::vector<COLORREF> released = row(100);
    m_Grid->Invalidate();
    Pump();
    EXPECT_EQ(released, row(100)) << "no line is left on the grid";

    // A drag towards the left edge stops two pixels from it; the width keeps 15.
    m_Host->PostMouseMove(origin.x + 19, origin.y + 5);
    // The column is 20 wide by now, so the press at 19 takes hold of its edge again. Dragged to 1,
    // the line stops at 2, and the least width makes the column 15.
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseMove(origin.x + 1, origin.y + 5);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(column->Width(), 15);
}

TEST_F(WexCustomGrid2Test, DraggingAColumnMovesItInsteadOfSorting)
{
    TWexGridColumn* a = AddColumn(*m_Grid, "A");
    TWexGridColumn* b = AddColumn(*m_Grid, "B");
    TWexGridColumn* c = AddColumn(*m_Grid, "C");
    TWexGridHeader& header = m_Grid->Header();
    const POINT origin = header.ClientOrigin();
    m_Host->PostMouseMove(origin.x + 30, origin.y + 5);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    // The mouse goes down, not sideways, so the drag starts from distance alone while the column
    // is still over its own place.
    m_Host->PostMouseMove(origin.x + 30, origin.y + 11); // six down: a drag
    Pump();
    EXPECT_EQ(header.MouseState(), 1);
    EXPECT_EQ(a->PaintState, 2);
    EXPECT_TRUE(header.FloatingColumn().Visible());
    EXPECT_FALSE(header.DropArrows().Visible()) << "its own place shows no arrows";
    m_Host->PostMouseMove(origin.x + 170, origin.y + 5); // right half of C
    Pump();
    // C runs from 128 to 192 and its right half starts at 160, so x = 170 means the place after
    // it. The index counts the dragged column too, hence 3 for the end.
    EXPECT_EQ(header.DropIndex(), 3);
    EXPECT_TRUE(header.DropArrows().Visible());
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(header.GetVisibleCol(0), b);
    EXPECT_EQ(header.GetVisibleCol(1), c);
    EXPECT_EQ(header.GetVisibleCol(2), a);
    // The press began on a header, so without the drag the release would have sorted by A.
    EXPECT_EQ(a->SortIndex(), -1) << "a drag does not sort";
    EXPECT_FALSE(header.FloatingColumn().Visible());
    EXPECT_EQ(a->PaintState, 0);

    // The arrows' window shows only the two arrows.
    const std::vector<POINT> arrows = TWexDropArrows::ArrowPoints(18);
    EXPECT_EQ(arrows.size(), 16U);
    // The argument is the height of the header: it moves the later points down, so this one lies
    // at 14 + 18 = 32.
    EXPECT_EQ(arrows[9].y, 14 + 18);
}
TEST_F(WexCustomGrid2Test, ShortenedHeadersHintTheirFullTitleAboveTheColumn)
{
    m_Grid->SetShowHeaderHint(true);
    TWexGridColumn* shortened = AddColumn(*m_Grid, "Een heel lange kolomtitel");
    shortened->SetSubTitle("en meer");
    AddColumn(*m_Grid, "Kort");
    Pump(); // painting shortens the texts
    // Painting finds out that the title does not fit, and then joins title and subtitle into the
    // hint. A title shown whole leaves its hint empty.
    EXPECT_EQ(shortened->HintText, "Een heel lange kolomtitel - en meer");
    EXPECT_EQ(m_Grid->Header().Columns(1)->HintText, "");

    // Set by the application's own hint handler, so it tells which of the two handlers was called.
    bool before = false;
    vcl::Application().SetOnShowHint([&](std::string&, bool&, vcl::THintInfo&) { before = true; });
    // A short pause makes the hint appear well within the 150 the test waits for it.
    vcl::Application().SetHintPause(20);
    TWexGridHeader& header = m_Grid->Header();
    const POINT origin = header.ClientOrigin();
    m_Host->PostMouseMove(origin.x + 20, origin.y + 5);
    Pump();
    m_Host->PostMouseMove(origin.x + 21, origin.y + 5); // the hint waits for a move that finds it on
    Pump();
    EXPECT_TRUE(header.ShowHint());
    EXPECT_EQ(header.Hint(), "Een heel lange kolomtitel - en meer");
    PumpFor(150);
    ASSERT_TRUE(vcl::Application().HintShowing());
    EXPECT_EQ(vcl::Application().HintWindow()->Left(), origin.x + 4);
    EXPECT_EQ(vcl::Application().HintWindow()->Top(), origin.y - 18);
    EXPECT_FALSE(before) << "the header's handler stands in while the mouse is over it";

    // x = 80 is in the second column, whose title fits.
    m_Host->PostMouseMove(origin.x + 80, origin.y + 5);
    Pump();
    EXPECT_FALSE(header.ShowHint()) << "a column shown whole has no hint";
    // y = 150 is below the header, among the rows.
    m_Host->PostMouseMove(origin.x + 20, origin.y + 150);
    Pump();
    std::string text;
    bool canShow = true;
    vcl::THintInfo info;
    // Calling whatever handler is installed now shows directly whether the earlier one was put
    // back.
    vcl::Application().OnShowHint()(text, canShow, info);
    EXPECT_TRUE(before) << "leaving gives the application its handler back";
    // The handler refers to a local variable, so it has to go before the test ends.
    vcl::Application().SetOnShowHint(nullptr);
}
TEST_F(WexCustomGrid2Test, RowsAreStripedFromTheirNumberAndTheMenuKeyShowsThePopup)
{
    AddColumn(*m_Grid, "A");
    TWexGridData& data = m_Grid->Data();
    data.SetRowCount(40);
    data.UpdateScrollBars();
    m_Grid->SetAlterColor(vcl::clYellow);
    m_Grid->SetColor(vcl::clAqua);
    data.SetColor(vcl::clAqua);
    // Scrolling by one row shows that the stripe belongs to the row number: the first line on
    // screen is now odd and keeps the plain colour, and row 2 below it has the other.
    data.SetTopRow(1);
    vcl::TBitmap picture;
    Picture(data, picture);
    // x = 100 is to the right of the only column, which is 64 wide, so no cell text gets in the
    // way.
    EXPECT_EQ(BitmapPixel(picture, 100, 5), vcl::clAqua) << "row 1 is odd";
    EXPECT_EQ(BitmapPixel(picture, 100, 18 + 5), vcl::clYellow);

    vcl::TPopupMenu menu(nullptr);
    menu.Add("Openen");
    m_Grid->SetPopupMenu(&menu);
    data.MoveToCell(TWexGridCell{m_Grid->Header().Columns(0), 3});
    m_Grid->SetFocus();
    Pump();
    PressKey(VK_APPS);
    ASSERT_TRUE(menu.PoppedUp());
    // A menu opened by key has no mouse position to use, so it appears at the current row: its
    // distance from the top row times 18, below the header.
    POINT expected{m_Grid->Left(), 18 * (3 - data.TopRow()) + m_Grid->Panel().Height()};
    ClientToScreen(m_Grid->Handle(), &expected);
    EXPECT_EQ(menu.PopupPoint().x, expected.x);
    EXPECT_EQ(menu.PopupPoint().y, expected.y);
    menu.CloseUp();
    EXPECT_TRUE(m_Grid->Focused()) << "the menu leaves the focus where it was";
    PressKey(VK_F10, true);
    EXPECT_TRUE(menu.PoppedUp()) << "Shift+F10 too";
    menu.CloseUp();
    // The menu is a local object, so the grid must let go of it before it is destroyed.
    m_Grid->SetPopupMenu(nullptr);

    // Without rows to scroll the wheel does nothing.
    data.SetRowCount(3);
    data.UpdateScrollBars();
    SendMessageA(m_Grid->Handle(), WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16, 0);
    // Three rows fit in the view, so the top row has gone back to 0 and a notch of the wheel
    // leaves it there.
    EXPECT_EQ(data.TopRow(), 0);
}

TEST_F(WexCustomGrid2Test, TheVerticalScrollBarShowsAndScrollsTheRowsWithTheMouse)
{
    // Fitted columns are never wider than the view, so only the vertical bar can appear.
    m_Grid->SetAutoSizeColumns(true);
    AddColumn(*m_Grid, "A");
    AddColumn(*m_Grid, "B");
    TWexGridData& data = m_Grid->Data();
    data.SetRowCount(3);
    data.UpdateScrollBars();
    Pump();
    const HWND window = data.Handle();
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0) << "three rows fit";
    EXPECT_EQ(data.ClientWidth(), data.Width());

    data.SetRowCount(40);
    data.UpdateScrollBars();
    Pump();
    EXPECT_NE(GetWindowLongA(window, GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & WS_HSCROLL, 0) << "fitted columns need no horizontal bar";
    // The bar takes its width from the client area, and the fitted columns are then laid out again
    // in what is left.
    EXPECT_EQ(data.ClientWidth(), data.Width() - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(m_Grid->Header().GetVisibleCol(1)->HeaderRect.right, data.ClientWidth())
        << "the fitted columns end at the bar";
    const int visible = data.VisibleRows();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(window, SB_VERT, &info);
    // The range ends at the highest top row, not at the last row, so the thumb reaches its end
    // when row 39 is at the bottom.
    EXPECT_EQ(info.nMax, 40 - visible);

    // The bar is drawn in the frame: the arrow buttons in the face colour.
    RECT bounds{};
    GetWindowRect(window, &bounds);
    // A scroll bar lies outside the client area, so the device context of the whole window is
    // needed to read its pixels.
    const HDC frame = GetWindowDC(window);
    const int barLeft = data.ClientWidth();
    EXPECT_EQ(static_cast<vcl::TColor>(GetPixel(frame, barLeft + 3, 3)), Rgb(vcl::clBtnFace));
    ReleaseDC(window, frame);

    // Eight pixels into the bar, in screen coordinates, which is what ClickAt takes.
    const int barX = bounds.left + barLeft + 8;
    ClickAt(barX, bounds.bottom - 5);
    EXPECT_EQ(data.TopRow(), 1) << "the down arrow";
    ClickAt(barX, bounds.top + 5);
    EXPECT_EQ(data.TopRow(), 0) << "the up arrow";
    // Held down, the arrow repeats after a pause.
    m_Host->PostMouseMove(barX, bounds.bottom - 5);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    // Long enough to get past the first pause and into the repeats. How many there are depends on
    // timing, so only more than one row is asked for.
    PumpFor(600);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    EXPECT_GT(data.TopRow(), 1);
    data.SetTopRow(0);
    // Above the down arrow but below the thumb, which stands at the top again: one click moves a
    // page.
    ClickAt(barX, bounds.bottom - 30);
    EXPECT_EQ(data.TopRow(), data.PageRows()) << "the track below the thumb";

    // Dragging the thumb to the end shows the last rows.
    win32::scrollbars::Layout layout;
    ASSERT_TRUE(win32::scrollbars::LayoutOf(window, SB_VERT, layout));
    // The drag starts at the middle of the thumb, whose place is asked from the layout because it
    // depends on the rows.
    m_Host->PostMouseMove(barX, bounds.top + (layout.Thumb.top + layout.Thumb.bottom) / 2);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    Pump();
    // Beyond the bottom of the bar, so the thumb has to stop at its end.
    m_Host->PostMouseMove(barX, bounds.bottom + 40);
    Pump();
    EXPECT_EQ(data.TopRow(), data.PageRows()) << "the rows follow when the thumb is let go";
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(data.TopRow(), 40 - visible);
    GetScrollInfo(window, SB_VERT, &info);
    // The bar's own position must agree with the top row, or the thumb would jump at the next
    // update.
    EXPECT_EQ(info.nPos, 40 - visible);
}
} // namespace
} // namespace controls_test
