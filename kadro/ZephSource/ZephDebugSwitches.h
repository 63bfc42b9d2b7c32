#pragma once
// The debug switches: integer settings of section "Debug" in the default settings
// file, each created on its first use with write-back on (a missing key is written
// with its default) and kept for the rest of the run. A switch is on when its value
// is not 0.

#include "WexSetting.h"

CWexSetting& GET_GLOBAL_SETTING_DebugStartup();
CWexSetting& GET_GLOBAL_SETTING_DebugCleanup();
CWexSetting& GET_GLOBAL_SETTING_DebugWindowsMessage();
CWexSetting& GET_GLOBAL_SETTING_DebugMouse();
CWexSetting& GET_GLOBAL_SETTING_DebugDInput();
