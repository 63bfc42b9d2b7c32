#pragma once
// One player's settings and key bindings, with the defaults for new players from
// "Settings\static.ini" [DEFAULTSETTINGS].

#include "BaseData.h"

#include "vcl/IniFiles.h"

#include <cstdint>

constexpr const char* STATIC_INI_NAME = "Settings\\static.ini";
constexpr const char* DEFAULT_SETTINGS_SECTION = "DEFAULTSETTINGS";

// Input device kinds of FControlType.
constexpr int32_t CONTROL_KEYBOARD = 1;
constexpr int32_t CONTROL_JOYSTICK = 2;
constexpr int32_t CONTROL_GAMEPAD = 3;

// The input device and the key of each game action (scan codes of the [InputKeys]
// list): forward, back, turn left, turn right, fire, walk, jump.
class TControls : public TDataObject
{
public:
    void Assign(const TDataObject& a_Source) override;
    void SaveToStream(vcl::TStream& a_Stream) const override;
    void LoadFromStream(vcl::TStream& a_Stream) override;
    // The control keys of [DEFAULTSETTINGS] in a_File.
    void LoadDefaults(vcl::TIniFile& a_File);
    // The same from the program folder's "Settings\static.ini".
    void LoadDefaults();

    int32_t FUp = 0;
    int32_t FDown = 0;
    int32_t FLeft = 0;
    int32_t FRight = 0;
    int32_t FExtra1 = 0;
    int32_t FExtra2 = 0;
    int32_t FExtra3 = 0;
    int32_t FControlType = 0;
    int32_t FJoySensitivity = 0;
    int32_t FWheelSensitivity = 0;

protected:
    void DumpValues() override;
};

class TSettings : public TDataObject
{
public:
    // Copies everything but FDifficulty and FSoftwareOnly.
    void Assign(const TDataObject& a_Source) override;
    void SaveToStream(vcl::TStream& a_Stream) const override;
    void LoadFromStream(vcl::TStream& a_Stream) override;
    // Every field of [DEFAULTSETTINGS] in a_File, the control keys included.
    void LoadDefaults(vcl::TIniFile& a_File);

    void SetSoundVolume(int32_t a_Value) { FSoundVolume = a_Value; }
    void SetMusicVolume(int32_t a_Value) { FMusicVolume = a_Value; }

    uint8_t FDifficulty = 0;
    int32_t FSoundVolume = 80;
    int32_t FVoicesVolume = 0;
    int32_t FMusicVolume = 80;
    bool FFxOn = false;
    bool FMusicOn = false;
    bool FVoicesOn = false;
    bool FStartInfoOn = false;
    int32_t FDriverIndex = 0;
    bool FGUIDChanged = false;
    int32_t FResolution = 0;
    double FGamma = 0;
    bool FBilinearFiltering = false;
    bool FAlphaBlending = false;
    int32_t FRenderFocus = 0;
    bool FWaitVbl = false;
    int32_t FSoftwareOnly = 0;
    TControls FControls;

protected:
    void DumpValues() override;
};
