#pragma once
// CKdBoss<Base>: what every boss adds to the enemy class it is built on. A boss holds the
// special (boss) music while it is enabled in its sub level and lets go of it when it is
// killed, disabled, loses its body or leaves; its fight never counts as attacking for
// the action music.

#include "KdEnemy.h"

#include "WexCompare.h"

#include <string>

template <class Base> class CKdBoss : public Base
{
public:
    using Base::Base;
    using OwnerPointer = CZephGO::OwnerPointer;

    // The states count the attacks through the boss's own counting, so they go while the
    // boss is whole.
    ~CKdBoss() override { this->SetMainState(nullptr); }

    // Bosses never switch to the action music.
    void IncAttackCounter() override {}
    void DecAttackCounter() override {}
    void Kill() override
    {
        Base::Kill();
        this->SetSpecialMusic(false);
    }
    // The special music follows the boss's enabled state on entering.
    void DoOnEnterSubLevel(OwnerPointer a_SubLevel) override
    {
        Base::DoOnEnterSubLevel(a_SubLevel);
        this->SetSpecialMusic(this->GetEnabled());
    }
    void DoOnLeaveSubLevel(OwnerPointer a_SubLevel) override
    {
        Base::DoOnLeaveSubLevel(a_SubLevel);
        this->SetSpecialMusic(false);
    }

protected:
    // "enable" on a disabled boss switches the special music on, "disable" on an enabled
    // one off; then the enemy's own handling.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override
    {
        if (!this->GetEnabled() && WexCompareNoCase(a_Command, "enable") == CR_EQUAL)
            this->SetSpecialMusic(true);
        else if (this->GetEnabled() && WexCompareNoCase(a_Command, "disable") == CR_EQUAL)
            this->SetSpecialMusic(false);
        return Base::DoOnCommand(a_Command, a_Sender, a_Arguments);
    }
    void DoOnRemoveChild(CZephGO* a_Child) override
    {
        if (this->IsOwnActor(a_Child))
            this->SetSpecialMusic(false);
        Base::DoOnRemoveChild(a_Child);
    }
};
