/*
 * Keeps one cursor over a sorted, filtered result that lives in one or two SELECTs. MoveFirst and
 * MoveLast open the whole result as query 2, while Locate goes through OpenAt, which opens two
 * queries around an object and drops one when either side is empty. m_ActiveQuery says which query
 * holds the cursor, with 2 meaning none, and m_Split says whether query 1 takes part. Opening or
 * closing raises m_Generation, by which a bookmark can tell that its query position is gone and
 * that its copy of the row must be located again.
 */
#include "AppSplitQuery.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjList.h"
#include "AppSortOrder.h"
#include "DbAdoClasses.h"
#include "DbBDEClasses.h"
#include "DbClasses.h"
#include "DbDAOClasses.h"
#include "SQLBuilder.h"

// Registers with the split query first, so that CloseQueries can reach this bookmark. The row is
// loaded into a copy of its own, which leaves the split query's current object and its loaded
// state alone.
TAppSplitQueryBookmark::TAppSplitQueryBookmark(TAppSplitQuery* a_SplitQuery) : m_SplitQuery(a_SplitQuery)
{
    m_SplitQuery->m_Bookmarks.Add(this);
    StorePosition();
    m_AppObj = m_SplitQuery->m_AppObjDesc->CreateAppObj();
    m_SplitQuery->LoadCurrent(m_AppObj.get());
}

TAppSplitQueryBookmark::~TAppSplitQueryBookmark()
{
    GuardedDestroy(
        [this]
        {
            m_SplitQuery->m_Bookmarks.Remove(this);
            Invalidate();
        });
}

// A query bookmark is freed by the query that created it, so this has to run while that query
// still exists. Index 2 afterwards marks the bookmark as having no query position, and a second
// call does nothing.
void TAppSplitQueryBookmark::Invalidate()
{
    if (m_QueryBookmark != nullptr && m_ActiveIndex != 2)
    {
        TAppQuery* query = m_ActiveIndex == 0 ? m_SplitQuery->m_Query1.get() : m_SplitQuery->m_Query2.get();
        query->FreeBookmark(m_QueryBookmark);
    }
    m_QueryBookmark = nullptr;
    m_ActiveIndex = 2;
}

// Frees the earlier query bookmark before taking a new one. Without an active query only the
// generation and row number are stored, and the index stays 2.
void TAppSplitQueryBookmark::StorePosition()
{
    Invalidate();
    m_ActiveIndex = m_SplitQuery->m_ActiveQuery;
    m_QueryBookmark = m_ActiveIndex != 2 ? m_SplitQuery->Active()->CreateBookmark() : nullptr;
    m_Generation = m_SplitQuery->m_Generation;
    m_Recordnr = m_SplitQuery->m_Recordnr;
}

TAppSplitQuery::TAppSplitQuery(TAppDatabaseConnection* a_Connection, const TAppSortOrder* a_SortOrder)
    : Connection(a_Connection), SortOrder(a_SortOrder), m_AppObjDesc(a_SortOrder->GetObjDesc())
{
    m_CurrentAppObj = m_AppObjDesc->CreateAppObj();
}

TAppSplitQuery::~TAppSplitQuery()
{
    GuardedDestroy(
        [this]
        {
            // Bookmarks point back to this object and use it in their destructors, so they have to
            // go first.
            VCL_ASSERT(m_Bookmarks.GetCount() == 0, ClassName() + ".Destroy: There are still bookmarks present");
            FreeQueries();
        });
}

TAppQuery& TAppSplitQuery::Query1() const
{
    VCL_ASSERT(m_Query1 != nullptr, "Assertion failure");
    return *m_Query1;
}

TAppQuery& TAppSplitQuery::Query2() const
{
    VCL_ASSERT(m_Query2 != nullptr, "Assertion failure");
    return *m_Query2;
}

// Index 2 fails the assertion, so callers that may meet a closed cursor test m_ActiveQuery first,
// as AtRecord does.
TAppQuery* TAppSplitQuery::GetQuery(uint8_t a_Index) const
{
    VCL_ASSERT(a_Index <= 1, ClassName() + ".GetQuery: No active query");
    if (a_Index == 0)
    {
        VCL_ASSERT(m_Split, ClassName() + ".GetQuery: " + " Internal inconsistency");
        return &Query1();
    }
    return &Query2();
}

// Only changes which query counts as active and moves no cursor; MovePrev and GotoBookmark place
// query 1's cursor right after the call.
void TAppSplitQuery::SwitchToQuery1()
{
    VCL_ASSERT(m_ActiveQuery != 2, ClassName() + ".SwitchToQuery1: No active query");
    VCL_ASSERT(m_Query1 != nullptr, ClassName() + ".SwitchToQuery1: There's no query1");
    m_ActiveQuery = 0;
}

