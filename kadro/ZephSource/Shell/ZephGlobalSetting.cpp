/*
 * Makes settings on first use and chains them in a list that DeleteAll empties, newest first.
 */
#include "ZephGlobalSetting.h"

#include "WexAssert.h"
#include "WexSetting.h"

namespace
{
CZephGlobalSetting* MODULE_FirstCreated = nullptr;
}

CWexSetting& CZephGlobalSetting::Get()
{
    if (!m_Setting)
    {
        m_Setting = m_Create();
        WEXASSERT(m_Setting);
        m_NextCreated = MODULE_FirstCreated;
        MODULE_FirstCreated = this;
        m_Setting->SetWriteBack(true);
    }
    return *m_Setting;
}

void CZephGlobalSetting::DeleteAll()
{
    while (CZephGlobalSetting* global = MODULE_FirstCreated)
    {
        // The object is unlinked and cleared before the delete, so a later Get makes and links it
        // anew.
        MODULE_FirstCreated = global->m_NextCreated;
        CWexSetting* setting = global->m_Setting;
        global->m_Setting = nullptr;
        global->m_NextCreated = nullptr;
        delete setting;
    }
}
