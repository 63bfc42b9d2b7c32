// Painting a list box full of rows and a month calendar into a bitmap, and the list
// combo's incremental search for a prefix near the end of its rows.
#include "WexCalendar.h"
#include "WexComboBox2.h"
#include "WexCustomGrid2.h"
#include "WexListBox.h"

#include "Finalize.h"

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
    Stage()
    {
        host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        vcl::ResetForms();
        m_Form = std::make_unique<vcl::TForm>(nullptr);
        m_Form->SetBounds(0, 0, 640, 600);
        m_Form->Show();
    }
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

    template <class T> T* Place()
    {
        auto* control = new T(m_Form.get());
        control->SetParent(m_Form.get());
        return control;
    }

private:
    std::unique_ptr<vcl::TForm> m_Form;
};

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
    list->SetBounds(0, 0, 300, 4 + rows * list->ItemHeight());
    for (int index = 0; index < 1000; ++index)
        list->Items().Add(RowName(index));
    list->SetItemIndex(rows / 2);
    vcl::TBitmap picture;
    picture.SetSize(list->Width(), list->Height());
    for (auto _ : a_State)
    {
        list->PaintTo(picture.Canvas().Handle(), 0, 0);
        benchmark::ClobberMemory();
    }
    a_State.SetItemsProcessed(a_State.iterations() * rows);
}
BENCHMARK(BM_ListBoxPaint)->ArgName("rows")->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_CalendarPaint(benchmark::State& a_State)
{
    Stage stage;
    auto* calendar = stage.Place<TWexCalendar>();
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
    const std::string typed = RowName(rows - 1).substr(0, 10);
    for (auto _ : a_State)
    {
        combo->SearchText(typed);
        benchmark::DoNotOptimize(combo->ItemIndex());
    }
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
    grid->SetBounds(0, 0, 404, 18004 + grid->DefaultRowHeight());
    for (const char* title : {"Naam", "Plaats", "Code", "Land"})
    {
        auto column = std::make_unique<TWexGridColumn>(&grid->Header());
        column->SetTitle(title);
        column->StoreWidth(100);
        grid->Header().AddColumn(std::move(column));
    }
    grid->Header().ColumnsChanged();
    grid->Data().SetRowCount(1000);
    vcl::TBitmap bitmap;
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
