#include "KlantModel.h"
#include "ModelDatabase.h"

#include "AppObjQueryList.h"
#include "AppObjSimpleQueryList.h"
#include "AppObjStateArray.h"
#include "AppSplitQuery.h"
#include "DbDAOClasses.h"
#include "LocaleCompare.h"
#include "SQLBuilder.h"

#include "host/HeadlessHost.h"
#include "sqlite/SqlDatabase.h"
#include "win32/GameFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>

using namespace klantmodel;

namespace
{
constexpr int ROWS = 100000;

std::string Name(int a_Number)
{
    char text[16];
    std::snprintf(text, sizeof(text), "K%06d", a_Number);
    return text;
}

// One database file of 100 000 customers in a temporary game folder, built on first use
// and removed at exit.
class TBenchDatabase
{
public:
    TBenchDatabase()
    {
        host::UseFreshHeadlessHost();
        m_Folder = std::filesystem::temp_directory_path() / ("dblists-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_Folder);
        win32::SetGameFolder(m_Folder);
        m_Database = std::make_unique<TAppDAODatabase>(DeclareKlantModel());
        m_Database->FileName = "klanten.mdb";
        BuildModelDatabase(*m_Database);
        {
            // The rows go in straight through SQLite: the benchmarks read, they do not write.
            sqlite::Database file((m_Folder / "klanten.mdb").string(), sqlite::OpenMode::ReadWrite,
                                  &CompareLocaleOrder);
            file.Execute("BEGIN");
            for (int i = 0; i < ROWS; ++i)
            {
                file.Execute("INSERT INTO klant (Naam, Opmerking) VALUES (?, '')", {Name(i)});
            }
            file.Execute("COMMIT");
        }
        Connection = m_Database->CreateConnection();
        Connection->Open();
    }
    ~TBenchDatabase()
    {
        Connection.reset();
        m_Database.reset();
        win32::ResetGameFolder();
        std::filesystem::remove_all(m_Folder);
    }

    static TBenchDatabase& Get()
    {
        static TBenchDatabase database;
        return database;
    }
    const TAppSortOrder* SortOrder() const { return GetAppObjDescByClass(&TKlant::StaticClass)->GetSortOrder(0); }
    // The customer at position a_Index as the lists read it.
    static std::unique_ptr<TKlant> At(int a_Index)
    {
        auto klant = Create<TKlant>();
        klant->ID->SetValue(a_Index + 1);
        klant->Naam->SetValue(Name(a_Index));
        return klant;
    }

    std::unique_ptr<TAppDatabaseConnection> Connection;

private:
    std::filesystem::path m_Folder;
    std::unique_ptr<TAppDAODatabase> m_Database;
};

// GotoAppObj (in cache) a_Distance rows ahead and back again, from row 50 000: one
// iteration is both moves. Counter: SELECTs opened per iteration.
void BM_QueryListGotoAhead(benchmark::State& a_State)
{
    TBenchDatabase& db = TBenchDatabase::Get();
    const int distance = static_cast<int>(a_State.range(0));
    TAppObjQueryList list(db.SortOrder(), db.Connection.get());
    list.Open();
    const auto from = TBenchDatabase::At(50000);
    const auto to = TBenchDatabase::At(50000 + distance);
    list.GotoAppObj(from.get(), false);
    const int32_t selects = list.GetSplitQuery().GetSelectCount();
    for (auto _ : a_State)
    {
        benchmark::DoNotOptimize(list.GotoAppObj(to.get(), true));
        benchmark::DoNotOptimize(list.GotoAppObj(from.get(), true));
    }
    if (list.GetRecordnr() != 50000)
    {
        a_State.SkipWithError("not on the object");
    }
    a_State.counters["selects"] = benchmark::Counter(
        static_cast<double>(list.GetSplitQuery().GetSelectCount() - selects), benchmark::Counter::kAvgIterations);
    list.Close();
}
BENCHMARK(BM_QueryListGotoAhead)->Arg(50)->Arg(150)->Unit(benchmark::kMicrosecond);

// Open, 10 000 MoveNext and Close of a simple query list; argument 1 pushes the disable
// count around the walk, so the current object is copied once instead of per row.
void BM_SimpleListWalk(benchmark::State& a_State)
{
    TBenchDatabase& db = TBenchDatabase::Get();
    const bool disabled = a_State.range(0) != 0;
    for (auto _ : a_State)
    {
        TAppObjSimpleQueryList list(db.SortOrder(), db.Connection.get());
        list.Open();
        if (disabled)
        {
            list.PushDisableUpdateCurrentAppObj();
        }
        for (int i = 0; i < 10000; ++i)
        {
            list.MoveNext();
        }
        if (disabled)
        {
            list.PopDisableUpdateCurrentAppObj();
        }
        benchmark::DoNotOptimize(list.GetRecordnr());
        list.Close();
    }
    a_State.SetItemsProcessed(a_State.iterations() * 10000);
}
BENCHMARK(BM_SimpleListWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a balloon costs: its object by name (LoadAppObjByProps), then its 15 items read
// through a simple query list with a key range as condition.
void BM_BalloonRead(benchmark::State& a_State)
{
    TBenchDatabase& db = TBenchDatabase::Get();
    auto klant = Create<TKlant>();
    int first = 1000;
    for (auto _ : a_State)
    {
        klant->Clear();
        klant->Naam->SetValue(Name(first));
        db.Connection->LoadAppObjByProps({klant->Naam.Get()}, klant.get());
        TAppObjSimpleQueryList list(db.SortOrder(), db.Connection.get());
        TConditionArray conditions(5, true, list.GetAppObjDesc());
        const auto probe = Create<TKlant>();
        const vcl::Variant from(first + 1);
        const vcl::Variant to(first + 16);
        conditions.AddConditions({WhereOpen(), probe->ID.Get(), WhereGreaterEqual(), from, WhereAnd(),
                                  probe->ID.Get(), WhereLess(), to, WhereClose()});
        list.SetConditionArray(&conditions);
        list.Open();
        int items = 0;
        for (bool at = list.IsValidPosition(); at; at = list.MoveNext())
        {
            ++items;
        }
        list.Close();
        if (items != 15)
        {
            a_State.SkipWithError("not 15 items");
        }
        first = first % 90000 + 17;
    }
}
BENCHMARK(BM_BalloonRead)->Unit(benchmark::kMicrosecond);

// Sort of 10 000 customers in random order by name (with the shuffle and the filling of
// the array, which cost a small part of it).
void BM_Sort10000(benchmark::State& a_State)
{
    TBenchDatabase& db = TBenchDatabase::Get();
    std::vector<std::unique_ptr<TAppObj>> objects;
    for (int i = 0; i < 10000; ++i)
    {
        objects.push_back(TBenchDatabase::At(i));
    }
    std::mt19937 random(7);
    TAppExtObjStateArray rows(db.SortOrder(), 10);
    for (auto _ : a_State)
    {
        // Filling the array from shuffled objects is part of each iteration.
        std::shuffle(objects.begin(), objects.end(), random);
        rows.Clear();
        for (const auto& object : objects)
        {
            rows.Add({object.get(), OS_UNCHANGED, true});
        }
        rows.Sort();
    }
    rows.Clear();
    a_State.SetItemsProcessed(a_State.iterations() * 10000);
}
BENCHMARK(BM_Sort10000)->Unit(benchmark::kMillisecond);
} // namespace
