/*
 * Ends the witch's fight: script event first, then removal, then the dead state.
 */
#include "KdWitchMain.h"

#include "KdEnemy.h"

void CKdWitchMain::SetDie()
{
    m_Enemy.FireScriptEvent("AfterDestroyCommand");
    m_Enemy.RemoveFromLevel();
    SetSubState(ES_DIE, HasSubState() ? &GetSubState() : nullptr);
}
