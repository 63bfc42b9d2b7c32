/*
 * Creates and destroys the sound system record that callers hold, and forwards the work on the
 * device to the sound manager. The record owns its manager, and both are made and freed together.
 */
#include "Engine/kyRam.h"
#include "Sound/kySound.h"
#include "Sound/kySound3D.h"
#include "Sound/kySoundError.h"
#include "Sound/kySoundLog.h"
#include "Sound/kySoundManager.h"

namespace
{
int MODULE_QualityFlag = 0;
} // namespace

void kySound_SetQualityFlag(int a_Flag)
{
    MODULE_QualityFlag = a_Flag;
}

kySound_System* kySound_CreateSoundSystem(HWND a_Window)
{
    auto* system = static_cast<kySound_System*>(kyRam_AllocateClear(sizeof(kySound_System)));
    if (!system)
    {
        KY_SOUND_ERROR(KY_SOUNDERROR_NOMEMORY);
        return nullptr;
    }
    system->Manager = CreateSoundManager(a_Window);
    if (!system->Manager)
    {
        // CreateSoundManager has released its own parts by now, so just the record is left to
        // free.
        kyRam_Free(system);
        KY_SOUND_ERROR(KY_SOUNDERROR_NOSYSTEM);
        return nullptr;
    }
    system->MasterVolume = 1.0f;
    return system;
}

void kySound_DestroySoundSystem(kySound_System* a_System)
{
    if (!a_System)
    {
        return;
    }
    kySoundManager_Destroy(a_System->Manager);
    kyRam_Free(a_System);
}

const char* kySound_GetModeText()
{
    return kySoundManager_GetModeText();
}

bool kySound_SetMasterVolume(kySound_System* a_System, float a_Volume)
{
    if (!a_System)
    {
        return false;
    }
    // Stores the value as given, without a range check or a call on a buffer.
    a_System->MasterVolume = a_Volume;
    return true;
}

void kySound_Reset()
{
    // Restores module variables; it frees no system.
    MODULE_QualityFlag = 0;
    kySoundManager_Reset();
    kySound3D_Reset();
    kySoundLog_Reset();
}
