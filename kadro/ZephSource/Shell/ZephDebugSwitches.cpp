/*
 * Defines the accessor functions of the debug switches, all from one macro. Each accessor owns a
 * static setting object and returns the CWexSetting behind it, so all callers of a switch share
 * one value.
 */
#include "ZephDebugSwitches.h"

#include "WexGlobalSetting.h"

// The key text is made from the macro argument, so accessor and key cannot drift apart: DebugMouse
// gives GET_GLOBAL_SETTING_DebugMouse and the key "DebugMouse". With constinit the build fails if
// the static would need construction at run time.
#define ZEPH_DEBUG_SWITCH(a_Key, a_Default)                                                                  \
    CWexSetting& GET_GLOBAL_SETTING_##a_Key()                                                                \
    {                                                                                                        \
        static constinit CWexGlobalSetting s_Switch(#a_Key, "Debug", a_Default);                             \
        return s_Switch.Get();                                                                               \
    }

// A new switch needs a line here and a declaration in the header.
ZEPH_DEBUG_SWITCH(DebugPrintInfo, 0)
ZEPH_DEBUG_SWITCH(DebugSecretCommands, 0)
ZEPH_DEBUG_SWITCH(DebugScript, 0)
ZEPH_DEBUG_SWITCH(DebugLoading, 0)
ZEPH_DEBUG_SWITCH(DebugStartup, 0)
ZEPH_DEBUG_SWITCH(DebugCommand, 0)
ZEPH_DEBUG_SWITCH(DebugLowEndPC, 0)
ZEPH_DEBUG_SWITCH(DebugGameState, 0)
ZEPH_DEBUG_SWITCH(DebugParentChild, 0)
ZEPH_DEBUG_SWITCH(DebugCleanup, 0)
ZEPH_DEBUG_SWITCH(DebugSound, 0)
ZEPH_DEBUG_SWITCH(DebugDamage, 0)
ZEPH_DEBUG_SWITCH(DebugDriver, 1)
ZEPH_DEBUG_SWITCH(DebugWindowsMessage, 0)
ZEPH_DEBUG_SWITCH(DebugMouse, 0)
ZEPH_DEBUG_SWITCH(DebugDInput, 0)
ZEPH_DEBUG_SWITCH(DebugActorLighting, 0)
ZEPH_DEBUG_SWITCH(DebugAnyActor, 0)
ZEPH_DEBUG_SWITCH(DebugFont, 0)
ZEPH_DEBUG_SWITCH(DebugBitmap, 0)
ZEPH_DEBUG_SWITCH(DebugSprite, 0)
ZEPH_DEBUG_SWITCH(DebugLight, 0)
ZEPH_DEBUG_SWITCH(DebugProjectile, 0)
ZEPH_DEBUG_SWITCH(DebugKeys, 0)
ZEPH_DEBUG_SWITCH(DebugDisableCoronas, 0)
ZEPH_DEBUG_SWITCH(DebugSkipHighASCIIValues, 0)
ZEPH_DEBUG_SWITCH(DebugDisplayMessage, 0)
ZEPH_DEBUG_SWITCH(DebugPlanetoid, 0)
ZEPH_DEBUG_SWITCH(DebugWayPoint, 0)
ZEPH_DEBUG_SWITCH(DebugFontNoAntialias, 0)
ZEPH_DEBUG_SWITCH(DebugModel, 0)
ZEPH_DEBUG_SWITCH(DebugUseConsole, 0)
ZEPH_DEBUG_SWITCH(DebugSkipFonts, 0)
