#pragma once
// CZephAnimationCell: one timed action on the time line of an animation. The cell holds
// the timing rules (when it first fires, how long it lives, how often it fires while
// alive, when it counts as finished); the kinds derived from it do the work when it
// fires. Built by whoever builds the animation and owned by the animation once added.

#include "WexObject.h"
#include "ZephLifeTime.h"

class CZephAnimation;
class CZephGO;

class CZephAnimationCell : public CWexObject
{
public:
    // Fires first at the first animation time of at least a_StartTime milliseconds;
    // fires in every frame call while alive and lives as long as its start time.
    explicit CZephAnimationCell(int a_StartTime);

    // Before the first frame call: the least milliseconds of animation steps between two
    // firings and the life time after the start time, ZEPHTIME_NONE for either allowed
    // (every frame call; unlimited). The life span is built from them at the first firing.
    void SetTime(int a_FrameCallDelay, int a_LifeTime);

    // Fires (DoExecute) when the time, the life span and the delay allow it. a_Step is
    // the animation's step of this frame call.
    void OnFrameCall(int a_Time, int a_Step, CZephGO* a_GameObject);
    // Not before the first firing; then when the life span is over or the kind is done.
    bool IsFinished(int a_Time);
    void OnRender() { DoOnRender(); }

    virtual const char* GetClassName() const = 0;

    int GetStartTime() const { return m_StartTime; }
    // 1 for the first cell added to an animation; -1 before.
    int GetIndex() const { return m_Index; }
    CZephAnimation* GetAnimation() const { return m_Animation; }
    bool GetStarted() const { return m_Started; }
    int GetAccumulatedTime() const { return m_AccumulatedTime; }
    const CZephLifeTime& GetLifeSpan() const { return m_LifeSpan; }
    int GetFrameCallDelay() const { return m_FrameCallDelay; }
    int GetLifeTime() const { return m_LifeTime; }

protected:
    // The kind's work; a_First is true at the first firing only.
    virtual void DoExecute(int /*a_Time*/, int /*a_Step*/, bool /*a_First*/, CZephGO* /*a_GameObject*/) {}
    // Asked while started and alive whether the work is done anyway.
    virtual bool DoIsFinished(int /*a_Time*/) { return true; }
    virtual void DoOnRender() {}
    // A kind that is done starts its life span anew, here of a_LifeTime milliseconds
    // from the next firing.
    void RestartLifeSpan(int a_LifeTime) { m_LifeSpan = CZephLifeTime(a_LifeTime); }

private:
    friend class CZephAnimation;

    int m_StartTime;
    int m_Index = -1;
    CZephAnimation* m_Animation = nullptr;
    bool m_Started = false;
    int m_AccumulatedTime = 0;
    CZephLifeTime m_LifeSpan{ZEPHTIME_NONE};
    int m_FrameCallDelay = ZEPHTIME_NONE;
    int m_LifeTime = 0;
};
