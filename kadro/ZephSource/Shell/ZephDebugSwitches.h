#pragma once
// The debug switches: integer settings of section "Debug" in the default settings
// file, each created on its first use with write-back on (a missing key is written
// with its default) and kept for the rest of the run. A switch is on when its value
// is not 0; all default to 0 except DebugDriver, which defaults to 1.

#include "WexSetting.h"

CWexSetting& GET_GLOBAL_SETTING_DebugPrintInfo();
CWexSetting& GET_GLOBAL_SETTING_DebugSecretCommands();
CWexSetting& GET_GLOBAL_SETTING_DebugScript();
CWexSetting& GET_GLOBAL_SETTING_DebugLoading();
CWexSetting& GET_GLOBAL_SETTING_DebugStartup();
CWexSetting& GET_GLOBAL_SETTING_DebugCommand();
CWexSetting& GET_GLOBAL_SETTING_DebugLowEndPC();
CWexSetting& GET_GLOBAL_SETTING_DebugGameState();
CWexSetting& GET_GLOBAL_SETTING_DebugParentChild();
CWexSetting& GET_GLOBAL_SETTING_DebugCleanup();
CWexSetting& GET_GLOBAL_SETTING_DebugSound();
CWexSetting& GET_GLOBAL_SETTING_DebugDamage();
CWexSetting& GET_GLOBAL_SETTING_DebugDriver();
CWexSetting& GET_GLOBAL_SETTING_DebugWindowsMessage();
CWexSetting& GET_GLOBAL_SETTING_DebugMouse();
CWexSetting& GET_GLOBAL_SETTING_DebugDInput();
CWexSetting& GET_GLOBAL_SETTING_DebugActorLighting();
CWexSetting& GET_GLOBAL_SETTING_DebugAnyActor();
CWexSetting& GET_GLOBAL_SETTING_DebugFont();
CWexSetting& GET_GLOBAL_SETTING_DebugBitmap();
CWexSetting& GET_GLOBAL_SETTING_DebugSprite();
CWexSetting& GET_GLOBAL_SETTING_DebugLight();
CWexSetting& GET_GLOBAL_SETTING_DebugProjectile();
CWexSetting& GET_GLOBAL_SETTING_DebugKeys();
CWexSetting& GET_GLOBAL_SETTING_DebugDisableCoronas();
CWexSetting& GET_GLOBAL_SETTING_DebugSkipHighASCIIValues();
CWexSetting& GET_GLOBAL_SETTING_DebugDisplayMessage();
CWexSetting& GET_GLOBAL_SETTING_DebugPlanetoid();
CWexSetting& GET_GLOBAL_SETTING_DebugWayPoint();
CWexSetting& GET_GLOBAL_SETTING_DebugFontNoAntialias();
CWexSetting& GET_GLOBAL_SETTING_DebugModel();
CWexSetting& GET_GLOBAL_SETTING_DebugUseConsole();
CWexSetting& GET_GLOBAL_SETTING_DebugSkipFonts();
