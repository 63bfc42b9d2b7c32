/*
 * Defines five integer settings of section "Debug", each with default 0, and hands each out
 * through its own function, so callers never touch the objects themselves.
 */
#include "ZephDebugSwitches.h"

#include "WexGlobalSetting.h"

namespace
{
// constinit guarantees initialisation before any dynamic initialiser runs, so static constructors
// elsewhere find these objects already initialised.
constinit CWexGlobalSetting MODULE_DebugStartup("DebugStartup", "Debug", 0);
constinit CWexGlobalSetting MODULE_DebugCleanup("DebugCleanup", "Debug", 0);
constinit CWexGlobalSetting MODULE_DebugWindowsMessage("DebugWindowsMessage", "Debug", 0);
constinit CWexGlobalSetting MODULE_DebugMouse("DebugMouse", "Debug", 0);
constinit CWexGlobalSetting MODULE_DebugDInput("DebugDInput", "Debug", 0);
} // namespace

CWexSetting& GET_GLOBAL_SETTING_DebugStartup()
{
    return MODULE_DebugStartup.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DebugCleanup()
{
    return MODULE_DebugCleanup.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DebugWindowsMessage()
{
    return MODULE_DebugWindowsMessage.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DebugMouse()
{
    return MODULE_DebugMouse.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DebugDInput()
{
    return MODULE_DebugDInput.Get();
}
