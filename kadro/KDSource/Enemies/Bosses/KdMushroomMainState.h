#pragma once
// The main state of Mushroom Brutus: by default it stands idle without end; once it
// notices the hero it attacks as any moving shooter does (the shooter's own attack).

#include "KdShooterState.h"

class CKdMushroomMainState : public CKdShooterMainState
{
public:
    using CKdShooterMainState::CKdShooterMainState;

    // The idle motion looping and a wait without end.
    void SetDefault() override;
};
