/*
 * Copies, streams and dumps a player's settings and key bindings, and fills them with defaults
 * from an ini file. TSettings handles its own fields and then passes the same operation on to its
 * TControls member. The stream code writes no names or version, only 18 longs and 7 flag bytes in
 * a fixed order, so saving and loading must change together. Assign, the stream and the defaults
 * each cover a slightly different set of fields, so a new field has to be considered in each.
 */
#include "GameSettings.h"

#include "IniStuff.h"
#include "MenuUtils.h"

#include <cmath>

namespace
{
// The ten fields in their stream order.
constexpr int32_t TControls::*CONTROL_FIELDS[] = {&TControls::FUp,
                                                  &TControls::FDown,
                                                  &TControls::FLeft,
                                                  &TControls::FRight,
                                                  &TControls::FExtra1,
                                                  &TControls::FExtra2,
                                                  &TControls::FExtra3,
                                                  &TControls::FControlType,
                                                  &TControls::FJoySensitivity,
                                                  &TControls::FWheelSensitivity};
// The stream holds gamma as whole hundredths, so a third decimal is lost: 1.254 is written as 125
// and read back as 1.25.
constexpr double GAMMA_SCALE = 100.0;

bool ReadStreamBool(vcl::TStream& a_Stream)
{
    return StreamReadByte(a_Stream) != 0;
}
} // namespace

// The cast is unchecked, so a_Source must really be a TControls. Copying, saving and loading all
// walk CONTROL_FIELDS; a field added there is covered by the three at once, but it also changes
// the stream's layout.
void TControls::Assign(const TDataObject& a_Source)
{
    TDataObject::Assign(a_Source);
    const auto& source = static_cast<const TControls&>(a_Source);
    for (const auto field : CONTROL_FIELDS)
        this->*field = source.*field;
}

void TControls::SaveToStream(vcl::TStream& a_Stream) const
{
    for (const auto field : CONTROL_FIELDS)
        StreamWriteLong(a_Stream, this->*field);
}

void TControls::LoadFromStream(vcl::TStream& a_Stream)
{
    for (const auto field : CONTROL_FIELDS)
        this->*field = StreamReadLong(a_Stream);
}

// A missing entry gives 1, which for FControlType means CONTROL_KEYBOARD.
void TControls::LoadDefaults(vcl::TIniFile& a_File)
{
    const char* section = DEFAULT_SETTINGS_SECTION;
    FUp = a_File.ReadInteger(section, "UP", 1);
    FDown = a_File.ReadInteger(section, "Down", 1);
    FLeft = a_File.ReadInteger(section, "Left", 1);
    FRight = a_File.ReadInteger(section, "Right", 1);
    FExtra1 = a_File.ReadInteger(section, "Extra1", 1);
    FExtra2 = a_File.ReadInteger(section, "Extra2", 1);
    FExtra3 = a_File.ReadInteger(section, "Extra3", 1);
    FControlType = a_File.ReadInteger(section, "ControlType", 1);
    FJoySensitivity = a_File.ReadInteger(section, "JoySensitivity", 1);
    FWheelSensitivity = a_File.ReadInteger(section, "WheelSensitivity", 1);
}

// Opens the file itself, for resetting the keys alone; TSettings uses the other overload and
// passes on the file it already has open.
void TControls::LoadDefaults()
{
    TSafeIniFile file(AppPath() + STATIC_INI_NAME);
    LoadDefaults(file);
}

void TControls::DumpValues()
{
    DumpInteger("FUp", FUp);
    DumpInteger("FDown", FDown);
    DumpInteger("FLeft", FLeft);
    DumpInteger("FRight", FRight);
}

// The target keeps its own difficulty, whereas loading from a stream replaces it. FGUIDChanged is
// the opposite case: copied here but not streamed. As with TControls, the source must be of this
// very class.
void TSettings::Assign(const TDataObject& a_Source)
{
    TDataObject::Assign(a_Source);
    const auto& source = static_cast<const TSettings&>(a_Source);
    FSoundVolume = source.FSoundVolume;
    FVoicesVolume = source.FVoicesVolume;
    FMusicVolume = source.FMusicVolume;
    FFxOn = source.FFxOn;
    FMusicOn = source.FMusicOn;
    FVoicesOn = source.FVoicesOn;
    FStartInfoOn = source.FStartInfoOn;
    FDriverIndex = source.FDriverIndex;
    FGUIDChanged = source.FGUIDChanged;
    FResolution = source.FResolution;
    FGamma = source.FGamma;
    FBilinearFiltering = source.FBilinearFiltering;
    FAlphaBlending = source.FAlphaBlending;
    FRenderFocus = source.FRenderFocus;
    FWaitVbl = source.FWaitVbl;
    FControls.Assign(source.FControls);
}

