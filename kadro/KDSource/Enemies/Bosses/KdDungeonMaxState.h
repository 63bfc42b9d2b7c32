#pragma once
// Dungeon Max's states: he stands until he notices the hero, then fights for good:
// a salvo of the machine, the rise out of it, a look around and the descent, again and
// again. His death is a choke that lifts him a little before the fade. A phase number
// the states do not know is reported, and nothing else changes.

#include "KdStandState.h"

#include "ZephLifeTime.h"

#include "Engine/kyVec3d.h"

class CKdDungeonMax;

// The stand family's main state with his own attack and death.
class CKdDungeonMainState : public CKdStandMainState
{
public:
    explicit CKdDungeonMainState(CKdDungeonMax& a_Max);

    // A CKdDmAttackState.
    void SetAttack() override;
    // A CKdDmDie.
    void SetDie() override;

private:
    CKdDungeonMax& m_Max;
};

// The fight; it never finishes by itself. Phases 0 (salvo), 1 (rise), 2 (look) and
// 3 (descent), each following the one before when it has finished.
class CKdDmAttackState : public CKdEnemyAttack
{
public:
    static constexpr int SHOOT = 0;
    static constexpr int RISE = 1;
    static constexpr int LOOK = 2;
    static constexpr int DESCEND = 3;

    explicit CKdDmAttackState(CKdDungeonMax& a_Max);

    void SetShoot();
    void SetRise();
    void SetLook();
    void SetDescend();

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    // A sighting, the salvo and his idle motion.
    void DoOnEnter(int a_Now) override;

private:
    CKdDungeonMax& m_Max;
};

// One salvo of the machine, without pauses: the top's shoot motion per shot, the twin
// shot at DrawMotionPart of it, the shots per salvo in all. Phases 0 (drawing), 1 (shot).
class CKdDmShootState : public CKdStandState
{
public:
    static constexpr int DRAWING = 0;
    static constexpr int SHOT = 1;

    explicit CKdDmShootState(CKdDungeonMax& a_Max);

    int GetShotsFired() const { return m_ShotsFired; }

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    // The top's shoot motion once more.
    void Draw();

    CKdDungeonMax& m_Max;
    int m_ShotsFired = 0;
};

// Max moving between his foot height and his full height over the rise time, counted
// from the first frame, with a lid motion of the machine.
class CKdDmLift : public CKdStandState
{
public:
    int GetWhich() const { return m_Which; }

protected:
    CKdDmLift(CKdDungeonMax& a_Max, int a_Which, int a_LidMotion);

    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CKdDungeonMax& m_Max;
    int m_Which;
    int m_LidMotion;
    CZephLifeTime m_LifeTime;
};

// Up out of the machine as the lid opens.
class CKdDmRise : public CKdDmLift
{
public:
    explicit CKdDmRise(CKdDungeonMax& a_Max);
};

// Down into the machine as the lid closes.
class CKdDmDescend : public CKdDmLift
{
public:
    explicit CKdDmDescend(CKdDungeonMax& a_Max);
};

// The idle motion once; finished when more than the look time has passed.
class CKdDmLook : public CKdStandState
{
public:
    explicit CKdDmLook(CKdDungeonMax& a_Max);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CKdDungeonMax& m_Max;
    int m_TimeSpent = 0;
};

// The generic death with a choke in place of the death motion.
class CKdDmDie : public CKdEnemyDie
{
public:
    explicit CKdDmDie(CKdDungeonMax& a_Max);

    // Phase 0 with a CKdDmChoke.
    void StartDying() override;

protected:
    // Phase 0 runs the choke and fades after it; the fade as the generic death.
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;

private:
    CKdDungeonMax& m_Max;
};

// The death motion, lifting him up to 12 units from where he was as it plays.
class CKdDmChoke : public CKdStandState
{
public:
    static constexpr float LIFT = 12.0f;

    explicit CKdDmChoke(CKdDungeonMax& a_Max);

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    CKdDungeonMax& m_Max;
    kyVec3d m_Start;
};
