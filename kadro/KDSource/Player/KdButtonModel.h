#pragma once
// CKdButtonModel: the game's button, the framework's switching model that, when its
// entity makes it shootable, is a target of the hero's aiming while it is in a sub level,
// until its first hit unless its switch limit is -1. Made from "ButtonModel" entities;
// the sub level owns it, the target list only points at it.

#include "ZephButtonModel.h"

class CKdButtonModel : public CZephButtonModel
{
public:
    // The switch limit that keeps a shootable button a target after hits.
    static constexpr int UNLIMITED_TARGET = -1;

    static CZephGO* CreateFromEntity(const SZephButtonModelEntity* a_ButtonModel);

    // Bound to the entity; disabled with "Init() failed" when the binding fails.
    CKdButtonModel(const std::string& a_Name, const SZephButtonModelEntity* a_ButtonModel);
    // Out of the target list.
    ~CKdButtonModel() override;

    bool GetIsTarget() const { return m_IsTarget; }

protected:
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    void DoOnHit(float a_Value) override;

private:
    bool m_IsTarget = false;
};
