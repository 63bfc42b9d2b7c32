#include "WexGlobalSetting.h"

#include "WexSetting.h"

namespace
{
CWexGlobalSetting* MODULE_FirstCreated = nullptr;
}

CWexSetting& CWexGlobalSetting::Get()
{
    if (!m_Setting)
    {
        // Stored before write-back is switched on: a failed write logs, and the log
        // asks for its number through this very accessor.
        m_Setting = new CWexSetting(m_Name, m_Section, m_Default);
        m_NextCreated = MODULE_FirstCreated;
        MODULE_FirstCreated = this;
        m_Setting->SetWriteBack(true);
    }
    return *m_Setting;
}

void CWexGlobalSetting::DeleteAll()
{
    while (CWexGlobalSetting* global = MODULE_FirstCreated)
    {
        MODULE_FirstCreated = global->m_NextCreated;
        CWexSetting* setting = global->m_Setting;
        global->m_Setting = nullptr;
        global->m_NextCreated = nullptr;
        delete setting;
    }
}