bool TAppSplitQuery::AtRecord() const
{
    return m_ActiveQuery != 2 && Active()->AtRecord();
}

// With a split, the two queries share no row, so their counts add up: 3 rows before the object and
// 5 from it onwards give 8.
int32_t TAppSplitQuery::GetRecordCount() const
{
    if (m_ActiveQuery == 2)
    {
        return 0;
    }
    return m_Split ? Query1().GetRecordCount() + Query2().GetRecordCount() : Query2().GetRecordCount();
}

int32_t TAppSplitQuery::GetRecordnr() const
{
    VCL_ASSERT(m_ActiveQuery != 2, ClassName() + ".GetRecordnr: No active query");
    return m_Recordnr;
}

// The same object is reused for each row, so its contents change on the first call after a move.
TAppObj* TAppSplitQuery::GetCurrentAppObj()
{
    if (!m_Loaded)
    {
        LoadCurrent(m_CurrentAppObj.get());
        m_Loaded = true;
    }
    return m_CurrentAppObj.get();
}

void TAppSplitQuery::LoadCurrent(TAppObj* a_AppObj) const
{
    if (!AtRecord())
    {
        a_AppObj->Clear();
        return;
    }
    Active()->LoadAppObj(a_AppObj);
}

// Bookmarks are invalidated before the queries close, since they free their query bookmarks
// through those queries. Raising the generation then sends later GotoBookmark calls to the row
// copy.
void TAppSplitQuery::CloseQueries()
{
    m_Loaded = false;
    for (int i = 0; i < m_Bookmarks.GetCount(); ++i)
    {
        static_cast<TAppSplitQueryBookmark*>(m_Bookmarks.Get(i))->Invalidate();
    }
    for (TAppQuery* query : {m_Query1.get(), m_Query2.get()})
    {
        if (query != nullptr && query->GetIsOpen())
        {
            query->Close();
        }
    }
    m_ActiveQuery = 2;
    m_Recordnr = NO_ROW;
    ++m_Generation;
}

void TAppSplitQuery::FreeQueries()
{
    CloseQueries();
    m_Query1.reset();
    m_Query2.reset();
    m_Split = false;
}

std::unique_ptr<TAppQuery> TAppSplitQuery::NewQuery(bool a_Separate) const
{
    return Connection->CreateSelectQuery(a_Separate);
}

// The whole result goes into query 2 with m_Split false, so counting and moving use that query
// alone. FreeQueries has already cleared the loaded flag and the split.
bool TAppSplitQuery::OpenWhole(bool a_Reverse)
{
    FreeQueries();
    m_Query2 = NewQuery(!Connection->GetIsAvailable());
    m_Query2->SetReverse(a_Reverse);
    const std::unique_ptr<TSQLBuilder> builder = Connection->CreateSQLBuilder();
    builder->Clear();
    builder->SetAppObjDesc(m_AppObjDesc);
    builder->Distinct = Distinct;
    builder->SortOrder = SortOrder;
    if (ConditionArray != nullptr)
    {
        builder->AddConditionArray(*ConditionArray);
    }
    builder->BuildSQL(a_Reverse);
    m_Query2->SQLAddFromQueryBuilder(builder.get());
    // Must be set before the row number is taken, because GetRecordCount returns 0 while no query
    // is active.
    m_ActiveQuery = 1;
    m_Query2->Open();
    ++m_SelectCount;
    const bool moved = a_Reverse ? m_Query2->MoveLast() : m_Query2->MoveFirst();
    // Numbers count from 0 in the sort order, also for the reversed query: the last of 8 rows is
    // number 7. An empty result gives NO_ROW.
    m_Recordnr = !moved ? NO_ROW : a_Reverse ? GetRecordCount() - 1 : 0;
    return moved;
}

bool TAppSplitQuery::MoveFirst()
{
    return OpenWhole(false);
}

bool TAppSplitQuery::MoveLast()
{
    return OpenWhole(true);
}

// At the end of query 1 the walk goes on at the first row of query 2. When no row follows, the row
// number keeps its value.
bool TAppSplitQuery::MoveNext()
{
    VCL_ASSERT(m_ActiveQuery != 2, ClassName() + ".MoveNext: No active query");
    m_Loaded = false;
    bool moved = m_Split ? Active()->MoveNext() : Query2().MoveNext();
    if (!moved && m_Split && m_ActiveQuery == 0)
    {
        SwitchToQuery2();
        moved = Query2().MoveFirst();
    }
    m_Recordnr += moved ? 1 : 0;
    return moved;
}

