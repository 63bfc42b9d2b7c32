#pragma once
// CKdBoss<TEnemy>: what every boss adds to the enemy class it is built on. A boss holds
// the special music while it is enabled in its sub level and lets go of it when it is
// killed, disabled, loses its body or leaves; it never counts as an attacker for the
// action music.

#include "KdEnemy.h"

#include "WexCompare.h"

#include <string>

template <class TEnemy> class CKdBoss : public TEnemy
{
public:
    using TEnemy::TEnemy;

    void IncAttackCounter() override {}
    void DecAttackCounter() override {}
    void Kill() override
    {
        TEnemy::Kill();
        this->SetSpecialMusic(false);
    }
    void DoOnEnterSubLevel(CZephGO::OwnerPointer a_SubLevel) override
    {
        TEnemy::DoOnEnterSubLevel(a_SubLevel);
        if (this->GetEnabled())
            this->SetSpecialMusic(true);
    }
    void DoOnLeaveSubLevel(CZephGO::OwnerPointer a_SubLevel) override
    {
        TEnemy::DoOnLeaveSubLevel(a_SubLevel);
        this->SetSpecialMusic(false);
    }

protected:
    // Enabling a disabled boss turns the special music on, disabling an enabled one off.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override
    {
        if (!this->GetEnabled() && WexCompareNoCase(a_Command, "enable") == CR_EQUAL)
            this->SetSpecialMusic(true);
        else if (this->GetEnabled() && WexCompareNoCase(a_Command, "disable") == CR_EQUAL)
            this->SetSpecialMusic(false);
        return TEnemy::DoOnCommand(a_Command, a_Sender, a_Arguments);
    }
    void DoOnRemoveChild(CZephGO* a_Child) override
    {
        if (this->IsOwnActor(a_Child))
            this->SetSpecialMusic(false);
        TEnemy::DoOnRemoveChild(a_Child);
    }
};
