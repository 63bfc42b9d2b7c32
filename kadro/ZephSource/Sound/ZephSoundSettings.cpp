/*
 * Reads sound settings at the moment of the call and chooses once per run between normal and
 * low-quality sound files. The distance and folder functions build their setting objects anew at
 * each call and return the values. ZephGetUseLowQualitySound instead keeps its first answer in two
 * file-level variables, so later changes to the settings it rests on have no effect until that
 * answer is reset.
 */
#include "ZephSoundSettings.h"

#include "WexFloatSetting.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephGlobalSettings.h"
#include "ZephPlayerFile.h"

#include "win32/Memory.h"

namespace
{
// With both defaults a sound has full volume up to 5 m and is silent beyond 5 * 5000 = 25000 m.
constexpr float MODULE_MinDistanceDefault = 5.0f;
constexpr float MODULE_MinDistanceMax = 1000.0f;
constexpr float MODULE_MaxFactorDefault = 5000.0f;
// A factor below 1 would put the silent distance inside the full-volume one.
constexpr float MODULE_MaxFactorMin = 1.0f;
constexpr float MODULE_MaxFactorMax = 100000.0f;
// Effects below this choose the low-quality sounds.
constexpr int MODULE_MinEffects = 3;

bool MODULE_LowQualityDecided = false;
bool MODULE_LowQuality = false;

SZephSoundDistances ReadDistances(const std::string& a_Section, const std::string& a_IniFileName,
                                  const SZephSoundDistances& a_Defaults)
{
    const CWexFloatSetting minDistance("MinDistanceMeters", a_Section, a_Defaults.MinDistanceMeters, 0.0f,
                                       MODULE_MinDistanceMax, a_IniFileName);
    const CWexFloatSetting maxFactor("MaxDistanceFactor", a_Section, a_Defaults.MaxDistanceFactor,
                                     MODULE_MaxFactorMin, MODULE_MaxFactorMax, a_IniFileName);
    return {minDistance.GetFloat(), maxFactor.GetFloat()};
}

// The installed memory in whole megabytes.
float InstalledMemoryMB()
{
    MEMORYSTATUS status{};
    status.dwLength = sizeof(status);
    GlobalMemoryStatus(&status);
    // The shift divides by 1048576 and drops the rest: 536870911 bytes give 511, one byte more
    // gives 512.
    return static_cast<float>(status.dwTotalPhys >> 20);
}

bool DecideLowQuality()
{
    const float memory = InstalledMemoryMB();
    const float threshold = GET_GLOBAL_SETTING_SoundAutoSelectLowQualityMemoryTresholdMB().GetFloat();
    const int useLowQuality = GET_GLOBAL_SETTING_SoundUseLowQuality().GetInt();
    const int effects = GET_GLOBAL_SETTING_DisplayEffects().GetInt();
    const int minimal = GET_GLOBAL_SETTING_InstallMinimal().GetInt();
    // One reason is enough. Memory equal to the threshold does not count as too little, and an
    // effects setting of 2 chooses low quality while 3 does not.
    const bool low = useLowQuality != 0 || memory < threshold || effects < MODULE_MinEffects || minimal != 0;
    const bool traces = GET_GLOBAL_SETTING_DebugSound().GetInt() != 0;
    if (traces)
        WexTrace("CZephSoundSystem::GetUseLowQualitySound(): %d (memory %.2f, treshold %.2f, setting %d, "
                 "effectssetting %d, min.-effects %d, minimum install %d)",
                 low ? 1 : 0, memory, threshold, useLowQuality, effects, MODULE_MinEffects, minimal);
    CZephApplication* application = CZephApplication::FindInstance();
    // The application may turn the choice either way; with no application instance it stands as
    // computed.
    const bool decided = application ? application->DecideUseLowQualitySound(low) : low;
    if (traces && decided != low)
        WexTrace("CZephSoundSystem::GetUseLowQualitySound(): %d -> %d (overruled by "
                 "CZephApplication::DecideUseLowQualitySound())",
                 low ? 1 : 0, decided ? 1 : 0);
    return decided;
}
} // namespace

SZephSoundDistances ZephReadSoundDistances()
{
    return ReadDistances("3DSound", ZEPH_COMPUTER_INI_FILE_NAME,
                         {MODULE_MinDistanceDefault, MODULE_MaxFactorDefault});
}

SZephSoundDistances ZephReadSoundDistances(const std::string& a_Section,
                                           const SZephSoundDistances& a_Defaults)
{
    return ReadDistances(a_Section, ZephGetGameIniFileName(), a_Defaults);
}

std::string ZephGetSoundsFolder()
{
    return CWexSetting("SoundsFolder", "Folders", ".\\Sounds").GetValue();
}

std::string ZephGetSoundsLowFolder()
{
    return CWexSetting("SoundsLowFolder", "Folders", ".\\SoundsLow").GetValue();
}

bool ZephGetUseLowQualitySound()
{
    if (!MODULE_LowQualityDecided)
    {
        // The flag is set only after the decision returns, so nothing that DecideLowQuality calls
        // may ask this function again: it would start deciding anew without end.
        MODULE_LowQuality = DecideLowQuality();
        MODULE_LowQualityDecided = true;
    }
    return MODULE_LowQuality;
}

void ZephResetLowQualitySoundForTests()
{
    MODULE_LowQualityDecided = false;
    MODULE_LowQuality = false;
}
