/*
 * Makes switching models from level entities and keeps the shootable ones in the hero's target
 * list. The constructor fixes m_IsTarget, and sub level changes, hits and destruction then add or
 * remove the button accordingly.
 */
#include "KdButtonModel.h"

#include "KdTargetList.h"

#include "WexAssert.h"
#include "WexTrace.h"

CZephGO* CKdButtonModel::CreateFromEntity(const SZephButtonModelEntity* a_ButtonModel)
{
    WEXTRACE_SCOPE();
    WEXASSERT(a_ButtonModel != 0);
    const char* name = a_ButtonModel->m_Name;
    auto* result =
        new CKdButtonModel(MakeNumberedName(name && name[0] ? name : "ButtonModel"), a_ButtonModel);
    WEXASSERT(result != 0);
    return result;
}

CKdButtonModel::CKdButtonModel(const std::string& a_Name, const SZephButtonModelEntity* a_ButtonModel)
    : CZephButtonModel(a_Name)
{
    // A failed Init does not stop construction: the factory still returns the object, disabled.
    if (!Init(a_ButtonModel))
    {
        SetEnabled(false);
        ReportError("Init() failed");
    }
    SetWexName(ZephEntityText(a_ButtonModel->m_Name));
    m_IsTarget = a_ButtonModel->m_SwitchOnHit != 0;
}

CKdButtonModel::~CKdButtonModel()
{
    if (m_IsTarget)
        CKdTargetList::Instance().RemoveButton(this);
}

void CKdButtonModel::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZephButtonModel::DoOnSubLevelChange(a_Old, a_New);
    if (!m_IsTarget)
        return;
    if (a_New.IsNotNull())
        CKdTargetList::Instance().AddButton(this);
    else
        CKdTargetList::Instance().RemoveButton(this);
}

void CKdButtonModel::DoOnHit(float a_Value)
{
    CZephButtonModel::DoOnHit(a_Value);
    // The limit's size does not matter here: with 3 the button leaves the list at the first hit,
    // just as with 1. Entering a sub level again puts it back, since only m_IsTarget is tested
    // there.
    if (m_IsTarget && GetButtonModelEntity()->m_MaxSwitchTimes != UNLIMITED_TARGET)
        CKdTargetList::Instance().RemoveButton(this);
}
