#pragma once
// The main state of the witch: the moving shooter's, but her death is no dying: she
// fires "AfterDestroyCommand" and leaves the level at once.

#include "KdShooterState.h"

class CKdWitchMain : public CKdShooterMainState
{
public:
    using CKdShooterMainState::CKdShooterMainState;

    // "AfterDestroyCommand", the witch out of the level, and ES_DIE with the sub-state
    // she had: no death motion, smoke or fade.
    void SetDie() override;
};