// Mirror of MoveNext. With 3 rows in query 1, stepping back from row 3, the first of query 2,
// lands on the last row of query 1 and makes the number 2.
bool TAppSplitQuery::MovePrev()
{
    VCL_ASSERT(m_ActiveQuery != 2, ClassName() + ".MovePrev: No active query");
    m_Loaded = false;
    bool moved = m_Split ? Active()->MovePrev() : Query2().MovePrev();
    if (!moved && m_Split && m_ActiveQuery == 1)
    {
        SwitchToQuery1();
        moved = Query1().MoveLast();
    }
    m_Recordnr -= moved ? 1 : 0;
    return moved;
}

void TAppSplitQuery::Locate(const TAppObj* a_AppObj)
{
    m_Loaded = false;
    CloseQueries();
    OpenAt(a_AppObj);
}

void TAppSplitQuery::OpenAt(const TAppObj* a_AppObj)
{
    VCL_ASSERT(a_AppObj != nullptr, "Assertion failure");
    ++m_Generation;
    FreeQueries();
    // The comparisons create contained objects of the key on the way.
    const std::unique_ptr<TAppObj> target = a_AppObj->CreateCopy();
    m_Query1 = NewQuery(!Connection->GetIsAvailable());
    // The direction is set before BuildSplitSQL, which reads it back from the query to build the
    // ORDER BY.
    m_Query1->SetReverse(true);
    // Both queries are open together, so a database marked SingleCursor is asked for a separate
    // second query.
    m_Query2 = NewQuery(Connection->GetDatabase()->SingleCursor);
    BuildSplitSQL(*m_Query1, *target, true);
    BuildSplitSQL(*m_Query2, *target, false);
    OpenBoth();
    // Which sides have rows decides the shape. Rows on both sides keep the split, rows only before
    // the object make query 1 the whole result, and otherwise query 2 is the whole result,
    // possibly empty.
    if (m_Query1->AtRecord() && m_Query2->AtRecord())
    {
        m_Split = true;
    }
    else if (m_Query1->AtRecord())
    {
        // Past the end: the reversed query holds the whole result and stands on its last
        // row, and steps on in the sort order's direction.
        m_Query2 = std::move(m_Query1);
        m_Split = false;
    }
    else
    {
        m_Query1.reset();
        m_Split = false;
    }
    m_ActiveQuery = 1;
    if (m_Split)
    {
        // Numbering starts at 0, so the count of rows before the object is the object's own
        // number: with 3 rows in front it is row 3.
        m_Recordnr = m_Query1->GetRecordCount();
    }
    else if (m_Query2->AtRecord())
    {
        m_Recordnr = m_Query2->GetReverse() ? m_Query2->GetRecordCount() - 1 : 0;
    }
    else
    {
        m_Recordnr = NO_ROW;
    }
}

// Counts both SELECTs, then opens them in the manner of the database type. A type other than BDE,
// DAO or ADO fails the assertion before a query is opened.
void TAppSplitQuery::OpenBoth()
{
    m_SelectCount += 2;
    const TAppDatabase* database = Connection->GetDatabase();
    if (dynamic_cast<const TAppBDEDatabase*>(database) != nullptr)
    {
        for (TAppQuery* query : {m_Query1.get(), m_Query2.get()})
        {
            query->GetRecordCount();
            query->Open();
        }
        return;
    }
    const bool known = dynamic_cast<const TAppDAODatabase*>(database) != nullptr ||
                       dynamic_cast<const TAppADODatabase*>(database) != nullptr;
    VCL_ASSERT(known, "Unknown database type");
    m_Query1->Open();
    m_Query2->Open();
}

// Turns the object's sort values into a condition with one OR branch per sort property, the
// longest first. For an ascending order on A and B and an object with A 5 and B 7, query 2 gets (A
// = 5 AND B >= 7) OR (A > 5), and query 1 gets (A = 5 AND B < 7) OR (A < 5).
void TAppSplitQuery::BuildSplitSQL(TAppQuery& a_Query, const TAppObj& a_AppObj, bool a_First) const
{
    const std::unique_ptr<TSQLBuilder> builder = Connection->CreateSQLBuilder();
    builder->SetAppObjDesc(m_AppObjDesc);
    builder->Distinct = Distinct;
    builder->SortOrder = SortOrder;
    const int last = SortOrder->GetSortPropRefs().GetCount() - 1;
    // The outer parentheses hold the OR branches together, so the list's own conditions apply to
    // the whole and not just to the last branch.
    builder->AddConditions({WhereOpen()});
    for (int level = last; level >= 0; --level)
    {
        if (level != last)
        {
            builder->AddConditions({WhereOr()});
        }
        AddLevelCondition(*builder, a_AppObj, level, last, a_First);
    }
    builder->AddConditions({WhereClose()});
    if (ConditionArray != nullptr)
    {
        builder->AddConditionArray(*ConditionArray);
    }
    builder->BuildSQL(a_Query.GetReverse());
    a_Query.SQLAddFromQueryBuilder(builder.get());
}

