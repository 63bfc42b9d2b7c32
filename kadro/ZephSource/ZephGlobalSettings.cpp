/*
 * Hands out the program's global settings, each through its own accessor function. An accessor
 * keeps a static holder with a lambda that creates the setting from its key, section, default and
 * INI file, and callers get the setting from the holder's Get. Four display choices go to the
 * current player's file, the debug switches to the debug file and the others to the computer's
 * file. The fog setting also carries a callback, which tells the engine that its distance fog has
 * to be looked at again.
 */
#include "ZephGlobalSettings.h"

#include "WexSetting.h"
#include "ZephEngine.h"
#include "ZephGlobalSetting.h"
#include "ZephPlayerFile.h"

namespace
{
constexpr const char* MODULE_ComputerIniFileName = ".\\Settings\\Computer.ini";
constexpr const char* MODULE_DebugIniFileName = ".\\VEDUZUV.INI";
} // namespace

CWexSetting& GET_GLOBAL_SETTING_DisplaySoftwareOnly()
{
    // constinit makes the compiler reject a holder that cannot be initialised at compile time, so
    // start-up order cannot matter for it. The setting itself is made on the heap when the lambda
    // runs, and only then is the player's file name asked for. The accessors below follow the same
    // pattern.
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("SoftwareOnly", "Display", 0, ZephGetPlayerIniFileName()); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DisplayQuality()
{
    // The file name is taken for the player who is current when the lambda runs, so the player
    // must be chosen before that.
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("Quality", "Display", 3, ZephGetPlayerIniFileName()); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DisplayEffects()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("Effects", "Display", 3, ZephGetPlayerIniFileName()); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DisplayMode()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("Mode", "Display", 2, ZephGetPlayerIniFileName()); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DisplayMessage()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("Message", "Display", "", MODULE_ComputerIniFileName); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DisplayAutoSelectDriver()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("AutoSelectDriver", "Display", 1, MODULE_ComputerIniFileName); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DisplayFogAllowed()
{
    // The extra last argument is the change callback; without it a new value would not raise the
    // fog's changed flag.
    static constinit CZephGlobalSetting s_Setting(
        [] {
            return new CWexSetting("FogAllowed", "Display", 1, MODULE_ComputerIniFileName,
                                   ZephFogAllowedChanged);
        });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DisplayForceSelectWindowedMode()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("ForceSelectWindowedMode", "Display", 0, MODULE_ComputerIniFileName); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_SoundAllowed()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("Allowed", "Sound", 1, MODULE_ComputerIniFileName); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_SoundMessage()
{
    // The sound and display messages share the key Message in the same file, and only the section
    // keeps them apart.
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("Message", "Sound", "", MODULE_ComputerIniFileName); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_SoundUseLowQuality()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("UseLowQuality", "Sound", 0, MODULE_ComputerIniFileName); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_SoundAutoSelectLowQualityMemoryTresholdMB()
{
    static constinit CZephGlobalSetting s_Setting(
        []
        {
            // This default is a float literal, while the other numeric defaults here are whole
            // numbers.
            return new CWexSetting("AutoSelectLowQualityMemoryTresholdMB", "Sound", 40.0f,
                                   MODULE_ComputerIniFileName);
        });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_MessagesSoundHasBeenDisabledText()
{
    static constinit CZephGlobalSetting s_Setting(
        []
        {
            // The two text literals are joined into one string, so the space that ends the first
            // one keeps "ongedaan" and "maken" apart.
            return new CWexSetting("SoundHasBeenDisabledText", "Messages",
                                   "Vanwege technische problemen is het geluid uitgezet. U kunt dit ongedaan "
                                   "maken in het menu.",
                                   MODULE_ComputerIniFileName);
        });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_InstallCDROM()
{
    // The default is a drive without a backslash. On Windows "E:" followed directly by a name is
    // relative to that drive's current folder, so a path from the root needs the backslash added.
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("CDROM", "Install", "E:", MODULE_ComputerIniFileName); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_InstallMinimal()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("Minimal", "Install", 0, MODULE_ComputerIniFileName); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DebugProcessAllActorFiles()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("DebugProcessAllActorFiles", "Debug", 0, MODULE_DebugIniFileName); });
    return s_Setting.Get();
}

CWexSetting& GET_GLOBAL_SETTING_DebugFakeAssertion()
{
    static constinit CZephGlobalSetting s_Setting(
        [] { return new CWexSetting("DebugFakeAssertion", "Debug", 0, MODULE_DebugIniFileName); });
    return s_Setting.Get();
}

void ZephFogAllowedChanged(CWexSetting*)
{
    // Only raises a flag and ignores the setting passed in, so the code that acts on the flag has
    // to read the value itself.
    CZephEngine::Instance()->m_DistanceFog.m_Changed = true;
}
