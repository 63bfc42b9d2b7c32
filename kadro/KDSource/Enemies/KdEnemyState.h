#pragma once
// The enemies' two-level state machine. Every state derives from CKdEnemyState and owns
// at most one sub-state, named by a small id. An enemy owns one main state (a
// CKdEnemyMainState of its family), which owns the current sub-state (ES_MOVETOSTART to
// ES_DIE) and replaces it by its transition table; sub-states number their own inner
// phases the same way. States receive (elapsed, now); the enemy they belong to is not
// owned.

#include "WexObject.h"

#include <memory>

class CKdEnemy;

class CKdEnemyState : public CWexObject
{
public:
    explicit CKdEnemyState(CKdEnemy& a_Enemy) : m_Enemy(a_Enemy) {}
    ~CKdEnemyState() override;
    CKdEnemyState(const CKdEnemyState&) = delete;
    CKdEnemyState& operator=(const CKdEnemyState&) = delete;

    // Nothing unless the enemy has a body in a sub level; the first call enters the
    // state, every later one runs its frame.
    void Run(int a_Elapsed, int a_Now);
    void Enter(int a_Now);

    // The same id keeps the running sub-state and deletes a_State; another id replaces
    // both (null allowed).
    void SetSubState(int a_Id, CKdEnemyState* a_State);
    // Asserts "m_SubState != 0" after a trace line when there is none.
    CKdEnemyState& GetSubState() const;
    bool HasSubState() const { return m_SubState != nullptr; }
    int GetSubStateId() const { return m_SubStateId; }
    void SetFinished() { m_Finished = true; }
    bool IsFinished() const { return m_Finished; }
    bool IsEntered() const { return m_Entered; }
    int GetEntryTime() const { return m_EntryTime; }
    CKdEnemy& GetEnemy() const { return m_Enemy; }

protected:
    virtual void DoOnFrameCall(int a_Elapsed, int a_Now) = 0;
    virtual void DoOnEnter(int a_Now) = 0;

    CKdEnemy& m_Enemy;

private:
    bool m_Finished = false;
    bool m_Entered = false;
    int m_SubStateId = -1;
    std::unique_ptr<CKdEnemyState> m_SubState;
    int m_EntryTime = 0;
};

class CKdEnemyMainState : public CKdEnemyState
{
public:
    static constexpr int ES_MOVETOSTART = 0;
    static constexpr int ES_DEFAULT = 1;
    static constexpr int ES_ATTACK = 2;
    static constexpr int ES_IDLE = 3;
    static constexpr int ES_HIT = 4;
    static constexpr int ES_DIE = 5;

    using CKdEnemyState::CKdEnemyState;

    // The transition table; kinds may replace it.
    virtual void CheckTransitions(int a_Elapsed, int a_Now);
    // The start motion, which the enemy must have.
    virtual void SetMoveToStart();
    virtual void SetAttack() = 0;
    // ES_IDLE with no sub-state: the idle motion loops and a hero target is let go.
    virtual void SetIdle();
    virtual void Die() = 0;
    // The hit reaction, unless dying or already hit.
    virtual void OnHit();
    virtual void SetDefault() = 0;
    virtual void SetDie() = 0;
    // ES_HIT with a wait of that many ms (-1: no end).
    virtual void SetWait(int a_LifeTime) = 0;

    bool IsAttacking() const { return GetSubStateId() == ES_ATTACK; }
    bool IsDefault() const { return GetSubStateId() == ES_DEFAULT; }
    bool IsHit() const { return GetSubStateId() == ES_HIT; }

protected:
    // The sub-state's frame (none in ES_IDLE), then the table unless dying.
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    // Targets the hero; the start motion when the enemy has one, else the default.
    void DoOnEnter(int a_Now) override;
};
