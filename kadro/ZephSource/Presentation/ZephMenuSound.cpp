// The sounds of the in-game menu.
#include "ZephMenuSound.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "ZephBuiltinNames.h"
#include "ZephEngine.h"
#include "ZephSoundSystem.h"

namespace
{
// Menu sounds play louder than the game's effects.
constexpr float MODULE_MenuSoundVolume = 2.0f;
// Keeps a capped volume clear of the engine's limit after rounding.
constexpr float MODULE_CapMargin = 0.999f;

// Null for the silent types.
const CZephSoundFileName* MenuSoundFileName(int a_SoundType)
{
    switch (a_SoundType)
    {
    case ZEPH_MENU_SOUND_NONE:
    case ZEPH_MENU_SOUND_MOVE:
        return nullptr;
    case ZEPH_MENU_SOUND_OPEN:
        return &SOUND_OPENEN_REQUESTOR;
    case ZEPH_MENU_SOUND_CLOSE:
        return &SOUND_SLUITEN_REQUESTOR;
    case ZEPH_MENU_SOUND_STEP:
        return &SOUND_TRIN;
    default:
        WEXASSERT_MSG(false, WexFormat("No such menu sound type '%i'.", a_SoundType));
        return nullptr;
    }
}

// The engine refuses a sound louder than full volume instead of playing it: twice the
// volume is capped where the engine still plays it, so that a loud mix does not
// silence the menu.
float MenuSoundVolume(const CZephSoundSystem& a_Sounds, const CZephSoundDef& a_SoundDef)
{
    const float heard = a_Sounds.GetSoundVolume() * a_SoundDef.GetVolume();
    const float loudest =
        CZephSoundSystem::LogToLin(2.0f - CZephSoundSystem::LinToLog(a_Sounds.GetMasterVolume()));
    if (heard <= 0.0f || heard * MODULE_MenuSoundVolume < loudest)
        return MODULE_MenuSoundVolume;
    return loudest / heard * MODULE_CapMargin;
}
} // namespace

void ZephPlayMenuSound(int a_SoundType)
{
    const CZephSoundFileName* fileName = MenuSoundFileName(a_SoundType);
    if (fileName == nullptr)
        return;
    CZephSoundSystem& sounds = *CZephEngine::Instance()->GetSoundSystem();
    if (!CZephSoundSystem::IsSoundAllowed() || !sounds.IsInitialized())
        return;
    const CZephSoundSystem::SoundDefPointer soundDef = sounds.GetSoundDefMgr().GetOrCreateSoundDef(*fileName);
    if (soundDef.IsNull())
    {
        WexLogError(__FILE__, __LINE__, WexFormat("Couldn't get/create sound-def %s", fileName->GetName()));
        return;
    }
    // The sound plays on without us.
    sounds.CreateSoundFromDef(soundDef, false, MenuSoundVolume(sounds, *soundDef), 0.0f, 0.0f);
}
