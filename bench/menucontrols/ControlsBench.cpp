// Painting a list box full of rows, a month calendar and 1000 grid rows into a bitmap,
// and the incremental searches of the list combo and of the grid over 10 000 objects.
#include "AppObjGrid2.h"
#include "WexCalendar.h"
#include "WexComboBox2.h"
#include "WexCustomGrid2.h"
#include "WexListBox.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjQueryList.h"
#include "DbDAOClasses.h"
#include "Finalize.h"
#include "PropInteger.h"
#include "PropString.h"
#include "TempGameFolder.h"

#include "vcl/Bitmap.h"
#include "vcl/Form.h"
#include "vcl/FormatSettings.h"
#include "vcl/Forms.h"

#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace
{
// A fresh headless window system with one shown form for the benchmark's controls.
class Stage
{
public:
    // The host and window system are renewed before the form is made, so the form and its controls
    // start with nothing left over from an earlier benchmark in the same process.
    Stage()
    {
        host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        vcl::ResetForms();
        m_Form = std::make_unique<vcl::TForm>(nullptr);
        m_Form->SetBounds(0, 0, 640, 600);
        m_Form->Show();
    }
    // Takes things down in the reverse order of the constructor: the form goes first, while the
    // window system and host it was shown on still exist.
    ~Stage()
    {
        m_Form.reset();
        TFinalizationList::Finalize(); // the combo's shared arrow
        vcl::ResetForms();
        win32::ResetWindowSystem();
        host::ResetHost();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The form is both owner and parent of the new control. The caller gets a borrowed pointer
    // that it must not delete and must not use once the stage is gone.
    template <class T> T* Place()
    {
        auto* control = new T(m_Form.get());
        control->SetParent(m_Form.get());
        return control;
    }

private:
    std::unique_ptr<vcl::TForm> m_Form;
};

// Padding with zeros to six digits makes text order equal to number order: 42 gives "item 000042",
// which sorts before "item 000100". Every name made here is 11 characters long.
std::string RowName(int a_Index)
{
    char name[32];
    std::snprintf(name, sizeof(name), "item %06d", a_Index);
    return name;
}

// Argument: the visible rows painted (the list holds 1000).
void BM_ListBoxPaint(benchmark::State& a_State)
{
    Stage stage;
    auto* list = stage.Place<TWexListBox>();
    const auto rows = static_cast<int>(a_State.range(0));
    // The height follows from the list's own item height, so the wanted number of whole rows fits
    // with 4 pixels over, whatever that height is.
    list->SetBounds(0, 0, 300, 4 + rows * list->ItemHeight());
    for (int index = 0; index < 1000; ++index)
        list->Items().Add(RowName(index));
    // Selects a row halfway down the painted ones, 4 of 8 or 20 of 40.
    list->SetItemIndex(rows / 2);
    vcl::TBitmap picture;
    picture.SetSize(list->Width(), list->Height());
    for (auto _ : a_State)
    {
        list->PaintTo(picture.Canvas().Handle(), 0, 0);
        // Makes the compiler treat the painted pixels as read, so that no write to them can be
        // dropped.
        benchmark::ClobberMemory();
    }
    // Counts the painted rows, not the 1000 held, so the rates for 8 and 40 rows can be compared
    // per row.
    a_State.SetItemsProcessed(a_State.iterations() * rows);
}
BENCHMARK(BM_ListBoxPaint)->ArgName("rows")->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_CalendarPaint(benchmark::State& a_State)
{
    Stage stage;
    auto* calendar = stage.Place<TWexCalendar>();
    // A fixed date makes every run paint the same month, a February of 29 days.
    calendar->SetValue(vcl::EncodeDate(2000, 2, 15));
    vcl::TBitmap picture;
    picture.SetSize(calendar->Width(), calendar->Height());
    for (auto _ : a_State)
    {
        calendar->PaintTo(picture.Canvas().Handle(), 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalendarPaint)->Unit(benchmark::kMicrosecond);

// Argument: the rows the combo holds; the typed prefix matches only the last one.
void BM_ListComboSearch(benchmark::State& a_State)
{
    Stage stage;
    auto* combo = stage.Place<TWexCustomComboBox2>();
    const auto rows = static_cast<int>(a_State.range(0));
    for (int index = 0; index < rows; ++index)
        combo->Items().Add(RowName(index));
    combo->ActivateCombo();
    // Cutting the 11 characters to 10 drops the last digit. With 1000 rows "item 000999" becomes
    // "item 00099", which begins the names of rows 990 to 999, so a search from the top passes 990
    // rows before the first match.
    const std::string typed = RowName(rows - 1).substr(0, 10);
    for (auto _ : a_State)
    {
        combo->SearchText(typed);
        benchmark::DoNotOptimize(combo->ItemIndex());
    }
    // The items are rows held, not searches, which gives a cost per row that can be compared
    // between 1000 and 10000 rows.
    a_State.SetItemsProcessed(a_State.iterations() * rows);
}
BENCHMARK(BM_ListComboSearch)->ArgName("rows")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace

namespace
{
// A grid whose cells are numbers, as a derived grid would draw them from its objects.
class TBenchGrid : public TWexCustomGrid2
{
public:
    using TWexCustomGrid2::TWexCustomGrid2;
    // The text is worked out from the row and the column's alignment, so the grid needs a row
    // count but no objects behind it. Row 3 shows 21 plus the alignment's value.
    void DrawCell(vcl::TCanvas& a_Canvas, const TWexGridCell& a_Cell, int, const RECT& a_Rect) override
    {
        DrawCellText(a_Canvas, a_Rect, 0, 2, std::to_string(a_Cell.Row * 7 + a_Cell.Column->Alignment()));
    }
};

// Painting 1000 rows of four columns (the rows area 18 000 pixels high) into a bitmap.
void BM_GridPaint1000Rows(benchmark::State& a_State)
{
    Stage stage;
    auto* grid = stage.Place<TBenchGrid>();
    // 18000 pixels for 1000 rows is 18 a row; one default row height comes on top of that for the
    // header. The width is four columns of 100 and the same 4 pixels extra.
    grid->SetBounds(0, 0, 404, 18004 + grid->DefaultRowHeight());
    for (const char* title : {"Naam", "Plaats", "Code", "Land"})
    {
        auto column = std::make_unique<TWexGridColumn>(&grid->Header());
        column->SetTitle(title);
        column->StoreWidth(100);
        grid->Header().AddColumn(std::move(column));
    }
    // Called once after the fourth column, when all titles and widths are in place.
    grid->Header().ColumnsChanged();
    grid->Data().SetRowCount(1000);
    vcl::TBitmap bitmap;
    // Takes the size of the data area, not of the whole grid, because only that part is painted
    // below.
    bitmap.SetSize(grid->Data().Width(), grid->Data().Height());
    for (auto _ : a_State)
    {
        grid->Data().PaintTo(bitmap.Canvas().Handle(), 0, 0);
        benchmark::ClobberMemory();
    }
    a_State.SetItemsProcessed(a_State.iterations() * 1000);
}
BENCHMARK(BM_GridPaint1000Rows)->Unit(benchmark::kMillisecond);
} // namespace

namespace
{
// A named thing with a key: the rows of the searched grid.
class TBenchThing : public TAppObj
{
    APP_OBJ_CLASS(TBenchThing)
public:
    TPropSlot<TIntegerProp> ID{this};
    TPropSlot<TStringProp> Naam{this};

    static TAppObjDesc* DefineProps(TAppModel* a_Model);
};

class TBenchThingDesc : public TAppObjDesc
{
public:
    using TAppObjDesc::TAppObjDesc;
    void DefineSortOrders() override
    {
        // A temporary object that serves only to point out which properties the sort order uses;
        // it is gone when this method returns.
        const auto prototype = CreateAppObj();
        const auto* thing = static_cast<TBenchThing*>(prototype.get());
        // Sorting by Naam and then ID gives things with equal names a fixed order. The search
        // benchmark fetches this order as number 0.
        DefineSortOrder("Naam", {thing->Naam.Get(), thing->ID.Get()}, {thing->Naam.Get()},
                        {thing->ID.Get(), thing->Naam.Get()}, 0);
    }
};

const TAppObjClass TBenchThing::StaticClass("TBenchThing", &TAppObj::StaticClass,
                                            &TBenchThing::CreateInstance);

// Passed to the model as a function pointer. It builds the description first and then describes
// each property through the slots of a throwaway prototype, so a new property needs both a slot in
// the class and a Describe call here.
TAppObjDesc* TBenchThing::DefineProps(TAppModel* a_Model)
{
    auto* description =
        new TBenchThingDesc(&StaticClass, "ding", "dingen", a_Model, "ding", gNeuter, AF_CREATE_TABLE);
    const auto prototype = StaticClass.Create();
    auto* thing = static_cast<TBenchThing*>(prototype.get());
    // The key numbers itself, which is why the benchmark fills in only Naam before inserting.
    TIntegerProp::Describe(thing, thing->ID, "ID", "Nummer", "",
                           PF_PRIMARYKEY | PF_AUTOINC | PF_REQUIRED | PF_UNIQUE, vcl::Variant(), 0, 1 << 30);
    TStringProp::Describe(thing, thing->Naam, "Naam", "Naam", "", PF_REQUIRED, vcl::Variant(), 30);
    return description;
}

// Typing four characters into a grid over 10 000 objects in an SQLite database: each
// key positions the list on the first name that begins with the text so far.
void BM_GridIncrementalSearch10000(benchmark::State& a_State)
{
    // Declared first and so destroyed last, after the connection and database that work in it.
    testing_support::TempGameFolder folder;
    Stage stage;
    auto* model = new TAppModel("Dingen");
    model->AddObjDescTypes({&TBenchThing::DefineProps});
    const TAppObjDesc* desc = GetAppObjDescByClass(&TBenchThing::StaticClass);
    TAppDAODatabase database(model);
    database.FileName = "dingen.mdb";
    auto context = database.StartCreate();
    database.CreateTableFor(context.get(), desc);
    database.CreateIndexFor(context.get(), desc);
    database.EndCreate(std::move(context));
    auto connection = database.CreateConnection();
    connection->Open();
    // One transaction around all inserts; otherwise SQLite would commit each of the 10000
    // separately, which makes the preparation far slower.
    connection->BeginTrans();
    for (int number = 0; number < 10000; ++number)
    {
        char name[16];
        // Gives D00000 to D09999. "D" and "D0" therefore fit all 10000 names, "D09" 1000, "D098"
        // 100 and "D0987" only 10, the first being D09870.
        std::snprintf(name, sizeof(name), "D%05d", number);
        auto thing = desc->CreateAppObj();
        static_cast<TBenchThing*>(thing.get())->Naam->SetValue(name);
        connection->InsertAppObj(thing.get());
    }
    connection->CommitTrans();
    {
        // The inner block ends the list's life before the connection is closed.
        TAppObjQueryList list(desc->GetSortOrder(0), connection.get());
        list.Open();
        auto* grid = stage.Place<TAppObjGrid2>();
        grid->SetAppObjList(&list);
        for (auto _ : a_State)
        {
            for (const char* text : {"D", "D0", "D09", "D098", "D0987"})
            {
                grid->SetSearchText(text);
            }
            // Clearing the text and going back to the first object gives each iteration the same
            // start. Both are timed but not counted as items.
            grid->SetSearchText("");
            list.MoveFirst();
        }
        // The grid lives on until the stage ends, so it must let go of the list before the list
        // leaves its scope.
        grid->SetAppObjList(nullptr);
        a_State.SetItemsProcessed(a_State.iterations() * 5);
    }
    connection->Close();
}
BENCHMARK(BM_GridIncrementalSearch10000)->Unit(benchmark::kMillisecond);
} // namespace
