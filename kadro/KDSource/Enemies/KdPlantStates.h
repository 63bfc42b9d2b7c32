#pragma once
// The plant's states: its main state and its versions of the default, watching, attack
// and pause sub-states, which play the plant's idle motions one after another instead of
// looping one.

#include "KdStandShootState.h"

class CKdPlant;

class CKdPlantMainState : public CKdStandShootMain
{
public:
    explicit CKdPlantMainState(CKdPlant& a_Plant);

    // A CKdPlantShootVisual.
    void SetAttack() override;
    // A CKdPlantDefaultState.
    void SetDefault() override;
};

// Idle motions one after another, each at 0.9 to just under 1.0; no idle sound.
class CKdPlantDefaultState : public CKdStandState
{
public:
    using CKdStandState::CKdStandState;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;

private:
    void StartIdle();
};

// Watches with idle motions; attacks with a CKdPlantShootAttack.
class CKdPlantShootVisual : public CKdStandShootVisual
{
public:
    using CKdStandShootVisual::CKdStandShootVisual;

    void StartAttack() override;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
    void DoOnEnter(int a_Now) override;
};

// Pauses with a CKdPlantWait.
class CKdPlantShootAttack : public CKdStandShootAttack
{
public:
    using CKdStandShootAttack::CKdStandShootAttack;

    void StartPause() override;
};

// Waits with idle motions played once each.
class CKdPlantWait : public CKdEnemyWait
{
public:
    using CKdEnemyWait::CKdEnemyWait;

    void StartWaitMotion() override;

protected:
    void DoOnFrameCall(int a_Elapsed, int a_Now) override;
};
