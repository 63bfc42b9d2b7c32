#pragma once
// CZephAnimation: the time line of timed cells that belongs to one game object. The
// owner passes the game time in each of its frame calls; the animation turns it into
// its own time (0 at its first frame call) and lets every cell, in the order added,
// decide whether it fires. The animation owns its cells; the owner owns the animation.

#include "WexList.h"
#include "WexObject.h"
#include "ZephAnimationCell.h"

#include <memory>

class CZephGO;

class CZephAnimation : public CWexObject
{
public:
    // A null owner fails "m_Owner != 0".
    explicit CZephAnimation(CZephGO* a_Owner);
    ~CZephAnimation() override;
    CZephAnimation(const CZephAnimation&) = delete;
    CZephAnimation& operator=(const CZephAnimation&) = delete;

    // Appends the cell and numbers it (1 for the first cell ever added); the animation
    // keeps it until its own end.
    void AddCell(std::unique_ptr<CZephAnimationCell> a_Cell);
    // Deletes every cell; the time line and the count of cells added go on.
    void RemoveAllCells();

    // One step of the time line: every cell gets the animation time and the step since
    // the last call, both 0 at the first call, and the game object unchanged. A game
    // time before the last one fails in CZephClock::TimeDiff.
    void OnFrameCall(int a_Now, CZephGO* a_GameObject);
    void OnRender();
    // True when every cell is finished; an animation without cells is.
    bool IsFinished(int a_Now);

    CZephGO* GetOwner() const { return m_Owner; }
    int GetCellCount() const { return m_Cells.Count(); }
    // Asserts the index.
    CZephAnimationCell* GetCell(int a_Index) const { return m_Cells[a_Index].get(); }
    // ZEPHTIME_NONE until the first frame call.
    int GetStartTime() const { return m_StartTime; }
    int GetLastTime() const { return m_LastTime; }

private:
    int m_CellsAdded = 0;
    CWexList<std::unique_ptr<CZephAnimationCell>> m_Cells;
    int m_StartTime = ZEPHTIME_NONE;
    int m_LastTime = ZEPHTIME_NONE;
    CZephGO* m_Owner;
};
