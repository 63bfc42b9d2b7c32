/*
 * Deletes a counted object when its use count drops from 1; a flag stops a second deletion while
 * the destructor runs.
 */
#include "WexRC.h"

#include "WexTrace.h"
#include "ZephDebugSwitches.h"

void CWexRC::Release()
{
    if (m_UseCount-- == 1)
        Delete(false);
}

void CWexRC::Delete(bool a_Forced)
{
    if (m_IsBeingDeleted)
        return;
    m_IsBeingDeleted = true;
    WEXTRACE_SCOPE();
    if (GET_GLOBAL_SETTING_DebugCleanup().GetInt() != 0)
        WexTrace("CWexRC<%s>deletes the object (forced %d)", WexGetClassName(*this).c_str(),
                 a_Forced ? 1 : 0);
    // No member may be touched after this.
    delete this;
}
