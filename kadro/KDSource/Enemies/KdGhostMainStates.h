#pragma once
// The main states of the ghosts and the bats: those of their family, but they die by
// falling to the floor while fading out over 5 s.

#include "KdShooterState.h"
#include "KdToucherState.h"

class CKdShootGhostMainState : public CKdShooterMainState
{
public:
    static constexpr int FALL_TIME = 5000;

    using CKdShooterMainState::CKdShooterMainState;

    // A CKdDropDeadState.
    void SetDie() override;
};

class CKdTouchGhostMainState : public CKdToucherMainState
{
public:
    using CKdToucherMainState::CKdToucherMainState;

    // A CKdDropDeadState.
    void SetDie() override;
};
