/*
 * Gives sound-holding game objects a common way to re-tune the sound they hold by script command.
 * Both commands run in the same order: parse the single argument, report and fail if it is bad,
 * succeed quietly if there is no sound, then clamp, trace and set the new value. A separate query
 * hands out the engine's sound system while it can play.
 */
#include "ZephSoundCommands.h"

#include "WexFormat.h"
#include "WexSetting.h"
#include "WexTrace.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephSound.h"
#include "ZephSoundSystem.h"

#include <algorithm>

namespace
{
// The one double argument, or false.
bool MODULE_OneDouble(const CWSArgs& a_Arguments, double& a_Value)
{
    // a_Value is written only on success, so the callers must test this result before they look at
    // the number's sign, as their || does.
    if (a_Arguments.size() != 1 || !a_Arguments.front().IsDbl())
        return false;
    a_Value = a_Arguments.front().GetDbl();
    return true;
}

// "<class>::DoOnCommand(): <command>( <argument> ): <what> changes from <old> to <new>".
void MODULE_TraceChange(const char* a_Class, const char* a_Command, double a_Argument, const char* a_What,
                        float a_Old, float a_New)
{
    if (GET_GLOBAL_SETTING_DebugSound().GetInt() != 0)
        WexTraceString(WexFormat("%s::DoOnCommand(): %s( %f ): %s changes from %f to %f", a_Class, a_Command,
                                 a_Argument, a_What, static_cast<double>(a_Old), static_cast<double>(a_New)));
}
} // namespace

CZephSoundSystem* ZephGetPlayableSoundSystem()
{
    if (!CZephSoundSystem::IsSoundAllowed())
        return nullptr;
    CZephSoundSystem* soundSystem = CZephEngine::Instance()->GetSoundSystem();
    return soundSystem->IsInitialized() ? soundSystem : nullptr;
}

bool ZephAddFrequencyCommand(const CZephGO& a_Object, const char* a_Class, CZephSound* a_Sound,
                             const CWSArgs& a_Arguments, bool a_AllowNegative)
{
    double add = 0.0;
    if (!MODULE_OneDouble(a_Arguments, add) || (!a_AllowNegative && add < 0.0))
    {
        a_Object.ReportError(WexFormat("AddFrequency( %s ): invalid value for 'add'",
                                       ZephWSArgumentsToString(a_Arguments).c_str()));
        return false;
    }
    // The arguments are judged before this test, so a bad call is reported even when the object
    // holds no sound.
    if (!a_Sound)
        return true;
    const float old = a_Sound->GetFrequency();
    // The sum saturates: 0.9 plus 0.25 gives 1.0, and 0.2 minus 0.5 gives 0.0.
    const float frequency = std::clamp(old + static_cast<float>(add), 0.0f, 1.0f);
    MODULE_TraceChange(a_Class, "AddFrequency", add, "freq.", old, frequency);
    a_Sound->SetFrequency(frequency);
    return true;
}

bool ZephMultiplyVolumeCommand(const CZephGO& a_Object, const char* a_Class, CZephSound* a_Sound,
                               const CWSArgs& a_Arguments)
{
    double factor = 0.0;
    if (!MODULE_OneDouble(a_Arguments, factor) || factor < 0.0)
    {
        a_Object.ReportError(WexFormat("MultiplyVolume( %s ): invalid value for 'multiply'",
                                       ZephWSArgumentsToString(a_Arguments).c_str()));
        return false;
    }
    if (!a_Sound)
        return true;
    const float old = a_Sound->GetVolume();
    // A volume of 0.8 times 1.5 is cut to 1.0. Once the volume is 0, no factor raises it again.
    const float volume = std::clamp(old * static_cast<float>(factor), 0.0f, 1.0f);
    MODULE_TraceChange(a_Class, "MultiplyVolume", factor, "volume", old, volume);
    a_Sound->SetVolume(volume);
    return true;
}
