#pragma once
// The spiders' states. A spider hangs in its default sub-state until it notices the
// hero; its attack then drops it on its thread when it hangs nearer the ceiling than the
// floor, runs its family's attack on the floor, and climbs back up from its start way
// point. The templates exist for CKdShootSpider and CKdTouchSpider; they differ only in
// the family attack they run.

#include "KdShooterState.h"
#include "KdSpider.h"
#include "KdToucherState.h"

#include "Engine/kyVec3d.h"

// The family attack of each spider: a CKdShooterAttack, a CKdToucherAttackState.
CKdEnemyState* KdNewSpiderFamilyAttack(CKdShootSpider& a_Spider);
CKdEnemyState* KdNewSpiderFamilyAttack(CKdTouchSpider& a_Spider);

// Hangs: does nothing and never finishes.
class CKdSpiderDefault : public CKdEnemyState
{
public:
    using CKdEnemyState::CKdEnemyState;

protected:
    void DoOnFrameCall(int /*a_Elapsed*/, int /*a_Now*/) override {}
    void DoOnEnter(int /*a_Now*/) override {}
};

// The spider's main state: its family's, always starting in ES_DEFAULT, with the hanging
// default and the spider attack.
template <class Spider, class FamilyMain> class CKdSpiderMainState : public FamilyMain
{
public:
    explicit CKdSpiderMainState(Spider& a_Spider) : FamilyMain(a_Spider), m_Spider(a_Spider) {}

    // A CKdSpiderAttack.
    void SetAttack() override;
    // A CKdSpiderDefault.
    void SetDefault() override;

protected:
    // The family's entering (the hero targeted, then the default), then the default
    // once more, which keeps the running one.
    void DoOnEnter(int a_Now) override;

private:
    Spider& m_Spider;
};

class CKdShootSpiderMainState : public CKdSpiderMainState<CKdShootSpider, CKdShooterMainState>
{
public:
    using CKdSpiderMainState::CKdSpiderMainState;
};

class CKdTouchSpiderMainState : public CKdSpiderMainState<CKdTouchSpider, CKdToucherMainState>
{
public:
    using CKdSpiderMainState::CKdSpiderMainState;
};

// The whole attack of a spider: phases 0 (drop), 1 (the family attack) and 2 (return and
// climb). Counts as attacking; entering does not mark the hero seen.
template <class Spider> class CKdSpiderAttack : public CKdEnemyAttack
{
public:
    static constexpr int DROP = 0;
    static constexpr int ATTACK = 1;
    static constexpr int RETURN = 2;

    explicit CKdSpiderAttack(Spider& a_Spider) : CKdEnemyAttack(a_Spider), m_Spider(a_Spider) {}

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    // Nearer the ceiling than the floor: the drop; otherwise the family attack at once.
    void DoOnEnter(int a_Now) override;

private:
    Spider& m_Spider;
};

// To the start way point (unless the spider stands on it), then along the thread to the
// floor (drop) or the ceiling (climb) at the fall speed, the thread drawn each frame.
// Phases 0 (walking to the start), 1 (on the thread).
template <class Spider> class CKdSpiderMoveToStart : public CKdMoveState
{
public:
    static constexpr int CLIMB = 0;
    static constexpr int DROP = 1;
    static constexpr int WALKING = 0;
    static constexpr int ON_THREAD = 1;

    CKdSpiderMoveToStart(Spider& a_Spider, int a_Direction)
        : CKdMoveState(a_Spider), m_Spider(a_Spider), m_Direction(a_Direction)
    {
    }

    // The point at the ceiling the thread hangs from.
    const kyVec3d& GetAnchor() const { return m_Anchor; }

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    // The walk ends, the anchor above the spider, the idle motion once.
    void TakeThread();
    // One frame along the thread; true once the end is reached.
    bool Slide(int a_Elapsed);

    Spider& m_Spider;
    kyVec3d m_Anchor = {0.0f, 0.0f, 0.0f};
    int m_Direction;
};

extern template class CKdSpiderMainState<CKdShootSpider, CKdShooterMainState>;
extern template class CKdSpiderMainState<CKdTouchSpider, CKdToucherMainState>;
extern template class CKdSpiderAttack<CKdShootSpider>;
extern template class CKdSpiderAttack<CKdTouchSpider>;
extern template class CKdSpiderMoveToStart<CKdShootSpider>;
extern template class CKdSpiderMoveToStart<CKdTouchSpider>;