void TSettings::SaveToStream(vcl::TStream& a_Stream) const
{
    StreamWriteLong(a_Stream, FDifficulty);
    StreamWriteLong(a_Stream, FResolution);
    StreamWriteLong(a_Stream, FSoundVolume);
    StreamWriteLong(a_Stream, FMusicVolume);
    StreamWriteLong(a_Stream, FVoicesVolume);
    // The order of this list is part of the format and must match the list of pointers in
    // LoadFromStream.
    for (const bool flag :
         {FFxOn, FMusicOn, FVoicesOn, FStartInfoOn, FAlphaBlending, FBilinearFiltering, FWaitVbl})
        StreamWriteByte(a_Stream, flag ? 1 : 0);
    // Rounded, not cut off, because 0.29 * 100 is slightly below 29 as a double and truncation
    // would store 28.
    StreamWriteLong(a_Stream, static_cast<int32_t>(std::lround(FGamma * GAMMA_SCALE)));
    StreamWriteLong(a_Stream, FDriverIndex);
    StreamWriteLong(a_Stream, FRenderFocus);
    FControls.SaveToStream(a_Stream);
}

// FGUIDChanged and FSoftwareOnly are not in the stream and keep the values they had before the
// call.
void TSettings::LoadFromStream(vcl::TStream& a_Stream)
{
    // Written as a long but kept in one byte: only the low 8 bits survive, so 258 would become 2.
    FDifficulty = static_cast<uint8_t>(StreamReadLong(a_Stream) & 0xFF);
    FResolution = StreamReadLong(a_Stream);
    FSoundVolume = StreamReadLong(a_Stream);
    FMusicVolume = StreamReadLong(a_Stream);
    FVoicesVolume = StreamReadLong(a_Stream);
    // Pointers, because a list of the bools themselves would hold copies and the fields would stay
    // unchanged.
    for (bool* flag :
         {&FFxOn, &FMusicOn, &FVoicesOn, &FStartInfoOn, &FAlphaBlending, &FBilinearFiltering, &FWaitVbl})
        *flag = ReadStreamBool(a_Stream);
    FGamma = StreamReadLong(a_Stream) / GAMMA_SCALE;
    FDriverIndex = StreamReadLong(a_Stream);
    FRenderFocus = StreamReadLong(a_Stream);
    FControls.LoadFromStream(a_Stream);
}

// The second arguments apply when an entry is missing, so an empty section gives full volumes of
// 100 with all sound on. FGUIDChanged and FSoftwareOnly have no entry and are left alone.
void TSettings::LoadDefaults(vcl::TIniFile& a_File)
{
    const char* section = DEFAULT_SETTINGS_SECTION;
    FDifficulty = static_cast<uint8_t>(a_File.ReadInteger(section, "DIFFICULTY", 1));
    FResolution = a_File.ReadInteger(section, "RESOLUTION", 1);
    FMusicVolume = a_File.ReadInteger(section, "MUSICVOLUME", 100);
    FSoundVolume = a_File.ReadInteger(section, "FXVOLUME", 100);
    FVoicesVolume = a_File.ReadInteger(section, "VOICESVOLUME", 100);
    FMusicOn = a_File.ReadBool(section, "MUSICON", true);
    FFxOn = a_File.ReadBool(section, "FXON", true);
    FVoicesOn = a_File.ReadBool(section, "VOICESON", true);
    FStartInfoOn = a_File.ReadBool(section, "SHOWSTARTINFO", true);
    FAlphaBlending = a_File.ReadBool(section, "AlphaBlending", true);
    // The entry is looked up under exactly this spelling; with another one, files that use it
    // would silently fall back to true.
    FBilinearFiltering = a_File.ReadBool(section, "BiliniarFiltering", true);
    FWaitVbl = a_File.ReadBool(section, "WaitVbl", false);
    FGamma = a_File.ReadInteger(section, "Gamma", 0);
    FRenderFocus = a_File.ReadInteger(section, "RenderFocus", 0);
    FDriverIndex = a_File.ReadInteger(section, "DriverIndex", 0);
    FControls.LoadDefaults(a_File);
}

void TSettings::DumpValues()
{
    DumpInteger("FMusicVolume", FMusicVolume);
    DumpInteger("FResolution", FResolution);
    DumpInteger("FRenderFocus", FRenderFocus);
    DumpBoolean("FStartInfoOn", FStartInfoOn);
    DumpInteger("FDriverIndex", FDriverIndex);
    DumpBoolean("FGUIDChanged", FGUIDChanged);
    DumpObject(FControls);
}
