#pragma once
// The settings that several subsystems share: display, sound, messages, installation
// and two debug switches. Each accessor makes its setting on first use, with write-back
// on, and returns the same object afterwards; a value set through it reaches its file
// at once. Player settings live in the current player's file, machine settings in
// ".\Settings\Computer.ini".

class CWexSetting;

// Player file.
CWexSetting& GET_GLOBAL_SETTING_DisplaySoftwareOnly();
CWexSetting& GET_GLOBAL_SETTING_DisplayQuality();
CWexSetting& GET_GLOBAL_SETTING_DisplayEffects();
CWexSetting& GET_GLOBAL_SETTING_DisplayMode();

// Computer.ini.
CWexSetting& GET_GLOBAL_SETTING_DisplayMessage();
CWexSetting& GET_GLOBAL_SETTING_DisplayAutoSelectDriver();
// A change has the engine wrapper pass its fog to the engine again at the next frame.
CWexSetting& GET_GLOBAL_SETTING_DisplayFogAllowed();
CWexSetting& GET_GLOBAL_SETTING_DisplayForceSelectWindowedMode();
CWexSetting& GET_GLOBAL_SETTING_SoundAllowed();
CWexSetting& GET_GLOBAL_SETTING_SoundMessage();
CWexSetting& GET_GLOBAL_SETTING_SoundUseLowQuality();
CWexSetting& GET_GLOBAL_SETTING_SoundAutoSelectLowQualityMemoryTresholdMB();
CWexSetting& GET_GLOBAL_SETTING_MessagesSoundHasBeenDisabledText();
CWexSetting& GET_GLOBAL_SETTING_InstallCDROM();
CWexSetting& GET_GLOBAL_SETTING_InstallMinimal();

// ".\VEDUZUV.INI", whatever the default settings file is.
CWexSetting& GET_GLOBAL_SETTING_DebugProcessAllActorFiles();
CWexSetting& GET_GLOBAL_SETTING_DebugFakeAssertion();
