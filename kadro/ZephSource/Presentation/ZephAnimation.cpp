/*
 * Drives a list of cells from the owner's frame calls: game time becomes animation time and a
 * step, and both go to each cell in turn.
 */
#include "ZephAnimation.h"

#include "WexAssert.h"
#include "ZephClock.h"

#include <utility>

CZephAnimation::CZephAnimation(CZephGO* a_Owner) : m_Owner(a_Owner)
{
    WEXASSERT(m_Owner != 0);
}

CZephAnimation::~CZephAnimation() = default;

void CZephAnimation::AddCell(std::unique_ptr<CZephAnimationCell> a_Cell)
{
    WEXASSERT(a_Cell != nullptr);
    // RemoveAllCells leaves this counter alone, so a cell added later gets a fresh number: after
    // three cells and a removal, the next is 4.
    a_Cell->m_Index = ++m_CellsAdded;
    a_Cell->m_Animation = this;
    m_Cells.Add(std::move(a_Cell));
}

void CZephAnimation::RemoveAllCells()
{
    m_Cells = CWexList<std::unique_ptr<CZephAnimationCell>>();
}

void CZephAnimation::OnFrameCall(int a_Now, CZephGO* a_GameObject)
{
    // Frame calls at 5000 and 5040 give the cells time 0 and step 0, then time 40 and step 40.
    const int time = CZephClock::TimeDiff(a_Now, m_StartTime);
    const int step = CZephClock::TimeDiff(a_Now, m_LastTime);
    // By index: a cell may add cells while it fires.
    for (int i = 0; i < m_Cells.Count(); ++i)
        m_Cells[i]->OnFrameCall(time, step, a_GameObject);
    if (m_StartTime == ZEPHTIME_NONE)
        m_StartTime = a_Now;
    m_LastTime = a_Now;
}

void CZephAnimation::OnRender()
{
    for (int i = 0; i < m_Cells.Count(); ++i)
        m_Cells[i]->OnRender();
}

bool CZephAnimation::IsFinished(int a_Now)
{
    const int time = CZephClock::TimeDiff(a_Now, m_StartTime);
    for (int i = 0; i < m_Cells.Count(); ++i)
        if (!m_Cells[i]->IsFinished(time))
            return false;
    return true;
}
