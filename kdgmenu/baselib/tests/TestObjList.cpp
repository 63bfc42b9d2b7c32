/*
 * Holds the rows of an in-memory list and serves the cursor's moves, searches and edits through
 * m_Position. Objects are copied in by AddRow and DoPost and copied out by DoUpdateAppObj, so
 * editing the current object changes no row until it is posted. Several steps also log themselves
 * in Calls for the tests to compare.
 */
#include "TestObjList.h"

#include "AppModel.h"
#include "AppSortOrder.h"

namespace
{
class TTestObjListBookMark : public TAppObjListBookMark
{
public:
    TTestObjListBookMark(TAppObjList* a_List, int32_t a_Position)
        : TAppObjListBookMark(a_List), Position(a_Position)
    {
    }
    int32_t Position;
};
} // namespace

void TTestObjList::AddRow(const TAppObj* a_AppObj)
{
    auto row = GetAppObjDesc()->CreateAppObj();
    row->Assign(a_AppObj);
    m_Rows.push_back(std::move(row));
}

bool TTestObjList::StandOn(int32_t a_Position)
{
    if (a_Position < 0 || a_Position >= GetCount())
    {
        return false;
    }
    m_Position = a_Position;
    return true;
}

bool TTestObjList::DoMoveBy(int32_t a_Count)
{
    return StandOn(m_Position + a_Count);
}

void TTestObjList::DoGotoBookmark(TAppObjListBookMark* a_Bookmark)
{
    StandOn(static_cast<TTestObjListBookMark*>(a_Bookmark)->Position);
}

// Stops at the first row not before a_AppObj, which requires sorted rows. With ascending keys 10,
// 20 and 30, looking for 20 finds index 1; 25 stands on index 2 and 40 on the last row, both
// answering false.
bool TTestObjList::DoGotoAppObj(const TAppObj* a_AppObj, bool)
{
    for (size_t i = 0; i < m_Rows.size(); ++i)
    {
        const int comparison = m_Rows[i]->CompareBySortOrder(*a_AppObj, *GetSortOrder(), 8);
        if (comparison >= 0)
        {
            StandOn(static_cast<int32_t>(i));
            return comparison == 0;
        }
    }
    StandOn(GetCount() - 1);
    return false;
}

bool TTestObjList::DoGotoAppObjByPk(const vcl::Variant& a_Pk)
{
    Calls.push_back("GotoAppObjByPk");
    for (size_t i = 0; i < m_Rows.size(); ++i)
    {
        if (m_Rows[i]->GetPKProp()->GetAsVariant() == a_Pk)
        {
            return StandOn(static_cast<int32_t>(i));
        }
    }
    return false;
}

TAppObjListBookMark* TTestObjList::DoCreateBookMark()
{
    return new TTestObjListBookMark(this, m_Position);
}

void TTestObjList::DoDelete()
{
    Calls.push_back("Delete");
    m_Rows.erase(m_Rows.begin() + m_Position);
    // Deleting the last of 3 rows moves from 2 to 1; deleting the only row gives -1.
    m_Position = std::min(m_Position, GetCount() - 1);
}

void TTestObjList::DoPost(bool a_Changed)
{
    Calls.push_back(std::string("Post ") + (a_Changed ? "1" : "0"));
    // An insert goes to the end wherever the cursor stood; an edit overwrites the current row.
    if (GetState() == LS_INSERT)
    {
        AddRow(GetCurrentAppObj());
        m_Position = GetCount() - 1;
    }
    else
    {
        m_Rows.at(static_cast<size_t>(m_Position))->Assign(GetCurrentAppObj());
    }
}

void TTestObjList::DoOpen()
{
    // Logged before the failure, so a refused open is recorded too.
    Calls.push_back("Open");
    if (FailOpen)
    {
        throw EAppObjList(ClassName(), ".DoOpen: ", "no data", "");
    }
    m_Position = -1;
}

void TTestObjList::DoUpdateAppObj(TAppObj* a_AppObj)
{
    if (IsValidPosition())
    {
        a_AppObj->Assign(m_Rows[static_cast<size_t>(m_Position)].get());
    }
    else
    {
        a_AppObj->Clear();
    }
}
