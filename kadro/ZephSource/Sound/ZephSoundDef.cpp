/*
 * Builds a sound definition whose volume is read from the settings once, at construction, and
 * brought into 0 to 1.
 */
#include "ZephSoundDef.h"

#include "WexSetting.h"
#include "WexTrace.h"

namespace
{
constexpr const char* MODULE_VolumeIniFileName = ".\\Settings\\Volume.ini";

// Volumes/<name>; a missing key is written back with 1.0 as the setting goes.
float ReadVolume(const std::string& a_Name)
{
    const CWexSetting setting(a_Name, "Volumes", 1.0f, MODULE_VolumeIniFileName);
    bool failed = false;
    const float volume = CWexSetting::StringToFloat(setting.GetValue(), failed);
    if (volume > 1.0f)
    {
        WexTrace("%s volume setting too high ( 0 <= volume <= 1.0 )", a_Name.c_str());
        return 1.0f;
    }
    // Written as a negated comparison so that a NaN, which also passes the test above, ends as 0.
    // Thus 1.5 gives 1, and -0.2 gives 0.
    if (failed || !(volume >= 0.0f))
    {
        WexTrace("%s volume setting too low ( 0 <= volume <= 1.0 )", a_Name.c_str());
        return 0.0f;
    }
    return volume;
}
} // namespace

CZephSoundDef::CZephSoundDef(CZephSoundSystem* a_SoundSystem, const std::string& a_Name)
    : m_Name(a_Name), m_SoundSystem(a_SoundSystem), m_Volume(ReadVolume(a_Name))
{
}
