/*
 * Defines the accessors of the shared settings through one macro. Each holds a static
 * CZephGlobalSetting whose lambda builds the CWexSetting on the first call; after DeleteAll the
 * next call runs the lambda again. The arguments are evaluated at that moment and not at program
 * start, so the player settings ask for the player's file name only then, and not again until
 * DeleteAll.
 */
#include "ZephGlobalSettings.h"

#include "WexSetting.h"
#include "ZephEngine.h"
#include "ZephGlobalSetting.h"
#include "ZephPlayerFile.h"

namespace
{
// Does not follow ZEPH_SETTINGS_FOLDER: another path for that folder leaves this file where it is.
constexpr const char* COMPUTER_INI = ".\\Settings\\Computer.ini";
constexpr const char* DEBUG_INI = ".\\VEDUZUV.INI";
// Dutch: because of technical problems the sound has been switched off, which can be undone in the
// menu. It is only the default of the key SoundHasBeenDisabledText.
constexpr const char* SOUND_DISABLED_TEXT =
    "Vanwege technische problemen is het geluid uitgezet. U kunt dit ongedaan maken in het menu.";

// The fog reaches the engine again at the next frame begin.
void FogAllowedChanged(CWexSetting*)
{
    // Only raises the flag; the setting passed in is not used.
    CZephEngine::Instance()->m_DistanceFog.m_Changed = true;
}
} // namespace

// The accessor GET_GLOBAL_SETTING_<a_Accessor> of the setting made with the arguments
// that follow (key, section, default, file and change callback).
#define ZEPH_GLOBAL_SETTING(a_Accessor, ...)                                                                 \
    CWexSetting& GET_GLOBAL_SETTING_##a_Accessor()                                                           \
    {                                                                                                        \
        static constinit CZephGlobalSetting s_Setting([] { return new CWexSetting(__VA_ARGS__); });          \
        return s_Setting.Get();                                                                              \
    }

// Accessor and key are given separately because a key may occur in two sections, as "Message" does
// in Display and Sound. The defaults are whole numbers, texts or, for the memory threshold, a
// float.
ZEPH_GLOBAL_SETTING(DisplaySoftwareOnly, "SoftwareOnly", "Display", 0, ZephGetPlayerIniFileName())
ZEPH_GLOBAL_SETTING(DisplayQuality, "Quality", "Display", 3, ZephGetPlayerIniFileName())
ZEPH_GLOBAL_SETTING(DisplayEffects, "Effects", "Display", 3, ZephGetPlayerIniFileName())
ZEPH_GLOBAL_SETTING(DisplayMode, "Mode", "Display", 2, ZephGetPlayerIniFileName())
ZEPH_GLOBAL_SETTING(DisplayMessage, "Message", "Display", "", COMPUTER_INI)
ZEPH_GLOBAL_SETTING(DisplayAutoSelectDriver, "AutoSelectDriver", "Display", 1, COMPUTER_INI)
ZEPH_GLOBAL_SETTING(DisplayFogAllowed, "FogAllowed", "Display", 1, COMPUTER_INI, FogAllowedChanged)
ZEPH_GLOBAL_SETTING(DisplayForceSelectWindowedMode, "ForceSelectWindowedMode", "Display", 0, COMPUTER_INI)
ZEPH_GLOBAL_SETTING(SoundAllowed, "Allowed", "Sound", 1, COMPUTER_INI)
ZEPH_GLOBAL_SETTING(SoundMessage, "Message", "Sound", "", COMPUTER_INI)
ZEPH_GLOBAL_SETTING(SoundUseLowQuality, "UseLowQuality", "Sound", 0, COMPUTER_INI)
ZEPH_GLOBAL_SETTING(SoundAutoSelectLowQualityMemoryTresholdMB, "AutoSelectLowQualityMemoryTresholdMB",
                    "Sound", 40.0f, COMPUTER_INI)
ZEPH_GLOBAL_SETTING(MessagesSoundHasBeenDisabledText, "SoundHasBeenDisabledText", "Messages",
                    SOUND_DISABLED_TEXT, COMPUTER_INI)
ZEPH_GLOBAL_SETTING(InstallCDROM, "CDROM", "Install", "E:", COMPUTER_INI)
ZEPH_GLOBAL_SETTING(InstallMinimal, "Minimal", "Install", 0, COMPUTER_INI)
ZEPH_GLOBAL_SETTING(DebugProcessAllActorFiles, "DebugProcessAllActorFiles", "Debug", 0, DEBUG_INI)
ZEPH_GLOBAL_SETTING(DebugFakeAssertion, "DebugFakeAssertion", "Debug", 0, DEBUG_INI)