void TAppSplitQuery::AddLevelCondition(TSQLBuilder& a_Builder, const TAppObj& a_AppObj, int a_Level, int a_Last,
                                       bool a_First) const
{
    const bool ascending = SortOrder->HasFlag(SO_ASCENDING);
    // Rows before the object have smaller values in an ascending order but greater ones in a
    // descending order, so query 1 turns the direction round.
    const bool after = a_First ? !ascending : ascending;
    a_Builder.AddConditions({WhereOpen()});
    for (int i = 0; i <= a_Level; ++i)
    {
        if (i > 0)
        {
            a_Builder.AddConditions({WhereAnd()});
        }
        TWhereSym* comparison = WhereEqual();
        if (i == a_Level)
        {
            // Only query 2 at the deepest level accepts equal values. That puts a row with the
            // object's full sort key in query 2 alone; accepting it in both would count it twice.
            const bool inclusive = !a_First && a_Level == a_Last;
            comparison = after ? (inclusive ? WhereGreaterEqual() : WhereGreater())
                               : (inclusive ? WhereLessEqual() : WhereLess());
        }
        TAppProp* prop = nullptr;
        const TAppPropDesc* propDesc = nullptr;
        a_AppObj.GetPropByRefEx(SortOrder->GetSortPropRefs().GetPropRef(i), true, prop, propDesc);
        AddWhereLineCondition(a_Builder, comparison, prop);
    }
    a_Builder.AddConditions({WhereClose()});
}

void TAppSplitQuery::AddWhereLineCondition(TSQLBuilder& a_Builder, TWhereSym* a_Operator,
                                           const TAppProp* a_Prop) const
{
    VCL_ASSERT(a_Prop != nullptr, ClassName() + ".AddWhereLineCondition: par-error");
    // An SQL comparison with NULL is not true even for another NULL, so a property without a value
    // needs IS NULL to stand for equality.
    if (AppPropHasValue(a_Prop))
    {
        a_Builder.AddConditions({a_Prop, a_Operator, a_Prop->GetAsVariant()});
        return;
    }
    if (a_Operator == WhereLess())
    {
        // NULL sorts first: nothing is smaller, and "IS NULL" would take in the object's
        // own row and the rows after it.
        a_Builder.AddConditions({a_Prop, WhereIsNull(), WhereAnd(), a_Prop, WhereIsNotNull()});
        return;
    }
    const bool notNull = a_Operator == WhereGreater() || a_Operator == WhereGreaterEqual();
    a_Builder.AddConditions({a_Prop, notNull ? WhereIsNotNull() : WhereIsNull()});
}

// Within the same generation the stored query position is used directly. Otherwise the row copy is
// located, which costs new SELECTs.
void TAppSplitQuery::GotoBookmark(TAppSplitQueryBookmark* a_Bookmark)
{
    const std::string method = ClassName() + ".GotoBookmark: ";
    m_Loaded = false;
    if (a_Bookmark->m_Generation == m_Generation)
    {
        VCL_ASSERT(a_Bookmark->m_ActiveIndex <= 1, method + " Internal inconsistency");
        if (a_Bookmark->m_ActiveIndex == 0)
        {
            SwitchToQuery1();
        }
        else
        {
            SwitchToQuery2();
        }
        Active()->GotoBookmark(a_Bookmark->m_QueryBookmark);
        m_Recordnr = a_Bookmark->m_Recordnr;
    }
    else
    {
        Locate(a_Bookmark->m_AppObj.get());
        const std::unique_ptr<TAppObj> row = m_AppObjDesc->CreateAppObj();
        LoadCurrent(row.get());
        // Locate also stops on the next row when the wanted one is gone, so the row found is
        // compared with the copy before it is accepted.
        if (!row->IsEqual(a_Bookmark->m_AppObj.get()))
        {
            throw EInvalidBookmark(ClassName(), ".GotoBookmark: ", " Bookmark not valid (anymore)",
                                   " Bookmark is niet (meer) geldig");
        }
        // Ties the bookmark to the new queries, so going to it again within this generation opens
        // no SELECT.
        a_Bookmark->StorePosition();
    }
    VCL_ASSERT(m_ActiveQuery != 2, method + " Internal inconsistency");
}
